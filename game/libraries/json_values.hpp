#pragma once
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/system/record_fields.hpp"

namespace lintrel {

// Tolerant reads of a document's fields: a key that is absent, or holds a value of the wrong kind
// (a hand-edited or damaged document), reads as the fallback instead of throwing.

inline double numberOr(const nlohmann::json& doc, const char* key, double fallback) {
  if (!doc.is_object()) return fallback;
  auto it = doc.find(key);
  return it != doc.end() && it->is_number() ? it->get<double>() : fallback;
}

// A whole number; a value beyond what a count can hold (1e300) reads as the fallback, never as a
// wrapped or undefined cast.
inline long long wholeOr(const nlohmann::json& doc, const char* key, long long fallback) {
  if (!doc.is_object()) return fallback;
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_number()) return fallback;
  if (it->is_number_integer()) {
    if (it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
      return fallback;
    return it->get<long long>();
  }
  double v = std::floor(it->get<double>());
  // 2^63 is exactly representable; anything at or past it does not fit.
  if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0) return fallback;
  return static_cast<long long>(v);
}

inline std::string textOr(const nlohmann::json& doc, const char* key, const std::string& fallback) {
  if (!doc.is_object()) return fallback;
  auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// True only when the key holds exactly true.
inline bool isTrue(const nlohmann::json& doc, const char* key) {
  if (!doc.is_object()) return false;
  auto it = doc.find(key);
  return it != doc.end() && it->is_boolean() && it->get<bool>();
}

// True only when the key holds exactly false.
inline bool isFalse(const nlohmann::json& doc, const char* key) {
  if (!doc.is_object()) return false;
  auto it = doc.find(key);
  return it != doc.end() && it->is_boolean() && !it->get<bool>();
}

// A balance (Zyn caps, reward points) after a change: never below 0 nor past the largest whole
// number, however far the stored balance or the change stood.
inline long long movedBalance(long long balance, long long change) {
  return eng::clampWhole(eng::saturatingAdd(eng::clampWhole(balance, 0, LLONG_MAX), change), 0, LLONG_MAX);
}

// A number for a document: whole values are stored as whole numbers (150, not 150.0).
inline nlohmann::json numberValue(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15) return static_cast<long long>(v);
  return v;
}

}  // namespace lintrel
