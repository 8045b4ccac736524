/*
 * Renders JSON values and numbers as readable debug text, with dump calling itself for nested
 * values.
 */
#include "game/libraries/virarivi/dump.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace lintrel {

std::string plainNumber(double value) {
  // The longest result, with sign, 14 digits, point and exponent, fits well within 32 characters.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.14g", value);
  return buf;
}

// Strings are neither quoted nor escaped, so the text is not meant to be parsed back. The list
// [5,6] becomes "{ [1] = 5,[2] = 6,} ".
std::string dump(const nlohmann::json& value) {
  if (value.is_object()) {
    std::string out = "{ ";
    for (auto& [key, item] : value.items()) out += "[\"" + key + "\"] = " + dump(item) + ",";
    return out + "} ";
  }
  if (value.is_array()) {
    // Lists are tables with number keys counted from 1.
    std::string out = "{ ";
    for (std::size_t i = 0; i < value.size(); ++i) out += "[" + std::to_string(i + 1) + "] = " + dump(value[i]) + ",";
    return out + "} ";
  }
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  // Integers are taken before the general number case, which would round those longer than 14
  // digits.
  if (value.is_number_integer()) return value.dump();
  if (value.is_number()) return plainNumber(value.get<double>());
  return "nil";
}

}  // namespace lintrel
