#pragma once
#include <memory>
#include <string>

#include "engine/display/display_object.hpp"
#include "engine/scene/scene.hpp"

namespace eng {
class App;
class Button;
class Text;
}  // namespace eng

namespace lintrel {

// Where the promoted game's store page is, from the device settings.
inline constexpr const char* kVoltraneAppStoreIdSetting = "voltraneAppStoreId";
inline constexpr const char* kVoltranePackageSetting = "voltranePackageName";
inline constexpr const char* kVoltraneDefaultPackage = "com.brenvoss.voltrane";
inline constexpr const char* kOurGamesOldAdUnitSetting = "ourGamesOldBannerAdUnit";

// The single-game promotion screen "ourgamesold": one other game of the maker with its picture and
// description, both opening its store page, and two store promo tiles drawn afresh on every visit.
class OurGamesOldScene : public eng::Scene {
 public:
  using eng::Scene::Scene;
  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  // The promoted game's page: the App Store by its id, or on Android the Amazon store on a Kindle
  // and Google Play elsewhere, by its package; nothing opens when the id is not set.
  void openStorePage();

  eng::Button* gameButton() const { return game_.get(); }
  eng::Text* description() const { return description_.get(); }
  eng::Group* tiles() const { return tiles_.get(); }

 private:
  std::shared_ptr<eng::Button> game_;
  std::shared_ptr<eng::Text> description_;
  eng::GroupPtr tiles_;
};

void registerOurGamesOldScene(eng::App& app);

}  // namespace lintrel
