#include "engine/system/bounded_json.hpp"

#include <algorithm>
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
