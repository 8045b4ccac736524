#pragma once
#include <SDL_ttf.h>

#include "engine/system/shared_library.hpp"

namespace eng {

// The functions of SDL_ttf the engine draws text with. The library and what it pulls in (FreeType,
// HarfBuzz, GLib ...) are opened with the first font, not at start-up. When SDL_ttf cannot be
// opened, `ok` is false, `error` says why and texts draw nothing.
struct FontLibrary : LibraryFunctions {
  decltype(&TTF_Init) Init = nullptr;
  decltype(&TTF_Quit) Quit = nullptr;
  decltype(&TTF_OpenFont) OpenFont = nullptr;
  decltype(&TTF_CloseFont) CloseFont = nullptr;
  decltype(&TTF_SetFontStyle) SetFontStyle = nullptr;
  decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
  decltype(&TTF_FontHeight) FontHeight = nullptr;
  decltype(&TTF_FontAscent) FontAscent = nullptr;
  decltype(&TTF_SizeUTF8) SizeUTF8 = nullptr;
  decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
};

// Opened on the first call, from any thread; the same record ever after.
const FontLibrary& fontLibrary();

}  // namespace eng
