#include "engine/display/font_library.hpp"

#include "engine/system/shared_library.hpp"

namespace eng {

namespace {
FontLibrary open() {
  FontLibrary f;
  SharedLibrary file("libSDL2_ttf-2.0.so.0");
  f.ok = file.bind(f.Init, "TTF_Init") && file.bind(f.Quit, "TTF_Quit") && file.bind(f.OpenFont, "TTF_OpenFont") &&
         file.bind(f.CloseFont, "TTF_CloseFont") && file.bind(f.SetFontStyle, "TTF_SetFontStyle") &&
         file.bind(f.GlyphIsProvided32, "TTF_GlyphIsProvided32") && file.bind(f.FontHeight, "TTF_FontHeight") &&
         file.bind(f.FontAscent, "TTF_FontAscent") && file.bind(f.SizeUTF8, "TTF_SizeUTF8") &&
         file.bind(f.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
  if (!f.ok) f.error = file.error();
  return f;
}
}  // namespace

const FontLibrary& fontLibrary() {
  static const FontLibrary library = open();
  return library;
}

}  // namespace eng
