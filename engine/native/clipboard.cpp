/*
 * Remembers the last copied text and, when the backend is a window, also passes it to SDL.
 */
#include "engine/native/clipboard.hpp"

#include <SDL.h>

#include "engine/backend/backend.hpp"
#include "engine/core/app.hpp"

namespace eng {

void Clipboard::copy(const std::string& text) {
  text_ = text;
  if (app_.backend() && app_.backend()->isWindow() && SDL_SetClipboardText(text.c_str()) != 0)
    app_.log().info("the text could not be put on the clipboard");
}

}  // namespace eng
