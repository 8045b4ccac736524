#pragma once
#include <optional>

#include "engine/display/draw_call.hpp"

struct SDL_Renderer;

namespace eng {

// The output pixels the content area is drawn into: the whole output, or the part between the
// letter-box bars when the window's shape is not the content's. SDL keeps that viewport in output
// pixels but tells it only in content units (rounded down); this works it out the way SDL sets it
// for a logical size. None when the renderer's viewport is not one SDL set that way.
std::optional<PixelRect> contentViewportPixels(SDL_Renderer* renderer);

}  // namespace eng
