#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/scene/scene.hpp"
#include "game/libraries/theme_tables.hpp"

namespace eng {
class App;
class Button;
}  // namespace eng

namespace lintrel {

// The screens rebuilt from the new table after a choice, the chooser itself among them.
inline constexpr std::array<const char*, 12> themePurgeList{
    "classicintro", "help", "kredits", "leaderboards", "menu",   "modes",
    "play",         "playcrazyg", "playexpert", "playsuperg", "scores", "settings"};

// The theme chooser "settings": four buttons, one a look; the chosen one is marked and can't be
// pressed. A choice is stored in prefs.json and puts its table in force for the rest of the run.
class SettingsScene : public eng::Scene {
 public:
  using eng::Scene::Scene;
  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;

  void chooseArcade() { choose(0); }
  void chooseCrimson() { choose(1); }
  void chooseSkyScrapers() { choose(2); }
  void chooseColdSpace() { choose(3); }
  void choose(std::size_t row);

  // Draws a row's button anew where it stood: in the chosen look (enable: the caller disables it)
  // or in the normal look.
  eng::Button& enableThemeButton(std::size_t row);
  eng::Button& disableThemeButton(std::size_t row);

  void back();

  eng::Button* themeButton(std::size_t row) const { return buttons_.at(row).get(); }
  eng::Button* backButton() const { return back_.get(); }
  const std::string& backTarget() const { return backTarget_; }

 private:
  eng::Button& drawButton(std::size_t row, bool chosen);
  void markStoredChoice();

  std::array<std::shared_ptr<eng::Button>, themeRows.size()> buttons_;
  std::shared_ptr<eng::Button> back_;
  std::string backTarget_;  // the screen shown before the chooser, kept across its own reopening
};

void registerSettingsScene(eng::App& app);

}  // namespace lintrel
