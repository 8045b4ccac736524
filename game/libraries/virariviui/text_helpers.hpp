#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace lintrel {

// A number as every score line and balance shows it: the leading run of digits grouped in threes
// ("1,234,567", "-1,234.5"); anything after the run stays as it was.
std::string addCommas(double value);
std::string addCommas(long long value);
std::string addCommas(const std::string& text);
std::string addCommas(std::nullopt_t);

// The shortest text of a number: a whole value without a decimal point, any other with at most 14
// significant digits (so 1.1 x 100 - 100 reads "10", without floating-point dust).
std::string numberText(double value);

// The keys and values of a query text, as the link that opened the app carries them. Keys with
// bracket groups ("a[b][]") build nested tables; a bracket group of digits is a number key.
//
// The text comes from outside (any web page can open the game's link scheme), so it is bounded: a
// longer text reads as no keys at all, and of a key's bracket groups only the first kMaxQueryDepth
// count. Nested tables are taken apart without recursion.
inline constexpr std::size_t kMaxQueryBytes = 256 * 1024;
inline constexpr std::size_t kMaxQueryDepth = 16;

struct QueryValue {
  using Key = std::variant<long long, std::string>;
  bool isTable = false;
  std::string text;
  std::map<Key, QueryValue> table;

  QueryValue() = default;
  QueryValue(const QueryValue&) = default;
  QueryValue(QueryValue&& other) noexcept;  // the count of entries goes with the table
  QueryValue& operator=(const QueryValue&) = default;
  QueryValue& operator=(QueryValue&& other) noexcept;
  ~QueryValue();

  static QueryValue makeTable() {
    QueryValue v;
    v.isTable = true;
    return v;
  }
  // The entry under a text key or a number key, if the value is a table holding it.
  const QueryValue* get(const std::string& key) const;
  const QueryValue* get(long long key) const;
  // The number of entries 1, 2, ... in a row, as a list counts them.
  long long length() const;

 private:
  // Entries 1 to knownRun_ are there: a table only ever gains entries, so the next count goes on
  // from the last one, and a link of many "a[]=" appends is read in one pass, not one per entry.
  mutable long long knownRun_ = 0;
};
using QueryTable = std::map<std::string, QueryValue>;

QueryTable parseQuery(const std::string& text);

// The text with the value of every key that secret() names replaced by "<hidden>"; keys are judged
// by the name parseQuery files them under (decoded), so an encoded key hides its value too.
std::string hideQueryValues(const std::string& text, const std::function<bool(const std::string&)>& secret);

// A whole number written in plain digits (an optional '-'), or nothing when it is not one or does
// not fit.
std::optional<long long> wholeNumberFrom(const std::string& text);

}  // namespace lintrel
