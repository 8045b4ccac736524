#pragma once
#include <cstddef>
#include <string>

namespace eng {

// One code point read from position `i` of a UTF-8 text and its length in bytes. A byte that starts
// no valid sequence (a stray continuation, a cut, overlong or surrogate sequence) is one invalid byte.
struct Utf8Step {
  char32_t codePoint;
  std::size_t length;
  bool valid;
};

inline Utf8Step decodeUtf8(const std::string& s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  const std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > s.size()) return {0, 1, false};
  if (length == 1) return {b, 1, true};
  char32_t c = b & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {0, 1, false};
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 1, false};
  return {c, length, true};
}

}  // namespace eng
