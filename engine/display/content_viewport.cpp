#include "engine/display/content_viewport.hpp"

#include <SDL.h>

#include <cmath>

namespace eng {

namespace {
// SDL's letter-boxing for a logical size: the bars take what is left of the output once the
// content is scaled to fit it, split in two with the odd pixel on the far side.
PixelRect letterBoxed(int w, int h, int logicalW, int logicalH) {
  const float want = static_cast<float>(logicalW) / static_cast<float>(logicalH);
  const float real = static_cast<float>(w) / static_cast<float>(h);
  if (std::fabs(want - real) < 0.0001) return {0, 0, w, h};
  if (want > real) {
    const float scale = static_cast<float>(w) / static_cast<float>(logicalW);
    const int vh = static_cast<int>(std::floor(logicalH * scale));
    const int y = (h - vh) / 2;
    return {0, y, w, y + vh};
  }
  const float scale = static_cast<float>(h) / static_cast<float>(logicalH);
  const int vw = static_cast<int>(std::floor(logicalW * scale));
  const int x = (w - vw) / 2;
  return {x, 0, x + vw, h};
}
}  // namespace

std::optional<PixelRect> contentViewportPixels(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer, &sx, &sy);
  if (sx <= 0 || sy <= 0) return std::nullopt;
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
  PixelRect pixels{0, 0, w, h};
  if (logicalW > 0 && logicalH > 0) {
    // Integer scaling and overscan place the content otherwise.
    const char* mode = SDL_GetHint(SDL_HINT_RENDER_LOGICAL_SIZE_MODE);
    if (SDL_RenderGetIntegerScale(renderer) || (mode && (*mode == '1' || SDL_strcasecmp(mode, "overscan") == 0)))
      return std::nullopt;
    pixels = letterBoxed(w, h, logicalW, logicalH);
  }
  // What SDL tells of its viewport must be these pixels in content units, or it was set otherwise.
  SDL_Rect told{};
  SDL_RenderGetViewport(renderer, &told);
  auto units = [](int p, float s) { return static_cast<int>(std::floor(static_cast<double>(p) / s)); };
  if (told.x != units(pixels.x0, sx) || told.y != units(pixels.y0, sy) || told.w != units(pixels.x1 - pixels.x0, sx) ||
      told.h != units(pixels.y1 - pixels.y0, sy))
    return std::nullopt;
  return pixels;
}

}  // namespace eng
