/*
 * Formats numbers with thousands commas, and reads or masks query-style text. Parsing and masking
 * share one splitter, which cuts the raw text into keys and values before any percent decoding, so
 * encoded separators stay inside their piece. parseQuery then decodes each piece and files it in a
 * tree of QueryValue nodes, with bracket groups choosing the path; hideQueryValues instead copies
 * the original text and replaces only the chosen values. Both must derive a key's name the same
 * way, or the masking would test a different name from the one the value is filed under.
 */
#include "game/libraries/virariviui/text_helpers.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace lintrel {

namespace {

bool isSeparator(char c) { return c == '&' || c == '=' || c == '"'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Pluses become blanks before the percent codes are read, so an encoded plus survives: "a+b%2Bc"
// gives "a b+c". A '%' without two hex digits after it is copied as it stands.
std::string decode(const std::string& s) {
  std::string plus;
  for (char c : s) plus += c == '+' ? ' ' : c;
  std::string out;
  for (std::size_t i = 0; i < plus.size(); ++i) {
    if (plus[i] == '%' && i + 2 < plus.size() && hexValue(plus[i + 1]) >= 0 &&
        hexValue(plus[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(plus[i + 1]) * 16 + hexValue(plus[i + 2]));
      i += 2;
    } else {
      out += plus[i];
    }
  }
  return out;
}

bool isWholeNumber(const std::string& s) {
  // A lone "-" fails the size check below, as empty text does.
  std::size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
  if (i >= s.size()) return false;
  for (; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

struct Entry {
  std::string key, rawValue;
  std::size_t valueStart = 0;  // where rawValue begins in the text
};

// The raw value keeps its leading '=' run, and a key with none gets an empty value. "a==b&c" gives
// a with "==b", then c with "". A later '=' ends the value, so in "a=b=c" the c is read as a key
// of its own.
std::vector<Entry> entries(const std::string& text) {
  std::vector<Entry> out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (isSeparator(text[i])) {
      ++i;
      continue;
    }
    std::size_t k = i;
    while (i < text.size() && !isSeparator(text[i])) ++i;
    Entry e{text.substr(k, i - k), "", i};
    std::size_t v = i;
    while (i < text.size() && text[i] == '=') ++i;
    while (i < text.size() && !isSeparator(text[i])) ++i;
    e.rawValue = text.substr(v, i - v);
    out.push_back(std::move(e));
  }
  return out;
}

// The name parseQuery files a key under: decoded, up to its first closed bracket group and its first
// '=', blanks as underscores.
std::string keyName(const std::string& rawKey) {
  std::string key = decode(rawKey);
  std::size_t open = key.find('[');
  std::string name = open != std::string::npos && key.find(']', open + 1) != std::string::npos ? key.substr(0, open) : key;
  name = name.substr(0, name.find('='));
  for (char& c : name)
    if (std::isspace(static_cast<unsigned char>(c))) c = '_';
  return name;
}

QueryValue textValue(std::string s) {
  QueryValue v;
  v.text = std::move(s);
  return v;
}

}  // namespace

std::string numberText(double value) {
  // Whole values below 1e15 print in full; others get at most 14 significant digits, so 1e15
  // itself comes out as "1e+15".
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.14g", value);
  return buf;
}

// Groups only the leading run of digits and keeps the sign and the rest: "-1234567.5" becomes
// "-1,234,567.5". Fewer than four digits, or text that starts otherwise, comes back unchanged.
std::string addCommas(const std::string& text) {
  std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  std::size_t end = start;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  std::string digits = text.substr(start, end - start);
  if (digits.size() < 4) return text;
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left: with seven digits, before
    // indexes 1 and 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return text.substr(0, start) + grouped + text.substr(end);
}

std::string addCommas(double value) { return addCommas(numberText(value)); }
std::string addCommas(long long value) { return addCommas(std::to_string(value)); }
std::string addCommas(std::nullopt_t) { return ""; }

QueryValue::~QueryValue() {
  // The nested tables are moved onto a list and emptied one level at a time, so that no destructor
  // below this one has anything left to take apart.
  if (table.empty()) return;
  std::vector<std::map<Key, QueryValue>> pending;
  pending.emplace_back().swap(table);
  while (!pending.empty()) {
    std::map<Key, QueryValue> level;
    // Swapped out before the loop adds to `pending`, since growing that vector would invalidate a
    // reference to its last element.
    level.swap(pending.back());
    pending.pop_back();
    for (auto& [key, value] : level)
      if (!value.table.empty()) pending.emplace_back().swap(value.table);
  }
}

const QueryValue* QueryValue::get(const std::string& key) const {
  if (!isTable) return nullptr;
  auto it = table.find(Key{key});
  return it == table.end() ? nullptr : &it->second;
}

const QueryValue* QueryValue::get(long long key) const {
  if (!isTable) return nullptr;
  auto it = table.find(Key{key});
  return it == table.end() ? nullptr : &it->second;
}

QueryValue::QueryValue(QueryValue&& other) noexcept
    : isTable(other.isTable),
      text(std::move(other.text)),
      table(std::move(other.table)),
      knownRun_(std::exchange(other.knownRun_, 0)) {
  // A moved-from map has unspecified contents, so it is emptied to match the run count just reset
  // to 0.
  other.table.clear();
}

QueryValue& QueryValue::operator=(QueryValue&& other) noexcept {
  if (this == &other) return *this;
  isTable = other.isTable;
  text = std::move(other.text);
  table = std::move(other.table);
  other.table.clear();
  knownRun_ = std::exchange(other.knownRun_, 0);
  return *this;
}

// Counts the unbroken run of number keys from 1, resuming at the last known end: keys 1, 2 and 4
// give 2, and adding 3 then gives 4. The remembered run holds only as long as none of its keys is
// removed.
long long QueryValue::length() const {
  while (get(knownRun_ + 1)) ++knownRun_;
  return knownRun_;
}

std::optional<long long> wholeNumberFrom(const std::string& text) {
  if (!isWholeNumber(text)) return std::nullopt;
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits too large for a long long end here as no number.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string hideQueryValues(const std::string& text, const std::function<bool(const std::string&)>& secret) {
  std::string out;
  std::size_t copied = 0;
  for (const Entry& e : entries(text)) {
    // `secret` is asked about the name parseQuery would file, not the raw spelling, so an encoded
    // key is matched too.
    if (e.rawValue.empty() || !secret(keyName(e.key))) continue;
    out.append(text, copied, e.valueStart - copied);
    // The '=' run stays; everything the parser could read as the value goes.
    std::size_t eqs = e.rawValue.find_first_not_of('=');
    // "k==abc&x=1" with k secret becomes "k==<hidden>&x=1"; a value of '=' signs alone is copied
    // as it is.
    out.append(e.rawValue, 0, eqs == std::string::npos ? e.rawValue.size() : eqs);
    if (eqs != std::string::npos) out += "<hidden>";
    copied = e.valueStart + e.rawValue.size();
  }
  out.append(text, copied, std::string::npos);
  return out;
}

QueryTable parseQuery(const std::string& text) {
  QueryTable result;
  // Text over the limit yields an empty table, not a partial one.
  if (text.size() > kMaxQueryBytes) return result;
  for (const Entry& e : entries(text)) {
    std::string key = decode(e.key);
    // Bracket groups become sub-keys; the key itself ends at the first group.
    std::vector<QueryValue::Key> subKeys;
    std::size_t firstGroup = std::string::npos;
    // Text between groups is dropped: "a[b]x[c]" has the sub-keys b and c. An unclosed bracket
    // ends the search and, if it is the first, stays part of the name.
    for (std::size_t i = 0; i < key.size(); ++i) {
      if (key[i] != '[') continue;
      std::size_t close = key.find(']', i + 1);
      if (close == std::string::npos) break;
      std::string inner = key.substr(i + 1, close - i - 1);
      if (firstGroup == std::string::npos) firstGroup = i;
      // Digits too many for a number key stay a text key.
      if (auto number = wholeNumberFrom(inner)) subKeys.emplace_back(*number);
      else subKeys.emplace_back(inner.empty() ? std::string() : decode(inner));
      i = close;
    }
    if (subKeys.size() > kMaxQueryDepth) subKeys.resize(kMaxQueryDepth);  // the groups past the limit are left out
    std::string name = key.substr(0, firstGroup);
    if (auto eq = name.find('='); eq != std::string::npos) name = name.substr(0, eq);
    for (char& c : name)
      if (std::isspace(static_cast<unsigned char>(c))) c = '_';
    std::string raw = e.rawValue;
    raw.erase(0, raw.find_first_not_of('='));
    std::string value = decode(raw);

    // A new key starts as an empty table, which lets the plain-value branch treat "not seen yet"
    // and "holds a table" alike: "a=1&a=2" keeps "1", while "a[x]=1&a=2" ends as "2".
    auto [it, fresh] = result.try_emplace(name, QueryValue::makeTable());
    QueryValue& slot = it->second;
    if (subKeys.empty()) {
      // The first plain value of a key wins; a table is replaced by it.
      if (slot.isTable) slot = textValue(value);
      continue;
    }
    // A group after a plain value discards that text: "a=1&a[x]=2" leaves only the table.
    if (!slot.isTable) slot = QueryValue::makeTable();
    QueryValue* node = &slot;
    QueryValue detached;  // where a walk that meets a text goes on, and is lost
    for (std::size_t s = 0; s < subKeys.size(); ++s) {
      QueryValue::Key sub = subKeys[s];
      // An empty group appends after the run: "a[]=5&a[]=6" files 5 under 1 and 6 under 2.
      if (std::holds_alternative<std::string>(sub) && std::get<std::string>(sub).empty()) sub = node->length() + 1;
      bool last = s + 1 == subKeys.size();
      if (last) {
        // Here the last value wins, unlike a plain key: "a[x]=1&a[x]=2" leaves "2".
        node->table[sub] = textValue(value);
        break;
      }
      auto found = node->table.find(sub);
      if (found == node->table.end()) found = node->table.emplace(sub, QueryValue::makeTable()).first;
      // A text met partway is kept: in "a[x]=1&a[x][y]=2" the 2 goes into the detached table and
      // a[x] stays "1".
      if (!found->second.isTable) {
        detached = QueryValue::makeTable();
        node = &detached;
        continue;
      }
      node = &found->second;
    }
  }
  return result;
}

}  // namespace lintrel
