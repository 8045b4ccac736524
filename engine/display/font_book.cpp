#include "engine/display/font_book.hpp"

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>

#include "engine/core/log.hpp"

namespace eng {

namespace {
const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
int pixels(float size) { return std::max(1, static_cast<int>(std::lround(size))); }
}  // namespace

FontBook::FontBook(std::string fontDir, Log& log) : fontDir_(std::move(fontDir)), log_(log) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) log_.error(std::string("fonts unavailable: ") + TTF_GetError());
}

FontBook::~FontBook() {
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

const char* FontBook::fileName(FontFace face) {
  switch (face) {
    case FontFace::System: return "system.ttf";
    case FontFace::SystemBold: return "system-bold.ttf";
    case FontFace::Display: return "Eraser-Regular.ttf";
    case FontFace::NotoSans: return "NotoSans.ttf";
  }
  return "system.ttf";
}

TTF_Font* FontBook::font(FontFace face, int pixelSize) {
  if (!ttfReady_) return nullptr;
  auto key = std::make_pair(static_cast<int>(face), pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  std::string path = fontDir_ + "/" + fileName(face);
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) {
    if (!reportedMissing_[static_cast<int>(face)]) {
      log_.error("font " + path + " could not be opened; using " + kFallbackFont);
      reportedMissing_[static_cast<int>(face)] = true;
    }
    f = TTF_OpenFont(kFallbackFont, pixelSize);
    if (f && face == FontFace::SystemBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  }
  fonts_[key] = f;
  return f;
}

Point FontBook::measureLine(FontFace face, float size, const std::string& line) {
  TTF_Font* f = font(face, pixels(size));
  if (!f) return {0.55f * size * static_cast<float>(line.size()), size * 1.2f};
  int w = 0, h = 0;
  if (line.empty()) return {0, static_cast<float>(TTF_FontHeight(f))};
  TTF_SizeUTF8(f, line.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

float FontBook::lineHeight(FontFace face, float size) {
  TTF_Font* f = font(face, pixels(size));
  if (!f) return size * 1.2f;
  return static_cast<float>(TTF_FontHeight(f));
}

}  // namespace eng
