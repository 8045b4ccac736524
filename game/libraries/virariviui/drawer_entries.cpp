/*
 * Lists the side drawer's entries for one edition from a single table of rows, in top-to-bottom
 * order.
 */
#include "game/libraries/virariviui/drawer_entries.hpp"

#include <optional>

#include "game/libraries/virariviui/scene_keys.hpp"

namespace lintrel {

std::vector<DrawerEntry> drawerEntries(bool buildPro) {
  struct Row {
    float freeTop;
    // Empty for an entry the Pro edition lacks; scores sits at 539 in the free edition and at 363,
    // the place of extras, in Pro.
    std::optional<float> proTop;
    const char* name;  // the pictures are drawer_<name>_button.png and drawer_<name>_button_over.png
    const char* label;
    const char* scene;
  };
  static const Row kRows[] = {
      {10, 10, "home", "Main Menu", scenes::menu},
      {99, 99, "career", "Career", scenes::careerHome},
      {187, 187, "challenge", "Challenge Modes", scenes::modes},
      {275, 275, "tutorials", "Tutorial", scenes::classicintro},
      {363, std::nullopt, "extras", "Extras", scenes::rewardStoreHome},
      {451, std::nullopt, "share", "Share", scenes::facebookShare},
      {539, 363, "scores", "High Scores", scenes::scores},
      {970, 970, "games", "Our Games", scenes::ourgames},
      {1058, 1058, "credits", "Credits", scenes::kredits},
  };
  std::vector<DrawerEntry> entries;
  for (const Row& row : kRows) {
    // Skipping these rows here is what makes reading proTop below valid. The free edition keeps
    // every row.
    if (buildPro && !row.proTop) continue;
    std::string stem = std::string("drawer_") + row.name + "_button";
    entries.push_back({buildPro ? *row.proTop : row.freeTop, stem + ".png", stem + "_over.png", row.label, row.scene});
  }
  return entries;
}

}  // namespace lintrel
