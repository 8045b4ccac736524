#pragma once
#include <cstdint>
#include <string>

namespace eng {

// A score as the networks show it: digits grouped in thousands with commas ("12,345", "-1,000").
inline std::string scoreText(std::int64_t value) {
  std::string digits = std::to_string(value);
  std::size_t start = digits[0] == '-' ? 1 : 0;
  for (std::size_t i = digits.size(); i > start + 3; i -= 3) digits.insert(i - 3, ",");
  return digits;
}

}  // namespace eng
