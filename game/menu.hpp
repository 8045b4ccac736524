#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/timers.hpp"
#include "engine/scene/scene.hpp"

namespace eng {
class App;
class Button;
class Image;
}  // namespace eng

namespace lintrel {

// The main menu "menu", the hub the app opens on: the four doors (career, scores, the store or in
// the Pro edition the tutorial, the Challenge Modes), the social-network login of the free edition,
// two store promo tiles, the menu music and the callout of the pending news item. Built once and
// reused; every visit runs will-enter again.
class MenuScene : public eng::Scene {
 public:
  // The news item is taken this long after will-enter, and its callout opens this long after that.
  static constexpr std::int64_t S_newsTakeDelayMs = 1000;
  static constexpr std::int64_t S_newsCalloutDelayMs = 500;
  static constexpr int S_musicFadeInMs = 2000;

  explicit MenuScene(eng::App& app);

  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  // The Challenge Modes door: the recommendation of the introductory career match while the player
  // has neither played nor skipped it, else the first Challenge Mode page.
  void openChallengeModes();
  // Shows the recommendation dialog, building it first when it is not there.
  void confirmMultiplayerIntro();

  // What the screen shows, for tests.
  eng::Button* door(const std::string& label) const;
  eng::Button* loginButton() const { return loginButton_.get(); }
  eng::Group* confirmIntroDialogGroup() const { return confirmIntroDialogGroup_.get(); }
  eng::Group* promoTiles() const { return promoTiles_.get(); }
  eng::Image* background() const { return background_.get(); }

 private:
  void addDoors();
  void addLoginButton();
  void applyLoginRule();
  void applyBannerRule();
  void startMusic();
  void rebuildPromoTiles();
  void takeNews();
  void showLoginButton(bool shown);
  void closeIntroDialog();
  void startSocialLogin();

  eng::Random random_;
  std::shared_ptr<eng::Image> background_;
  std::shared_ptr<eng::Button> loginButton_;
  std::vector<std::shared_ptr<eng::Button>> doors_;
  eng::GroupPtr promoTiles_;
  eng::GroupPtr confirmIntroDialogGroup_;
};

// Registers the main menu under "menu".
void registerMenuScene(eng::App& app);

}  // namespace lintrel
