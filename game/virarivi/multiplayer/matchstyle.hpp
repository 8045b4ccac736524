#pragma once
#include <memory>

#include "engine/scene/scene.hpp"
#include "game/libraries/virariviui/career_header.hpp"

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

  eng::Text* nameText() const { return header_.name.get(); }
  eng::Text* levelText() const { return header_.heading.get(); }

 private:
  void refreshProfile();

  CareerHeader header_;
  std::shared_ptr<eng::Button> realTime_, turnBased_;
};

void registerMatchStyleScene(eng::App& app);

}  // namespace lintrel
