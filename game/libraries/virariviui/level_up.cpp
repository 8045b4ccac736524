/*
 * Builds the level-up notice over a screen's view and decides when a result screen shows it.
 * LevelRaisedNotice::entered checks the record and calls the free levelUp, which passes the screen
 * to the app's LevelUpModal. The notice is a child group of that screen and modal_ only watches it
 * weakly, so modal() and close() first see whether it still exists. Its figures come from the
 * level tables, comparing the profile's level with the one below.
 */
#include "game/libraries/virariviui/level_up.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviprofile/level_tables.hpp"
#include "game/libraries/virariviprofile/shown_profile.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace vp = virariviprofile;

namespace {
constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
constexpr eng::Color kTeal{23, 181, 148, 255};
// The lines stand on the dark modal picture of the material look, where black would not read.
constexpr eng::Color kLineColour{255, 255, 255, 255};
}  // namespace

LevelUpModal::LevelUpModal(eng::App& app) : app_(app) {}

// A group that has expired, was removed or has lost its parent counts as closed, so callers get
// null instead of a notice no longer on display.
eng::Group* LevelUpModal::modal() const {
  auto m = modal_.lock();
  return m && !m->removed() && m->parent() ? m.get() : nullptr;
}

void LevelUpModal::close() {
  if (auto m = modal_.lock()) m->removeSelf();
  modal_.reset();
}

void LevelUpModal::levelUp(eng::Group& screen) {
  auto& analytics = app_.module<Analytics>();
  analytics.logEvent("Summary Level Up Modal");
  // Done before the profile check, so an older notice goes even when there is no profile and no
  // new one is built.
  close();
  ProfileRef profile = app_.module<Virarivi>().getCurrentProfile();
  if (!profile) return;
  // The level as the career screens show it: a damaged stored level far past the top is the top.
  const int level = static_cast<int>(vp::shownLevel(profile->level));

  auto& d = app_.display();
  auto group = d.newGroup(&screen);
  group->name = "level up modal";
  auto shade = d.newRect(group.get(), kW / 2, kH / 2, kW, kH);
  shade->setFillColor({0, 0, 0, 180});
  shade->addTouchListener([](eng::TouchEvent&) { return true; });  // nothing beneath takes a touch
  d.newImageRect(group.get(), app_.module<Theme>()["game_modal"], kW, kH)->setPosition(kW / 2, kH / 2);

  auto line = [&](const std::string& text, float y) {
    eng::TextOptions t;
    t.text = text, t.fontSize = 40, t.color = kLineColour, t.x = kW / 2, t.y = y;
    return d.newText(group.get(), t);
  };
  line("Level up! Welcome to level", kTextY);
  eng::TextOptions big;
  big.text = std::to_string(level), big.font = eng::FontFace::Display, big.fontSize = 200, big.color = kTeal;
  big.x = kW / 2, big.y = kLevelY;
  d.newText(group.get(), big)->name = "new level";
  analytics.logEvent("Reached Level " + std::to_string(level));

  // Each line keeps its place whether or not the one above it shows.
  line("Points per Circle increased " + numberText(vp::levelPointPercent(level) - 100) + "%", kPointsY);
  // A boost line appears only when the table value differs from that of the level below, and it
  // prints the new value itself. The points line above prints the excess over 100 instead, so 110
  // would read as 10.
  if (vp::levelPowerupBoost(level) != vp::levelPowerupBoost(level - 1))
    line("Power-Up chance increased to " + numberText(vp::levelPowerupBoost(level)) + "%", kPowerUpY);
  if (vp::levelZyncapBoost(level) != vp::levelZyncapBoost(level - 1))
    line("Zyn cap chance increased to " + numberText(vp::levelZyncapBoost(level)) + "%", kZynCapY);

  addThemeButton(app_, *group, {.id = "level up continue", .label = "Continue", .y = kContinueY, .width = 395,
                                .fontSize = 45, .action = [this] { close(); }});
  modal_ = group;
}

void levelUp(eng::App& app, eng::Group& screen) { app.module<LevelUpModal>().levelUp(screen); }

void LevelRaisedNotice::entered(eng::App& app, eng::Group& screen, const nlohmann::json& record) {
  if (!isTrue(record, virarivigame::levelRaised)) return;
  // The whole record as text serves as its identity: the same record shown again gives the same
  // text and stays quiet, while a change in a field counts as a new record.
  std::string shown = record.dump();
  if (shown == announced_) return;
  announced_ = std::move(shown);
  levelUp(app, screen);
}

}  // namespace lintrel
