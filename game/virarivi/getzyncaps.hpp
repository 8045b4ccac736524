#pragma once
#include <memory>

#include "engine/scene/scene.hpp"
#include "game/virarivi/zyncap_rewards.hpp"

namespace eng {
class App;
class Button;
class Text;
}  // namespace eng

namespace lintrel {

// "virarivi.getzyncaps": earn Zyn caps by advertising. The rewarded video and the wall of offers,
// each open or cooling down by the device clock, and the way to the store's caps pack. Built once;
// every visit recomputes both offers.
class GetZynCapsScene : public eng::Scene {
 public:
  static constexpr float S_disabledAlpha = 0.3f;

  using eng::Scene::Scene;
  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  void learnMore();

  eng::Button* videoButton() const { return video_.get(); }
  eng::Button* wallButton() const { return wall_.get(); }
  eng::Text* videoAvailability() const { return videoLine_.get(); }
  eng::Text* wallAvailability() const { return wallLine_.get(); }
  eng::Text* wallAwards() const { return wallAwards_.get(); }

 private:
  struct Offer {
    std::shared_ptr<eng::Button> button;
    std::shared_ptr<eng::Text> awards, availability;
  };
  Offer addOffer(float y, const char* picture, const char* label, const char* pitch, const char* awards,
                 const char* target);
  void refreshOffer(eng::Button& button, eng::Text& line, CooldownMark cooldown);

  std::shared_ptr<eng::Button> video_, wall_;
  std::shared_ptr<eng::Text> videoLine_, wallLine_, wallAwards_;
};

// Registers the screen under "virarivi.getzyncaps".
void registerGetZynCapsScene(eng::App& app);

}  // namespace lintrel
