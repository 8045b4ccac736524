#pragma once
#include <memory>

#include "engine/display/display_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/libraries/virariviui/career_header.hpp"

namespace eng {
class App;
class Button;
class Text;
struct SocialEvent;
}  // namespace eng

namespace lintrel {

// The friends-invite screen "tips", reached only from a news item: under the current profile it
// asks the player to log in to the social network, then opens the network's request dialog. A
// valid stored login starts the login (and so the dialog) on entry, without a tap.
class TipsScene : public eng::Scene {
 public:
  using eng::Scene::Scene;
  ~TipsScene() override;
  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;

  eng::Group* prompt() const { return prompt_.get(); }
  eng::Text* failureText() const { return failure_.get(); }
  eng::Text* levelText() const { return header_.heading.get(); }

  static constexpr const char* kKey = "tips";
  // The social-network app id this screen logs in under; its own, not the game's.
  static constexpr const char* kAppIdSetting = "tipsFacebookAppId";
  static constexpr const char* kDefaultAppId = "318204476591231";
  static constexpr const char* kAdUnitSetting = "tipsBannerAdUnit";

 private:
  void refreshProfile();
  void startLogin();
  void onSocialEvent(const eng::SocialEvent& e);

  eng::GroupPtr prompt_;
  CareerHeader header_;
  std::shared_ptr<eng::Text> failure_;
};

void registerTipsScene(eng::App& app);

}  // namespace lintrel
