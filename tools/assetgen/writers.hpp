#pragma once
// Saving what the painters and synthesisers made.

#include <string>

#include "asset_table.hpp"

namespace assetgen {

// PNG or JPEG by the file's ending. Returns an error text, empty on success.
std::string saveImage(const Canvas& canvas, const std::string& file);
// 16-bit PCM, mono, kSampleRate. Returns an error text, empty on success.
std::string saveWav(const Samples& samples, const std::string& file);

}  // namespace assetgen
