#include "game/libraries/virarivi/basen.hpp"

#include <cmath>

namespace lintrel {

std::string basen(double number, std::optional<int> base) {
  if (!std::isfinite(number)) return "0";
  long long n = static_cast<long long>(std::floor(number));
  // A base outside 2..36 has no digits; it is written in decimal rather than looping for ever.
  if (!base || *base == 10 || *base < 2 || *base > 36) return std::to_string(n);
  static constexpr const char* kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string sign;
  unsigned long long u;
  if (n < 0) {
    sign = "-";
    u = 0ULL - static_cast<unsigned long long>(n);
  } else {
    u = static_cast<unsigned long long>(n);
  }
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[u % static_cast<unsigned>(*base)]);
    u /= static_cast<unsigned>(*base);
  } while (u != 0);
  return sign + digits;
}

}  // namespace lintrel
