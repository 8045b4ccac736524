#pragma once
#include <memory>

#include "engine/scene/scene.hpp"

namespace eng {
class App;
class Button;
}  // namespace eng

namespace lintrel {

// The older tutorial-end screen "introover": replay the animated tutorial or go on to create a
// career profile. Only a news item of action "scene" leads here.
class IntroOverScene : public eng::Scene {
 public:
  static constexpr const char* S_introOverPrompt = "Continue on to create a player profile and level up.";

  using eng::Scene::Scene;

  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  eng::Button* replayButton() const { return replay_.get(); }
  eng::Button* newProfileButton() const { return newProfile_.get(); }

 private:
  std::shared_ptr<eng::Button> replay_, newProfile_;
};

// Registers the screen under "introover".
void registerIntroOverScene(eng::App& app);

}  // namespace lintrel
