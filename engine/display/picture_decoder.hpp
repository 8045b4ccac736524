#pragma once
#include <future>
#include <string>

struct SDL_Surface;

namespace eng {

// A picture read from its file: its pixels (none when it cannot be read) and whether every one of
// them is opaque.
struct DecodedPicture {
  SDL_Surface* surface = nullptr;
  bool opaque = false;
};

DecodedPicture decodePicture(const std::string& file);
// Decodes on a thread of its own; SDL surfaces may be made on any thread, textures only on the
// renderer's.
std::shared_future<DecodedPicture> decodeInBackground(const std::string& file);

}  // namespace eng
