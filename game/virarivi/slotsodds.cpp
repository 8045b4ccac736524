/*
 * Builds the odds list as a single column, from the title down to the Close button, using the text
 * lines that Slots supplies. Everything happens in create: a running y is pushed down by each line
 * and note, and the final y places Close and sizes the panel. The odds lines are kept in lines_
 * for oddsLines to hand out, and Close hides the overlay through the scene manager.
 */
#include "game/virarivi/slotsodds.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/libraries/slots/slots.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {
constexpr float kPanelWidth = 700, kTitleY = 360, kLineGap = 40, kNoteWidth = 560;
}

void SlotsOddsScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto shade = d.newRect(&view(), 400, 640, eng::Display::kContentWidth, eng::Display::kContentHeight);
  shade->setFillColor({0, 0, 0, 128});
  // The shade keeps every touch and tap from the machine beneath.
  shade->addTouchListener([](eng::TouchEvent&) { return true; });
  shade->addTapListener([](eng::TapEvent&) { return true; });
  // The panel is added before the texts so that they lie over it. Its height here is provisional,
  // because the true one is known only after the last line is placed.
  auto panel = d.newImageRect(&view(), app().module<Theme>()["game_modal"], kPanelWidth, kPanelWidth);

  d.newText(&view(), "Rewards Odds", 400, kTitleY, eng::FontFace::Display, 50);
  const auto lines = app().module<Slots>().oddsLines();
  // Nine lines of the Pro machine leave less room than six.
  const float gap = lines.size() > 6 ? 36.f : kLineGap;
  // Six lines start at 430 and leave y at 670; nine lines at the smaller gap leave it at 754.
  float y = kTitleY + 70;
  for (const auto& line : lines) {
    lines_.push_back(d.newText(&view(), line, 400, y, eng::FontFace::System, 30));
    y += gap;
  }
  y += 16;
  for (const char* note : {"Odds calculated assuming a reward with higher odds was not won on the same roll.",
                           "Active bonuses are increased by the amount of a similar bonus won."}) {
    auto text = d.newText(&view(), {.text = note, .fontSize = 24, .color = {200, 210, 220, 255}, .width = kNoteWidth});
    text->setAnchor(0.5f, 0);
    text->x = 400, text->y = y;
    // The notes wrap at kNoteWidth, so the step uses the measured height instead of a fixed row.
    y += text->height() + 10;
  }
  const float closeY = y + 60;
  addThemeButton(app(), view(),
                 {.id = "close", .label = "Close", .y = closeY, .width = 300, .height = 80, .fontSize = 40,
                  .action = [this] { app().scenes().hideOverlay(); }});
  // The panel grows with the edition's list, from above the title to below Close.
  const float top = kTitleY - 75, bottom = closeY + 80;
  panel->setSize(kPanelWidth, bottom - top);
  panel->x = 400, panel->y = (top + bottom) / 2;
}

void registerSlotsOddsScene(eng::App& app) {
  app.scenes().registerScene(S_slotsOddsKey, [](eng::App& a) { return std::make_unique<SlotsOddsScene>(a); });
}

}  // namespace lintrel
