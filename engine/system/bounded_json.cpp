#include "engine/system/bounded_json.hpp"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace eng {

int jsonNestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    else if ((c == ']' || c == '}') && depth > 0) --depth;
  }
  return deepest;
}

std::optional<nlohmann::json> parseBoundedJson(std::string_view text, std::size_t maxBytes) {
  if (text.size() > maxBytes) return std::nullopt;
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  if (jsonNestingDepth(text) > kMaxJsonDepth) return std::nullopt;
  auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

namespace {

// The length of the well-formed UTF-8 sequence that `s` starts with (RFC 3629: no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0.
std::size_t utf8SequenceLength(std::string_view s) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) n = 2;
  else if (lead == 0xE0) n = 3, lo = 0xA0;
  else if (lead == 0xED) n = 3, hi = 0x9F;
  else if (lead >= 0xE1 && lead <= 0xEF) n = 3;
  else if (lead == 0xF0) n = 4, lo = 0x90;
  else if (lead == 0xF4) n = 4, hi = 0x8F;
  else if (lead >= 0xF1 && lead <= 0xF3) n = 4;
  else return 0;
  if (s.size() < n || byte(1) < lo || byte(1) > hi) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return n;
}

// The code unit of the "\uXXXX" escape at `at`, or nothing.
std::optional<unsigned> escapedUnit(std::string_view t, std::size_t at) {
  if (at + 6 > t.size() || t[at] != '\\' || t[at + 1] != 'u') return std::nullopt;
  unsigned unit = 0;
  auto [end, ec] = std::from_chars(t.data() + at + 2, t.data() + at + 6, unit, 16);
  if (ec != std::errc() || end != t.data() + at + 6) return std::nullopt;
  return unit;
}

bool isHighSurrogate(unsigned u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a token is a number by JSON's grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view t) {
  std::size_t k = 0;
  auto digits = [&] {
    const std::size_t from = k;
    while (k < t.size() && isDigit(t[k])) ++k;
    return k > from;
  };
  if (k < t.size() && t[k] == '-') ++k;
  if (k < t.size() && t[k] == '0') ++k;
  else if (!digits()) return false;
  if (k < t.size() && t[k] == '.') {
    ++k;
    if (!digits()) return false;
  }
  if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
    ++k;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    if (!digits()) return false;
  }
  return k == t.size();
}

// The power of ten of a number token's first significant digit, counted so that the sign tells a
// value far above 1 from one far below it (the two ways a token falls out of the double range).
long long decimalExponent(std::string_view token) {
  std::size_t k = token[0] == '-' ? 1 : 0;
  long long before = 0, zerosAfterPoint = 0;
  bool significant = false, fraction = false;
  for (; k < token.size() && token[k] != 'e' && token[k] != 'E'; ++k) {
    if (token[k] == '.') {
      fraction = true;
    } else if (significant || token[k] != '0') {
      significant = true;
      if (!fraction) ++before;
    } else if (fraction) {
      ++zerosAfterPoint;
    }
  }
  long long exponent = 0;
  bool negative = false;
  if (k < token.size()) ++k;
  if (k < token.size() && (token[k] == '+' || token[k] == '-')) negative = token[k++] == '-';
  for (; k < token.size(); ++k) exponent = std::min(exponent * 10 + (token[k] - '0'), 1'000'000'000'000LL);
  return (before > 0 ? before : -zerosAfterPoint) + (negative ? -exponent : exponent);
}

// True when a number token stands for a value whose magnitude is past what a double holds; one too
// close to 0 reads as 0 and is no harm. A token that is no JSON number is left for the parser to refuse.
bool pastDoubleRange(std::string_view token) {
  if (!isJsonNumber(token)) return false;
  double value = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  return ec == std::errc::result_out_of_range && decimalExponent(token) > 0;
}

bool isNumberChar(char c) { return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// One pass over a stored text that rewrites, outside and inside its strings, what the parser would
// stop at although the text is JSON by its grammar. Copies only when something is rewritten.
class ReadableText {
 public:
  explicit ReadableText(std::string_view text) : in_(text) {}

  // The rewritten text, or nothing when the text needs no rewriting.
  std::optional<std::string> run() {
    int depth = 0;
    std::size_t i = 0;
    while (i < in_.size()) {
      const char c = in_[i];
      if (c == '"') {
        i = string(i);
      } else if ((c == '[' || c == '{') && depth == kMaxJsonDepth) {
        const std::size_t end = skipValue(i);
        replace(i, end, "null", "a value nested past " + std::to_string(kMaxJsonDepth) + " levels reads as null");
        i = end;
      } else if (c == '[' || c == '{') {
        ++depth, ++i;
      } else if (c == ']' || c == '}') {
        depth = std::max(0, depth - 1), ++i;
      } else if (c == '-' || isDigit(c)) {
        std::size_t end = i;
        while (end < in_.size() && isNumberChar(in_[end])) ++end;
        if (pastDoubleRange(in_.substr(i, end - i)))
          replace(i, end, "null", "a number past the double range reads as null");
        i = end;
      } else {
        ++i;
      }
    }
    if (!rewritten_) return std::nullopt;
    out_.append(in_.substr(copied_));
    return std::move(out_);
  }

  std::vector<std::string> notes;

 private:
  // Past the string that opens at `at`, its lone surrogates and ill-formed bytes rewritten.
  std::size_t string(std::size_t at) {
    constexpr const char* kReplaced = "\\ufffd";
    std::size_t j = at + 1;
    while (j < in_.size()) {
      const char c = in_[j];
      if (c == '"') return j + 1;
      if (c == '\\') {
        auto unit = escapedUnit(in_, j);
        if (!unit) {
          j += 2;
        } else if (auto next = escapedUnit(in_, j + 6); isHighSurrogate(*unit) && next && isLowSurrogate(*next)) {
          j += 12;
        } else if (isHighSurrogate(*unit) || isLowSurrogate(*unit)) {
          replace(j, j + 6, kReplaced, "a lone surrogate in a text reads as U+FFFD");
          j += 6;
        } else {
          j += 6;
        }
      } else if (static_cast<unsigned char>(c) >= 0x80) {
        const std::size_t n = utf8SequenceLength(in_.substr(j));
        if (n == 0) replace(j, j + 1, "\xEF\xBF\xBD", "ill-formed UTF-8 in a text reads as U+FFFD");
        j += n == 0 ? 1 : n;
      } else {
        ++j;
      }
    }
    return in_.size();
  }

  // Past the array or object that opens at `at`, whatever it holds.
  std::size_t skipValue(std::size_t at) {
    long long open = 0;
    for (std::size_t j = at; j < in_.size(); ++j) {
      const char c = in_[j];
      if (c == '"') {
        for (++j; j < in_.size() && in_[j] != '"'; ++j)
          if (in_[j] == '\\') ++j;
      } else if (c == '[' || c == '{') {
        ++open;
      } else if ((c == ']' || c == '}') && --open == 0) {
        return j + 1;
      }
    }
    return in_.size();
  }

  void replace(std::size_t from, std::size_t to, std::string_view with, const std::string& note) {
    out_.append(in_.substr(copied_, from - copied_));
    out_.append(with);
    copied_ = to;
    rewritten_ = true;
    if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
  }

  std::string_view in_;
  std::string out_;
  std::size_t copied_ = 0;  // the input up to here is in out_
  bool rewritten_ = false;
};

}  // namespace

std::optional<nlohmann::json> parseStoredJson(std::string_view text, std::vector<std::string>* notes,
                                              std::size_t maxBytes) {
  if (text.size() > maxBytes) return std::nullopt;
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  ReadableText readable(text);
  const std::optional<std::string> rewritten = readable.run();
  const std::string_view parsed = rewritten ? std::string_view(*rewritten) : text;
  auto value = nlohmann::json::parse(parsed.begin(), parsed.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  if (notes) notes->insert(notes->end(), readable.notes.begin(), readable.notes.end());
  return value;
}

namespace {

// Builds the value as the ordinary reader does, but stops at the first array or object past the
// depth limit, before the reader descends into it.
struct DepthBoundedBuilder : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
  explicit DepthBoundedBuilder(nlohmann::json& into) : Base(into, /*allow_exceptions=*/false) {}
  bool start_object(std::size_t n) { return ++depth <= kMaxJsonDepth && Base::start_object(n); }
  bool start_array(std::size_t n) { return ++depth <= kMaxJsonDepth && Base::start_array(n); }
  bool end_object() { return --depth, Base::end_object(); }
  bool end_array() { return --depth, Base::end_array(); }
  int depth = 0;
};

}  // namespace

std::optional<nlohmann::json> parseBoundedMsgpack(std::string_view bytes, std::size_t maxBytes) {
  if (bytes.size() > maxBytes) return std::nullopt;
  nlohmann::json value;
  DepthBoundedBuilder builder(value);
  if (!nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &builder, nlohmann::json::input_format_t::msgpack))
    return std::nullopt;
  if (builder.is_errored() || value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace eng
