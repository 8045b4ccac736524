#pragma once
#include <optional>
#include <string>

namespace lintrel {

// The number, rounded down, written in the base (2 to 36, digits 0-9 then A-Z); without a base, or
// with 10, its plain decimal text. Invite codes are room numbers in base 36.
std::string basen(double number, std::optional<int> base = std::nullopt);

}  // namespace lintrel
