#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/display/geometry.hpp"

namespace eng {

// FNV-1a over the raw bytes of each value added: what the renderer reads of the stage or of a call.
class Fingerprint {
 public:
  template <class T>
  void add(const T& v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ull;
  }
  void add(const std::string& s) {
    add(s.size());
    for (unsigned char b : s) h_ = (h_ ^ b) * 1099511628211ull;
  }
  void add(Color c) { add(static_cast<std::uint32_t>(c.r << 24 | c.g << 16 | c.b << 8 | c.a)); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace eng
