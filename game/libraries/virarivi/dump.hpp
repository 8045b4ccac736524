#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace lintrel {

// A debug text of any value: tables as "{ [key] = value,} ", other values in their plain form.
std::string dump(const nlohmann::json& value);
// A number as the game writes it: whole numbers without a fraction, others with at most 14
// significant digits (three steps of 0.1 read 0.3).
std::string plainNumber(double value);

}  // namespace lintrel
