/*
 * Builds the screen that offers to replay the tutorial or create a profile: a title, a prompt and
 * two large picture buttons over a full-screen background. The fixed parts are made in create,
 * where each button is given the key of the scene it leads to and passes it to Navigation on
 * release. The side drawer is handled per visit instead: willEnter creates it in the view and
 * willExit closes it.
 */
#include "game/introover.hpp"

#include <string>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/nav_layout.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"

namespace lintrel {

namespace {
constexpr const char* kIntroOverKey = "introover";

// A 240 x 240 picture button on one of the lower boxes, its label under the picture.
std::shared_ptr<eng::Button> boxButton(eng::App& app, eng::Group& view, const std::string& id, const std::string& key,
                                       const std::string& label, float left, float top, const char* target) {
  // The pressed picture's theme key is the normal key with "_over" added, so "replay_button" also
  // needs "replay_button_over" in the theme.
  auto& theme = app.module<Theme>();
  auto button = eng::Button::create(app, &view,
                                    {.id = id,
                                     .defaultFile = theme[key],
                                     .overFile = theme[key + "_over"],
                                     .width = S_boxSize,
                                     .height = S_boxSize,
                                     .label = label,
                                     .labelColorOver = {255, 255, 255, 255},
                                     .font = eng::FontFace::NotoSans,
                                     .fontSize = 32,
                                     .labelYOffset = S_boxSize / 2 + 30,
                                     .onRelease = [&app, target](eng::ButtonEvent&) {
                                       // The handler keeps only the pointer, so the text behind
                                       // target must outlive the button; create passes the scene
                                       // key constants.
                                       app.module<Navigation>().navigate(std::string(target));
                                       return true;
                                     }});
  // The button is placed by its centre, so half the box is added to its corner: a 240 box with its
  // left at 100 gets x = 220. The label offset, 120 + 30 = 150, puts the label 30 below the
  // picture's lower edge.
  button->x = left + S_boxSize / 2, button->y = top + S_boxSize / 2;
  return button;
}
}  // namespace

void IntroOverScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto background = d.newImageRect(&view(), "assets/themes/material/submenutop_background.png",
                                   eng::Display::kContentWidth, eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  addDrawerButton(app(), view());
  // The menu-level title's place, in this screen's own face.
  auto title = d.newText(&view(), {.text = "Tutorial", .font = eng::FontFace::NotoSans, .fontSize = 45});
  title->setAnchor(0, 0);
  title->x = 120, title->y = 20;

  // The prompt's height follows S_box3Y, so it moves with the boxes.
  d.newText(&view(), {.text = S_introOverPrompt, .x = 400, .y = S_box3Y - 120, .fontSize = 38, .width = 640});
  replay_ = boxButton(app(), view(), "replay", "replay_button", "Replay Intro", S_box3X, S_box3Y, scenes::classicintro);
  newProfile_ = boxButton(app(), view(), "newprofile", "solo_widget_button", "New Profile", S_box4X, S_box4Y,
                          scenes::newProfile);
}

void IntroOverScene::willEnter(const eng::SceneParams&) { app().module<SideDrawer>().createDrawer(view()); }

void IntroOverScene::willExit() { app().module<SideDrawer>().closeDrawer(view()); }

void registerIntroOverScene(eng::App& app) {
  app.scenes().registerScene(kIntroOverKey, [](eng::App& a) { return std::make_unique<IntroOverScene>(a); });
}

}  // namespace lintrel
