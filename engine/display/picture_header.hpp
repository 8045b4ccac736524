#pragma once
#include <optional>
#include <string>

#include "engine/display/geometry.hpp"

namespace eng {

// The pixel size a PNG or JPEG file declares in its header, read without decoding the picture.
// Nothing for another format or a file too short or malformed to say.
std::optional<Point> pictureSizeFromHeader(const std::string& file);

}  // namespace eng
