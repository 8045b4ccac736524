#pragma once
#include <array>

#include "game/libraries/theme.hpp"

namespace lintrel {

// The chooser's other three looks. Each holds every key of skyscrapersTheme, so any screen can be
// built from it; the backdrop of the side screens and the menu buttons are their own.
const ThemeTable& arcadeTheme();
const ThemeTable& crimsonTheme();
const ThemeTable& coldspaceTheme();

// One row of the theme chooser: its label, the value stored in prefs and the table it puts in force.
struct ThemeRow {
  const char* label;
  const char* prefsValue;
  const ThemeTable& (*table)();
};

inline constexpr std::array<ThemeRow, 4> themeRows{{
    {"Arcade", "arcade", &arcadeTheme},
    {"Crimson", "crimson", &crimsonTheme},
    {"Sky Scrapers", "skyscrapers", &skyscrapersTheme},
    {"Cold Space", "coldspace", &coldspaceTheme},
}};

// The pictures a look replaces, under "assets/themes/<look>/<key>.png".
inline constexpr std::array<const char*, 3> ownThemePictures{"help_background", "menu_button", "menu_button_over"};

}  // namespace lintrel
