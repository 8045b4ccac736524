#pragma once
#include <memory>

#include "engine/scene/scene.hpp"

namespace eng {
class App;
class Button;
class Text;
}  // namespace eng

namespace lintrel {

// The match-style chooser "virarivi.multiplayer.matchstyle": real-time or turn-based play. It was
// left unfinished and no screen leads to it; both of its choices go to the choose-profile screen.
class MatchStyleScene : public eng::Scene {
 public:
  using eng::Scene::Scene;
  static constexpr const char* kKey = "virarivi.multiplayer.matchstyle";
  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;

  eng::Text* nameText() const { return name_.get(); }
  eng::Text* levelText() const { return level_.get(); }

 private:
  void refreshProfile();

  std::shared_ptr<eng::Text> name_, level_;
  std::shared_ptr<eng::Button> badge_, realTime_, turnBased_;
};

void registerMatchStyleScene(eng::App& app);

}  // namespace lintrel
