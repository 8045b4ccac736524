#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/display/draw_call.hpp"

namespace eng {

// Where a frame differs from the one before it, as boxes of output pixels: the calls that are not
// repeated, in the same order, from one frame to the next (moved, changed, added, removed or
// reordered), where they were and where they are.
std::vector<PixelRect> changedRegion(const std::vector<DrawCall>& before, const std::vector<DrawCall>& now,
                                     const PixelRect& output);

// Merges overlapping boxes, then the closest ones until at most maxRects are left.
void mergeRects(std::vector<PixelRect>& rects, std::size_t maxRects);

// Grows the boxes until each call from `from` on that SDL cannot clip exactly lies wholly inside
// every box it touches, as far as it lies inside the output (where SDL cuts it the same whatever
// the box); boxes that come to overlap merge.
void holdWholeCalls(std::vector<PixelRect>& rects, const std::vector<DrawCall>& calls, std::size_t from,
                    const PixelRect& output, std::size_t maxRects);

// The pixels SDL clips to for a clip rectangle of whole content units, at a renderer scale.
PixelRect clipPixels(const SDL_Rect& units, float scaleX, float scaleY);
// The smallest clip rectangle of whole content units whose pixels cover `pixels`.
SDL_Rect unitsCovering(const PixelRect& pixels, float scaleX, float scaleY);

}  // namespace eng
