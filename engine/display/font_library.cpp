/*
 * Looks up the SDL_ttf functions by name at run time and keeps them in one table shared by all
 * callers.
 */
#include "engine/display/font_library.hpp"

#include "engine/system/shared_library.hpp"

namespace eng {

namespace {
// Stops at the first name not found and returns false, leaving the later pointers null.
bool bind(SharedLibrary& file, FontLibrary& f) {
  return file.bind(f.Init, "TTF_Init") && file.bind(f.Quit, "TTF_Quit") && file.bind(f.OpenFont, "TTF_OpenFont") &&
         file.bind(f.CloseFont, "TTF_CloseFont") && file.bind(f.SetFontStyle, "TTF_SetFontStyle") &&
         file.bind(f.GlyphIsProvided32, "TTF_GlyphIsProvided32") && file.bind(f.FontHeight, "TTF_FontHeight") &&
         file.bind(f.FontAscent, "TTF_FontAscent") && file.bind(f.SizeUTF8, "TTF_SizeUTF8") &&
         file.bind(f.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
}
}  // namespace

const FontLibrary& fontLibrary() {
  // A static local is initialised once even with several threads calling; a failed opening is kept
  // too.
  static const FontLibrary library = openLibrary<FontLibrary>("libSDL2_ttf-2.0.so.0", bind);
  return library;
}

}  // namespace eng
