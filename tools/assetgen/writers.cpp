/*
 * Writes finished canvases and sample buffers to disk and reports failure as text, with an empty
 * string meaning success. Images pass through a temporary SDL surface to the PNG or JPEG encoder,
 * while sound is written directly as a WAV header followed by its samples.
 */
#include "writers.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <fstream>

namespace assetgen {

namespace {

bool endsWith(const std::string& s, const std::string& end) {
  // The size test comes first because the subtraction would wrap for a shorter string. Case
  // counts, so ".JPG" does not match ".jpg".
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

void putLe(std::ofstream& out, uint32_t v, int bytes) {
  // Shifting out the low byte first gives the file's byte order on any machine.
  for (int i = 0; i < bytes; ++i) out.put(char((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string saveImage(const Canvas& canvas, const std::string& file) {
  std::vector<unsigned char> pixels = canvas.rgba8();
  // The surface borrows the pixel vector's memory, so the vector must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), canvas.width(), canvas.height(), 32,
                                                            canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return std::string("cannot make a surface: ") + SDL_GetError();
  int rc = 0;
  if (endsWith(file, ".jpg")) {
    // JPEG has no alpha; the backgrounds saved this way are opaque.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    rc = rgb ? IMG_SaveJPG(rgb, file.c_str(), 90) : -1;
    // Freeing a null surface does nothing, so a failed conversion needs no separate path.
    SDL_FreeSurface(rgb);
  } else {
    rc = IMG_SavePNG(surface, file.c_str());
  }
  SDL_FreeSurface(surface);
  return rc == 0 ? std::string() : std::string("cannot save ") + file + ": " + IMG_GetError();
}

std::string saveWav(const Samples& samples, const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  if (!out) return "cannot write " + file;
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  // The size counts everything after this field: 36 more header bytes plus the samples.
  putLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  putLe(out, 16, 4);               // format chunk size
  putLe(out, 1, 2);                // PCM
  putLe(out, 1, 2);                // mono
  putLe(out, kSampleRate, 4);
  putLe(out, kSampleRate * 2, 4);  // bytes a second
  putLe(out, 2, 2);                // block align
  putLe(out, 16, 2);               // bits a sample
  out.write("data", 4);
  putLe(out, dataBytes, 4);
  for (float s : samples) {
    // Clamping comes before the conversion because louder values would not fit 16 bits. A sample
    // of -0.5 becomes -16384, stored as bytes 00 C0.
    float c = std::fmax(-1.f, std::fmin(1.f, s));
    putLe(out, uint32_t(uint16_t(int16_t(std::lround(c * 32767.f)))), 2);
  }
  return out.good() ? std::string() : "cannot write " + file;
}

}  // namespace assetgen
