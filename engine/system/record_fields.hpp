#pragma once
#include <climits>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class App;
class Log;

// Saturating arithmetic for stored counts and balances: a sum or difference past the range stops at
// its end instead of wrapping.
inline long long saturatingAdd(long long a, long long b) {
  long long out;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  return b > 0 ? LLONG_MAX : LLONG_MIN;
}
inline long long saturatingSub(long long a, long long b) {
  long long out;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  return b < 0 ? LLONG_MAX : LLONG_MIN;
}
inline long long clampWhole(long long v, long long lo, long long hi) { return v < lo ? lo : v > hi ? hi : v; }
// A fractional amount rounded to the nearest whole number, kept within the range (not a number: 0).
long long saturatingWhole(double v);

// Reads the fields of one stored record (a document or one entry of a list in it) into typed
// values. A field that is absent reads as its default; a field of the wrong kind (a text where a
// number was written, a number past what its value can hold) reads as its default too, and is noted
// as lost so that the document's reader can log it. Never throws.
class FieldReader {
 public:
  // `where` names the record in the notes: "globals.json boosts[2]".
  FieldReader(const nlohmann::json& record, std::string where);

  bool isRecord() const { return record_.is_object(); }
  bool has(const char* key) const;

  // A whole number within lo..hi; a fraction is rounded down.
  long long whole(const char* key, long long fallback, long long lo = LLONG_MIN, long long hi = LLONG_MAX);
  std::optional<long long> optionalWhole(const char* key, long long lo = LLONG_MIN, long long hi = LLONG_MAX);
  // A finite number.
  double number(const char* key, double fallback);
  std::optional<double> optionalNumber(const char* key);
  std::string text(const char* key, const std::string& fallback = {});
  std::optional<std::string> optionalText(const char* key);
  bool flag(const char* key, bool fallback);
  std::optional<bool> optionalFlag(const char* key);
  // The list or object under the key, or nothing (absent, or noted lost when of another kind).
  const nlohmann::json* list(const char* key);
  const nlohmann::json* object(const char* key);
  // A list of texts; entries of another kind are dropped and noted.
  std::vector<std::string> texts(const char* key);
  // The field as stored, whatever its kind (fields the game keeps without reading).
  std::optional<nlohmann::json> raw(const char* key) const;
  // A field the record keeps only while it is stored: nothing when absent, else its value, or the
  // fallback when of the wrong kind (noted). T is bool, double or std::string.
  template <class T>
  std::optional<T> present(const char* key, T fallback);
  // Every field but the known ones, as stored: what the game keeps without reading.
  nlohmann::json otherFields(std::initializer_list<const char*> known) const;
  nlohmann::json otherFields(const std::function<bool(const std::string& key)>& isKnown) const;

  // Notes a loss the caller found itself (an entry dropped because it means nothing).
  void lose(const std::string& what);
  // Takes over the losses of a reader of one of this record's entries.
  void absorb(const FieldReader& entry);
  const std::vector<std::string>& losses() const { return losses_; }
  const std::string& where() const { return where_; }

 private:
  const nlohmann::json* find(const char* key) const;
  void mistyped(const char* key, const char* wanted);

  const nlohmann::json& record_;
  std::string where_;
  std::vector<std::string> losses_;
};

template <class T>
std::optional<T> FieldReader::present(const char* key, T fallback) {
  if (!has(key)) return std::nullopt;
  std::optional<T> read;
  if constexpr (std::is_same_v<T, bool>) read = optionalFlag(key);
  else if constexpr (std::is_same_v<T, double>) read = optionalNumber(key);
  else {
    static_assert(std::is_same_v<T, std::string>, "a present field is a flag, a number or a text");
    read = optionalText(key);
  }
  return read ? read : std::optional<T>(std::move(fallback));
}

// Logs each loss a reader noted, once per run: a document read at every screen does not fill the
// log with the same line. One per App: app.module<RecordLosses>().
class RecordLosses {
 public:
  explicit RecordLosses(App& app);
  void report(const FieldReader& reader) { report(reader.losses()); }
  void report(const std::vector<std::string>& losses);

 private:
  Log& log_;
  std::set<std::string> told_;
};

}  // namespace eng
