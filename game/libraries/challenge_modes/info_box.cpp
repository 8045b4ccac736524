/*
 * Builds the explanation box on demand as one display group and destroys it on closing. The group
 * pointer is the whole state: set means open, null means closed, so repeated calls to either
 * method do nothing. Every part hangs from that group, which lets a single removal take the shade,
 * panel, texts and button together.
 */
#include "game/libraries/challenge_modes/info_box.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {
constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
// The panel is placed by its centre, so it spans y 250 to 950; the offsets below count from 600.
constexpr float kPanelSize = 700, kPanelY = 600;
constexpr float kTextWidth = 560;
constexpr float kShadeAlpha = 0.6f;
}  // namespace

void InfoBox::open(const std::string& title, const std::string& text) {
  if (group_) return;
  auto& d = app_.display();
  auto& theme = app_.module<Theme>();
  group_ = d.newGroup(&parent_);
  group_->name = "info box";

  // The box keeps the page beneath it still: a tile pressed through it would open a board
  // behind an explanation the player is reading.
  auto shade = d.newRect(group_.get(), kW / 2, kH / 2, kW, kH);
  shade->setFillColor({0, 0, 0, 255});
  shade->alpha = kShadeAlpha;
  shade->name = "info box shade";
  shade->addTouchListener([](eng::TouchEvent&) { return true; });

  d.newImageRect(group_.get(), theme["game_modal"], kPanelSize, kPanelSize)->setPosition(kW / 2, kPanelY);

  eng::TextOptions t;
  t.text = title, t.font = eng::FontFace::Display, t.fontSize = 52, t.color = {88, 226, 193, 255};
  t.x = kW / 2, t.y = kPanelY - 235;
  d.newText(group_.get(), t)->name = "info title";

  eng::TextOptions body;
  body.text = text, body.fontSize = 32, body.width = kTextWidth, body.color = {240, 244, 248, 255};
  auto description = d.newText(group_.get(), body);
  // Anchored at its top edge, so longer text grows downward from y 440 towards the button at 845
  // and not up into the title.
  description->setAnchor(0.5f, 0);
  description->setPosition(kW / 2, kPanelY - 160);
  description->name = "info text";

  ThemeButtonOptions close;
  close.id = "info close", close.label = "Close", close.y = kPanelY + 245;
  // The local options object hides the method of the same name, hence the explicit this.
  close.action = [this] { this->close(); };
  addThemeButton(app_, *group_, close);
}

void InfoBox::close() {
  if (!group_) return;
  group_->removeSelf();
  // Dropping the pointer is what lets the next open build a new box.
  group_.reset();
}

}  // namespace lintrel
