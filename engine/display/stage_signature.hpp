#pragma once
#include <cstdint>

#include "engine/display/display_object.hpp"

namespace eng {

// A fingerprint of everything the renderer reads from a display list: two equal fingerprints draw
// the same picture. Lets a window skip drawing a frame in which nothing changed. Objects' fields are
// public and set directly, so the list is read rather than told of changes.
std::uint64_t stageSignature(const Group& root, Color clear);

}  // namespace eng
