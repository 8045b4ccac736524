/*
 * Opens fonts on demand, splits a line into runs of one font each, and measures or draws those
 * runs side by side. Measuring and drawing both start at font(), which sets up SDL_ttf through
 * ready(); runs() and cjkFontFor() count on that having succeeded. Both paths split a line in the
 * same way, so layout and drawing choose the same fonts. Opened fonts stay cached until the
 * destructor closes them, so callers must not close what font() returns.
 */
#include "engine/display/font_book.hpp"

#include "engine/display/font_library.hpp"

#include <cmath>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"

namespace eng {

namespace {
// Called only once the book is ready (SDL_ttf opened and set up).
const FontLibrary& ttf() { return fontLibrary(); }

const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Never below 1, whatever the rounding gives: 0.3 becomes 1, 14.5 becomes 15.
int pixels(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// The code point starting at `i` and its length in bytes; a broken sequence reads as one byte.
std::pair<Uint32, std::size_t> decode(const std::string& s, std::size_t i) {
  // U+FFFD only steers the choice of font; runs() copies the original bytes. The length must be at
  // least 1, or the loop in runs() would not advance.
  const Utf8Step step = decodeUtf8(s, i);
  return {step.valid ? step.codePoint : 0xFFFD, step.length};
}

// Hangul: its jamo, compatibility jamo, extended jamo and syllables.
bool isHangul(std::uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xA960 && cp <= 0xA97F) ||
         (cp >= 0xAC00 && cp <= 0xD7FF);
}
}  // namespace

FontBook::FontBook(std::string fontDir, Log& log) : fontDir_(std::move(fontDir)), log_(log) {}

// Fonts are closed before Quit, while the library is still set up. Failed opens are cached as null
// and skipped; without a successful Init there is nothing to close or to quit.
FontBook::~FontBook() {
  if (!ttfReady_) return;
  for (auto& [key, f] : fonts_)
    if (f) ttf().CloseFont(f);
  for (auto& [key, f] : cjk_)
    if (f) ttf().CloseFont(f);
  ttf().Quit();
}

bool FontBook::ready() {
  if (ttfLooked_) return ttfReady_;
  ttfLooked_ = true;
  const FontLibrary& library = fontLibrary();
  // `ok` is tested first because Init may be null when the library did not open. The outcome, good
  // or bad, is kept and never tried again.
  ttfReady_ = library.ok && library.Init() == 0;
  if (!ttfReady_) log_.error("fonts unavailable: " + (library.ok ? std::string(SDL_GetError()) : library.error));
  return ttfReady_;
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

// One cache entry for each face and pixel size. A null result is cached as well, so a font that
// failed is not looked for on disk at every text.
TTF_Font* FontBook::font(FontFace face, int pixelSize) {
  if (!ready()) return nullptr;
  auto key = std::make_pair(static_cast<int>(face), pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  std::string path = fontDir_ + "/" + fileName(face);
  TTF_Font* f = ttf().OpenFont(path.c_str(), pixelSize);
  if (!f) {
    // Reported once a face, not once a size: a missing face asked for at 12 and 24 pixels logs one
    // line.
    if (!reportedMissing_[static_cast<int>(face)]) {
      log_.error("font " + path + " could not be opened; using " + kFallbackFont);
      reportedMissing_[static_cast<int>(face)] = true;
    }
    f = ttf().OpenFont(kFallbackFont, pixelSize);
    // The fallback file is a regular weight, so bold is synthesised by the library.
    if (f && face == FontFace::SystemBold) ttf().SetFontStyle(f, TTF_STYLE_BOLD);
  }
  fonts_[key] = f;
  return f;
}

const std::vector<FontBook::CjkFont>& FontBook::installedCjkFonts() {
  if (!cjkLooked_) {
    cjkLooked_ = true;
    // The error_code form of exists() does not throw; a path that cannot be checked counts as not
    // installed. The list is filled once, which keeps the indices used as keys in cjk_ valid.
    for (const CjkFont& font : kCjkFonts)
      if (std::error_code ec; std::filesystem::exists(font.path, ec)) cjkInstalled_.push_back(font);
  }
  return cjkInstalled_;
}

TTF_Font* FontBook::cjkFontFor(std::uint32_t codePoint, int pixelSize) {
  if (!ttfReady_) return nullptr;
  const std::vector<CjkFont>& fonts = installedCjkFonts();
  auto lookIn = [&](bool koreanOnly) -> TTF_Font* {
    for (std::size_t i = 0; i < fonts.size(); ++i) {
      if (koreanOnly && !fonts[i].korean) continue;
      // A null is stored before opening, so a file that fails to open at this size is passed over
      // from then on without another try.
      auto [it, fresh] = cjk_.try_emplace({i, pixelSize}, nullptr);
      if (fresh) it->second = ttf().OpenFont(fonts[i].path, pixelSize);
      if (it->second && ttf().GlyphIsProvided32(it->second, codePoint)) return it->second;
    }
    return nullptr;
  };
  TTF_Font* korean = isHangul(codePoint) ? lookIn(true) : nullptr;
  // Hangul that no Korean font has still gets a second search through all the installed fonts.
  return korean ? korean : lookIn(false);
}

// Runs of characters in the same font: the face's own, or a CJK font for what only it has.
std::vector<FontBook::Run> FontBook::runs(TTF_Font* main, int pixelSize, const std::string& line) {
  // The runs joined together give back the line byte for byte. If the face lacks two Chinese
  // characters between "ab" and "c", the result is three runs: "ab", the two characters, "c".
  std::vector<Run> out;
  for (std::size_t i = 0; i < line.size();) {
    auto [cp, length] = decode(line, i);
    TTF_Font* f = main;
    if (!ttf().GlyphIsProvided32(main, cp))
      if (TTF_Font* cjk = cjkFontFor(cp, pixelSize)) f = cjk;
    if (out.empty() || out.back().font != f) out.push_back({f, ""});
    out.back().text.append(line, i, length);
    i += length;
  }
  return out;
}

Point FontBook::measureLine(FontFace face, float size, const std::string& line) {
  TTF_Font* f = font(face, pixels(size));
  // The estimate counts bytes, not characters: 10 bytes at size 20 measure 110 by 24.
  if (!f) return {0.55f * size * static_cast<float>(line.size()), size * 1.2f};
  if (line.empty()) return {0, static_cast<float>(ttf().FontHeight(f))};
  int total = 0;
  for (const Run& run : runs(f, pixels(size), line)) {
    int w = 0, h = 0;
    ttf().SizeUTF8(run.font, run.text.c_str(), &w, &h);
    total += w;
  }
  // The height is the face's own even when a run uses another font, so lines of one text stay
  // evenly spaced.
  return {static_cast<float>(total), static_cast<float>(ttf().FontHeight(f))};
}

// The caller owns the surface and must free it. Null also comes back when no font could be opened
// or rendering fails.
SDL_Surface* FontBook::renderLine(FontFace face, int pixelSize, const std::string& line) {
  TTF_Font* f = font(face, pixelSize);
  if (!f || line.empty()) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  std::vector<Run> parts = runs(f, pixelSize, line);
  if (parts.size() == 1 && parts[0].font == f) return ttf().RenderUTF8_Blended(f, line.c_str(), white);
  // The runs side by side on the face's baseline.
  std::vector<std::pair<SDL_Surface*, int>> pieces;
  int w = 0, h = ttf().FontHeight(f);
  for (const Run& run : parts) {
    SDL_Surface* s = ttf().RenderUTF8_Blended(run.font, run.text.c_str(), white);
    // A run that cannot be rendered is left out and the following ones close up.
    if (!s) continue;
    // Lines up the baselines: a face with ascent 20 beside a run with ascent 17 puts the run 3
    // pixels down.
    const int top = ttf().FontAscent(f) - ttf().FontAscent(run.font);
    pieces.push_back({s, top});
    w += s->w;
    h = std::max(h, top + s->h);
  }
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_RGBA32);
  int x = 0;
  for (auto [s, top] : pieces) {
    if (canvas) {
      SDL_Rect dst{x, std::max(0, top), s->w, s->h};
      // Copies colour and alpha as they are; blending onto the zeroed canvas would darken the soft
      // edges of the white glyphs.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, canvas, &dst);
    }
    x += s->w;
    // Freed even when the canvas could not be made, since the pieces belong to this method.
    SDL_FreeSurface(s);
  }
  return canvas;
}

float FontBook::lineHeight(FontFace face, float size) {
  TTF_Font* f = font(face, pixels(size));
  // The same 1.2 factor as in measureLine, so both agree on line height without a font.
  if (!f) return size * 1.2f;
  return static_cast<float>(ttf().FontHeight(f));
}

}  // namespace eng
