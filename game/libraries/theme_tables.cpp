#include "game/libraries/theme_tables.hpp"

#include <string>

namespace lintrel {

namespace {
ThemeTable lookOver(const std::string& look) {
  ThemeTable table = skyscrapersTheme();
  for (const char* key : ownThemePictures) table[key] = "assets/themes/" + look + "/" + key + ".png";
  return table;
}
}  // namespace

// Built once from constant data on first use, never changed after.
const ThemeTable& arcadeTheme() {
  static const ThemeTable table = lookOver("arcade");
  return table;
}
const ThemeTable& crimsonTheme() {
  static const ThemeTable table = lookOver("crimson");
  return table;
}
const ThemeTable& coldspaceTheme() {
  static const ThemeTable table = lookOver("coldspace");
  return table;
}

}  // namespace lintrel
