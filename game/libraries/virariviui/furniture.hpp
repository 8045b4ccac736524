#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/libraries/virariviui/navigation.hpp"

namespace eng {
class App;
class Button;
class Group;
class Text;
}  // namespace eng

// The furniture every screen stands on. A screen is one of two kinds (or both):
//
// Drawer screens (menus, side screens, career screens around a game, boards):
//   create:     addDrawerButton(app, view());  addTitle(app, view(), "High Scores");
//   willEnter:  app.module<SideDrawer>().createDrawer(view());   (boards: in didEnter)
//   willExit:   app.module<SideDrawer>().closeDrawer(view());
// Boards pass {.enabled = false, .beforeOpen = pause-if-running} and call setDrawerButtonEnabled
// when play begins.
//
// Navigation-pane screens (profiles, perks, revisions, badges, leaderboards, match setup):
//   create:     addNavButton(app, view(), {.pane = {.backTarget = "menu"}});
namespace lintrel {

struct DrawerButtonOptions {
  bool enabled = true;              // boards start with it off, at alpha 0.7
  std::function<void()> beforeOpen;  // runs before the drawer slides (a board pauses its game)
};

// The 80 x 80 drawer button, top-left at (26, 21), a direct child of the view: its parent is what
// the drawer slides.
std::shared_ptr<eng::Button> addDrawerButton(eng::App& app, eng::Group& view, DrawerButtonOptions options = {});
void setDrawerButtonEnabled(eng::Button& button, bool enabled);

// The screen's title: white, system font 45, top-left at (120, 20).
std::shared_ptr<eng::Text> addTitle(eng::App& app, eng::Group& view, const std::string& title);

struct NavButtonOptions {
  NavPaneRequest pane;
  std::function<void()> beforeOpen;  // e.g. hide a text field that would float above the pane
};

// The 95 x 95 navigation button centred at (85, 1195); its release opens the navigation pane.
std::shared_ptr<eng::Button> addNavButton(eng::App& app, eng::Group& view, NavButtonOptions options = {});

}  // namespace lintrel
