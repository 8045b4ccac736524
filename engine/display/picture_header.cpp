/*
 * Finds a picture's pixel size from the first bytes of its file. Two magic bytes pick the PNG or
 * the JPEG reader, and each reader moves the stream to where it needs to start. A failed read or
 * an unexpected value ends in nullopt.
 */
#include "engine/display/picture_header.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {

namespace {
// Most significant byte first: 0x01 0x2C gives 300. More than four bytes would push the first ones
// out.
std::uint32_t bigEndian(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

std::optional<Point> sized(std::uint32_t w, std::uint32_t h) {
  if (w == 0 || h == 0) return std::nullopt;
  return Point{static_cast<float>(w), static_cast<float>(h)};
}

// Signature, then the IHDR chunk first of all: length, "IHDR", width, height.
std::optional<Point> pngSize(std::ifstream& in) {
  std::array<unsigned char, 24> head{};
  // The caller has already read two bytes, so the stream goes back to the start.
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  // Width follows 8 signature, 4 length and 4 type bytes, so it starts at 16.
  return sized(bigEndian(head.data() + 16, 4), bigEndian(head.data() + 20, 4));
}

// Markers up to the first start-of-frame, which holds height and width.
std::optional<Point> jpegSize(std::ifstream& in) {
  in.seekg(2);
  // Bounds the walk through a malformed file; fill bytes use up turns too.
  for (int guard = 0; guard < 1000; ++guard) {
    unsigned char marker[4];
    if (!in.read(reinterpret_cast<char*>(marker), 2)) return std::nullopt;
    if (marker[0] != 0xFF) return std::nullopt;
    if (marker[1] == 0xFF) {  // fill byte
      // Steps back one byte, as the second 0xFF may itself begin the marker: FF FF C0 is read
      // again as FF C0.
      in.seekg(-1, std::ios::cur);
      continue;
    }
    if (marker[1] == 0xD8 || (marker[1] >= 0xD0 && marker[1] <= 0xD7) || marker[1] == 0x01) continue;  // no length
    if (!in.read(reinterpret_cast<char*>(marker + 2), 2)) return std::nullopt;
    std::uint32_t length = bigEndian(marker + 2, 2);
    // The length counts its own two bytes; a smaller one would wrap the unsigned subtraction
    // below.
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie in the range but are not frame headers: Huffman tables, a reserved code
    // and arithmetic coding conditions.
    bool startOfFrame = marker[1] >= 0xC0 && marker[1] <= 0xCF && marker[1] != 0xC4 && marker[1] != 0xC8 &&
                        marker[1] != 0xCC;
    if (startOfFrame) {
      unsigned char frame[5];
      if (!in.read(reinterpret_cast<char*>(frame), 5)) return std::nullopt;
      // Byte 0 is the sample precision, then come height and width, swapped here into width and
      // height.
      return sized(bigEndian(frame + 3, 2), bigEndian(frame + 1, 2));
    }
    in.seekg(length - 2, std::ios::cur);
  }
  return std::nullopt;
}
}  // namespace

std::optional<Point> pictureSizeFromHeader(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char magic[2];
  if (!in.read(reinterpret_cast<char*>(magic), 2)) return std::nullopt;
  if (magic[0] == 0x89 && magic[1] == 'P') return pngSize(in);
  if (magic[0] == 0xFF && magic[1] == 0xD8) return jpegSize(in);
  return std::nullopt;
}

}  // namespace eng
