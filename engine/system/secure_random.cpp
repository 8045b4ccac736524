/*
 * Draws random bytes from the kernel with getrandom, then spells each as two hex digits, high half
 * first: 0x3F becomes "3f".
 */
#include "engine/system/secure_random.hpp"

#include <sys/random.h>

#include <vector>

namespace eng {

std::string secureRandomHex(std::size_t bytes) {
  std::vector<unsigned char> buf(bytes);
  std::size_t got = 0;
  while (got < bytes) {
    // One call may give fewer bytes than asked, so each pass continues after those held.
    const ssize_t n = getrandom(buf.data() + got, bytes - got, 0);
    if (n <= 0) return "";
    got += static_cast<std::size_t>(n);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes * 2);
  for (unsigned char b : buf) out += kDigits[b >> 4], out += kDigits[b & 0xF];
  return out;
}

}  // namespace eng
