/*
 * Lets the player pick a visual theme, stores the pick and rebuilds the themed screens from the
 * new table. Building the chooser draws each row in its normal look and then marks the stored
 * choice. A pick updates the preferences, switches the table, purges the listed scenes and reopens
 * this one, handing the back target along as a parameter. That hand-over keeps Back pointing at
 * the screen the player first came from.
 */
#include "game/settings.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/old_screens.hpp"
#include "game/libraries/prefs/prefs.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviui/shell_sounds.hpp"

namespace lintrel {

namespace {
// Rows stand at 470, 610, 750 and so on; a button height of 98 leaves 42 units between them.
constexpr float kButtonsTop = 470, kButtonPitch = 140;
constexpr float kButtonWidth = 371, kButtonHeight = 98;
constexpr const char* kBackTo = "backTo";
constexpr eng::Color kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
}  // namespace

// A player coming from "help" gets "help" from previousKey. After a pick the previous scene is
// "settings", but the backTo parameter still carries "help" and wins.
void SettingsScene::willEnter(const eng::SceneParams& params) {
  // Reopened after a choice, the chooser is its own previous scene: Back still leads where the
  // player came from.
  backTarget_ = textOr(params, kBackTo, app().scenes().previousKey());
  // Without a usable target, or with the chooser itself as target, Back would lead nowhere, so the
  // menu stands in.
  if (backTarget_.empty() || backTarget_ == key()) backTarget_ = "menu";
}

void SettingsScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto& theme = app().module<Theme>();
  auto background = d.newImageRect(&view(), theme["help_background"], eng::Display::kContentWidth,
                                   eng::Display::kContentHeight);
  background->setAnchor(0, 0);

  eng::ButtonOptions o;
  o.id = "back";
  o.defaultFile = theme["back_button"];
  o.overFile = theme["back_button_over"];
  o.width = o.height = 95;
  o.onRelease = [this](eng::ButtonEvent&) {
    back();
    return true;
  };
  back_ = eng::Button::create(app(), &view(), o);
  back_->x = 85, back_->y = eng::Display::kContentHeight - 85;

  d.newText(&view(), {.text = "Settings", .x = eng::Display::kContentWidth / 2, .y = 80,
                      .font = eng::FontFace::SystemBold, .fontSize = 56});
  auto intro = d.newText(&view(), {.text = "Choose your favorite visual theme. This will not affect gameplay, just "
                                           "change the way the game looks.",
                                   .x = eng::Display::kContentWidth / 2,
                                   .y = 150,
                                   .fontSize = 32,
                                   .width = 680});
  // Anchored at its top edge, the wrapped text grows downward from y = 150 however many lines it
  // takes.
  intro->setAnchor(0.5f, 0);

  for (std::size_t row = 0; row < themeRows.size(); ++row) drawButton(row, false);
  // Runs last because it replaces one of the buttons just drawn. A stored value that matches no
  // row leaves them all in the normal look.
  markStoredChoice();
}

void SettingsScene::markStoredChoice() {
  auto& prefs = app().module<Prefs>();
  // A reference into the preferences record, so the assignment below changes what savePrefsFile
  // writes.
  std::optional<std::string>& stored = prefs.userPrefs.theme;
  if (!stored || *stored == PrefsRecord::kDefaultTheme) {
    stored = PrefsRecord::kDefaultTheme;
    enableThemeButton(0).setEnabled(false);
    prefs.savePrefsFile();
    return;
  }
  // Row 0 stands for the default and was dealt with above, so the search starts at 1.
  for (std::size_t row = 1; row < themeRows.size(); ++row)
    if (*stored == themeRows[row].prefsValue) enableThemeButton(row).setEnabled(false);
}

eng::Button& SettingsScene::drawButton(std::size_t row, bool chosen) {
  auto& theme = app().module<Theme>();
  eng::ButtonOptions o;
  o.id = themeRows[row].prefsValue;
  // The chosen look swaps the two pictures, and the label colours with them: black at rest, white
  // while pressed.
  o.defaultFile = theme[chosen ? "menu_button_over" : "menu_button"];
  o.overFile = theme[chosen ? "menu_button" : "menu_button_over"];
  o.width = kButtonWidth, o.height = kButtonHeight;
  o.label = themeRows[row].label;
  o.labelColorDefault = chosen ? kBlack : kWhite;
  o.labelColorOver = chosen ? kWhite : kBlack;
  o.font = eng::FontFace::Display;
  o.fontSize = 40;
  o.onRelease = [this, row](eng::ButtonEvent&) {
    choose(row);
    return true;
  };
  // The caller's reference to a row's button is good until that row is drawn again, since the slot
  // then holds a new one.
  if (auto& old = buttons_[row]) old->removeSelf();
  buttons_[row] = eng::Button::create(app(), &view(), o);
  buttons_[row]->x = eng::Display::kContentWidth / 2;
  buttons_[row]->y = kButtonsTop + kButtonPitch * static_cast<float>(row);
  return *buttons_[row];
}

eng::Button& SettingsScene::enableThemeButton(std::size_t row) { return drawButton(row, true); }
eng::Button& SettingsScene::disableThemeButton(std::size_t row) { return drawButton(row, false); }

void SettingsScene::choose(std::size_t row) {
  if (row >= themeRows.size()) return;
  for (std::size_t other = 0; other < themeRows.size(); ++other)
    if (other != row) disableThemeButton(other);
  // drawButton hands back a button that can be pressed, so the chosen one is disabled here.
  enableThemeButton(row).setEnabled(false);

  auto& prefs = app().module<Prefs>();
  prefs.userPrefs.theme = themeRows[row].prefsValue;
  // A failed write is not shown: the look still changes for this run.
  if (!prefs.savePrefsFile()) app().log().error("settings: the theme could not be stored");
  // The buttons redrawn above still used the old table. The switch has to precede the reopening
  // below, whose create reads its pictures from the table in force.
  app().module<Theme>().use(themeRows[row].table());

  auto& scenes = app().scenes();
  // "settings" is in this list too, so gotoScene below builds the chooser anew with the new
  // pictures.
  for (const char* key : themePurgeList) scenes.purgeScene(key);
  eng::SceneParams params = eng::SceneParams::object();
  params[kBackTo] = backTarget_;
  scenes.gotoScene(key(), {.effect = "crossFade", .time = 200, .params = params});
}

void SettingsScene::back() {
  playChangeSceneSound(app());
  auto& scenes = app().scenes();
  scenes.gotoScene(backTarget_, {.effect = "crossFade", .time = 200});
  scenes.purgeScene("scores");
}

void registerSettingsScene(eng::App& app) {
  app.scenes().registerScene("settings", [](eng::App& a) { return std::make_unique<SettingsScene>(a); });
}

}  // namespace lintrel
