#pragma once
#include <string>
#include <vector>

namespace lintrel {

// One entry of the side drawer: where its button's top edge lies, its pictures (in
// assets/themes/material/; each entry's own icon on the shared bar), its label, and the screen it
// leads to.
struct DrawerEntry {
  float top;
  std::string image;
  std::string pressedImage;
  std::string label;
  std::string qdwDest;
};

// The free edition's nine entries, or the Pro edition's seven (no store, no share; scores moves up).
std::vector<DrawerEntry> drawerEntries(bool buildPro);

}  // namespace lintrel
