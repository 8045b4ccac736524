/*
 * Lays out a fixed page from a table of three rows, each a text with a picture beneath it. The
 * texts are made in one loop; the pictures follow by row index, two as playing sprites and the
 * third as a still switch with its own label, so the order of the table matters. A button at the
 * bottom leads on to the credits.
 */
#include "game/help.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/old_screens.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {
// The switch is drawn at 120 where the board has 148, so the label's offset shrinks to 40 * 120 /
// 148, about 32.4, and its size to about 24.3.
constexpr float kTextWidth = 700, kTextSize = 30, kSwitchSize = 120;
// The board's switch label, scaled with the switch (148 on the board).
constexpr float kSwitchLabelOffset = 40 * kSwitchSize / 148, kSwitchLabelSize = 30 * kSwitchSize / 148;

// textY is the text's top edge, while pictureY is the picture's centre. The first sprite, 140 high
// at 350, spans 280 to 420 and leaves 40 before the text at 460; a longer text needs both values
// checked.
struct HelpRow {
  const char* text;
  float textY, pictureY;
};
constexpr HelpRow kRows[] = {
    {"The game is simple! Swap a dot with it's neighbor in the direction of it's shaded edge. White dots can move "
     "in all directions.",
     175, 350},
    {"Clear by matching three or more of the same color in any direction. Get score multipliers and time bonuses "
     "for four or more.",
     460, 635},
    {"When you're out of moves, hit the Voltrane to drop the remaining dots and fill the empty slots with a new "
     "set. The fewer dots remaining before Dropping the board, the more gravity bonus points are awarded.",
     // Clear of The Helper's pointer and its "Drag Me!" (centred at 640 and 740).
     785, 1040},
};

void addAnimation(eng::App& app, eng::Group& view, const HelpAnimation& a, float y) {
  eng::ImageSheet sheet{.path = a.path, .frameWidth = a.frameWidth, .frameHeight = a.frameHeight, .numFrames = a.frames};
  // Frames count from 1, and timeMs covers the whole run: 8 frames in 2400 ms give 300 ms each.
  auto sprite = app.display().newSprite(&view, sheet, {{.name = "play", .start = 1, .count = a.frames, .timeMs = a.timeMs}});
  sprite->x = eng::Display::kContentWidth / 2, sprite->y = y;
  sprite->play();
}
}  // namespace

void HelpScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto& theme = app().module<Theme>();
  header_ = addOldScreenHeader(app(), view(), {.picture = "assets/badges/unknown_badge_small.png", .heading = "Gameplay Help"});

  for (const HelpRow& row : kRows) {
    auto text = d.newText(&view(), {.text = row.text,
                                    .x = eng::Display::kContentWidth / 2,
                                    .y = row.textY,
                                    .fontSize = kTextSize,
                                    .align = eng::TextAlign::Left,
                                    .width = kTextWidth});
    // Anchored at its top, a text that wraps to more lines grows downwards towards its picture and
    // keeps its start.
    text->setAnchor(0.5f, 0);
  }
  addAnimation(app(), view(), kHelpDotDirection, kRows[0].pictureY);
  addAnimation(app(), view(), kHelpDots, kRows[1].pictureY);
  // The switch as the board shows it: the picture with its label in the lower part.
  auto voltrane = d.newImageRect(&view(), theme["help_switch"], kSwitchSize, kSwitchSize);
  voltrane->x = eng::Display::kContentWidth / 2, voltrane->y = kRows[2].pictureY;
  d.newText(&view(), {.text = "Unlock",
                      .x = eng::Display::kContentWidth / 2,
                      .y = kRows[2].pictureY + kSwitchLabelOffset,
                      .font = eng::FontFace::SystemBold,
                      .fontSize = kSwitchLabelSize})
      ->name = "help switch label";

  // The action captures the app and not the scene, so it does not depend on this object.
  credits_ = addThemeButton(app(), view(), {.id = "credits", .label = "Credits", .x = 580, .y = 1195, .width = 300,
                                            .height = 90, .action = [&a = app()] { crossFadeTo(a, "kredits"); }});
  app().module<Analytics>().logEvent("Help Screen");
}

void registerHelpScene(eng::App& app) {
  app.scenes().registerScene("help", [](eng::App& a) { return std::make_unique<HelpScene>(a); });
}

}  // namespace lintrel
