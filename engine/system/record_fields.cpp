/*
 * Reads typed fields out of a JSON record and collects a line of text for what could not be used,
 * instead of failing. The typed getters look a field up through one finder: a missing field gives
 * the fallback or nothing silently, while one of the wrong kind gives the same and also notes a
 * loss. Readers of nested entries can hand their losses to an outer reader, and RecordLosses
 * finally logs them.
 */
#include "engine/system/record_fields.hpp"

#include <cmath>

#include "engine/core/app.hpp"

namespace eng {

// Rounds halves upward, so 2.5 gives 3 and -2.5 gives -2. NaN gives 0, and infinities end at the
// limits.
long long saturatingWhole(double v) {
  if (std::isnan(v)) return 0;
  v = std::floor(v + 0.5);
  // 2^63 is exactly representable; anything at or past it does not fit.
  if (v >= 9223372036854775808.0) return LLONG_MAX;
  // -2^63 itself fits, hence the strict comparison here.
  if (v < -9223372036854775808.0) return LLONG_MIN;
  return static_cast<long long>(v);
}

FieldReader::FieldReader(const nlohmann::json& record, std::string where) : record_(record), where_(std::move(where)) {
  // Noted once here; find then treats each field as missing, so the getters add no further lines.
  if (!record_.is_object()) losses_.push_back(where_ + ": not a record");
}

// The pointer leads into the record, not to a copy. A field holding null is found, so the typed
// getters count it as mistyped rather than missing.
const nlohmann::json* FieldReader::find(const char* key) const {
  if (!record_.is_object()) return nullptr;
  auto it = record_.find(key);
  return it == record_.end() ? nullptr : &*it;
}

bool FieldReader::has(const char* key) const { return find(key) != nullptr; }

void FieldReader::mistyped(const char* key, const char* wanted) {
  losses_.push_back(where_ + "." + key + ": not " + wanted + ", read as its default");
}

void FieldReader::lose(const std::string& what) { losses_.push_back(where_ + ": " + what); }

// The entry's lines already carry its own place, so they are taken over unchanged.
void FieldReader::absorb(const FieldReader& entry) {
  losses_.insert(losses_.end(), entry.losses_.begin(), entry.losses_.end());
}

std::optional<long long> FieldReader::optionalWhole(const char* key, long long lo, long long hi) {
  const nlohmann::json* v = find(key);
  if (!v) return std::nullopt;
  std::optional<long long> out;
  // Must come before the integer test, which is also true for unsigned values: one above LLONG_MAX
  // would wrap to a negative there. Here it leaves out empty and becomes a loss.
  if (v->is_number_unsigned()) {
    unsigned long long u = v->get<unsigned long long>();
    if (u <= static_cast<unsigned long long>(LLONG_MAX)) out = static_cast<long long>(u);
  } else if (v->is_number_integer()) {
    out = v->get<long long>();
  } else if (v->is_number_float()) {
    // Fractions go down, not to the nearest: 3.9 gives 3 and -0.5 gives -1. The bounds are checked
    // before the cast, which is undefined for a value that does not fit.
    double d = std::floor(v->get<double>());
    if (std::isfinite(d) && d < 9223372036854775808.0 && d >= -9223372036854775808.0) out = static_cast<long long>(d);
  }
  // Out of range is refused, not clamped: with lo 0 and hi 10, a stored 11 gives nothing, and
  // whole() then returns its fallback.
  if (!out || *out < lo || *out > hi) {
    mistyped(key, "a whole number in range");
    return std::nullopt;
  }
  return out;
}

// The fallback is returned as given, without a check against lo and hi.
long long FieldReader::whole(const char* key, long long fallback, long long lo, long long hi) {
  return optionalWhole(key, lo, hi).value_or(fallback);
}

std::optional<double> FieldReader::optionalNumber(const char* key) {
  const nlohmann::json* v = find(key);
  if (!v) return std::nullopt;
  if (v->is_number()) {
    double d = v->get<double>();
    if (std::isfinite(d)) return d;
  }
  mistyped(key, "a number");
  return std::nullopt;
}

double FieldReader::number(const char* key, double fallback) { return optionalNumber(key).value_or(fallback); }

std::optional<std::string> FieldReader::optionalText(const char* key) {
  const nlohmann::json* v = find(key);
  if (!v) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  mistyped(key, "a text");
  return std::nullopt;
}

std::string FieldReader::text(const char* key, const std::string& fallback) {
  return optionalText(key).value_or(fallback);
}

std::optional<bool> FieldReader::optionalFlag(const char* key) {
  const nlohmann::json* v = find(key);
  if (!v) return std::nullopt;
  if (v->is_boolean()) return v->get<bool>();
  mistyped(key, "true or false");
  return std::nullopt;
}

bool FieldReader::flag(const char* key, bool fallback) { return optionalFlag(key).value_or(fallback); }

const nlohmann::json* FieldReader::list(const char* key) {
  const nlohmann::json* v = find(key);
  if (!v) return nullptr;
  if (v->is_array()) return v;
  mistyped(key, "a list");
  return nullptr;
}

const nlohmann::json* FieldReader::object(const char* key) {
  const nlohmann::json* v = find(key);
  if (!v) return nullptr;
  if (v->is_object()) return v;
  mistyped(key, "a record");
  return nullptr;
}

std::vector<std::string> FieldReader::texts(const char* key) {
  std::vector<std::string> out;
  const nlohmann::json* l = list(key);
  if (!l) return out;
  for (const auto& v : *l) {
    // ["a", 1, "b"] gives "a" and "b" with one loss, so positions in the result can differ from
    // those in the list.
    if (v.is_string()) out.push_back(v.get<std::string>());
    else losses_.push_back(where_ + "." + key + ": an entry that is not a text was dropped");
  }
  return out;
}

// A stored null comes back as a null value, distinct from the empty optional of a missing field.
std::optional<nlohmann::json> FieldReader::raw(const char* key) const {
  const nlohmann::json* v = find(key);
  return v ? std::optional<nlohmann::json>(*v) : std::nullopt;
}

nlohmann::json FieldReader::otherFields(std::initializer_list<const char*> known) const {
  return otherFields([known](const std::string& key) {
    for (const char* k : known)
      if (key == k) return true;
    return false;
  });
}

// With a, b and c stored and a known, the result holds b and c; a record that is no object gives
// an empty object.
nlohmann::json FieldReader::otherFields(const std::function<bool(const std::string& key)>& isKnown) const {
  nlohmann::json out = nlohmann::json::object();
  if (!record_.is_object()) return out;
  for (auto it = record_.begin(); it != record_.end(); ++it)
    if (!isKnown(it.key())) out[it.key()] = it.value();
  return out;
}

RecordLosses::RecordLosses(App& app) : log_(app.log()) {}

void RecordLosses::report(const std::vector<std::string>& losses) {
  for (const std::string& line : losses)
    if (told_.insert(line).second) log_.error("damaged document: " + line);
}

}  // namespace eng
