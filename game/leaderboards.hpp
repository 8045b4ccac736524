#pragma once
#include <memory>

#include "engine/scene/scene.hpp"

namespace eng {
class App;
class Button;
}  // namespace eng

namespace lintrel {

// The older leaderboards screen "leaderboards": "World Rankings" opens the game network's own
// leaderboards, "Quick Play" the local high-score screen. Every visit asks for a login and waits for
// no answer.
class LeaderboardsScene : public eng::Scene {
 public:
  using eng::Scene::Scene;
  void create(const eng::SceneParams& params) override;
  void didEnter(const eng::SceneParams& params) override;

  // "World Rankings": the network's leaderboard window, opened at whichever board it chooses.
  void chooseLeaders();

  eng::Button* headerButton() const { return header_.get(); }
  eng::Button* worldRankingsButton() const { return worldRankings_.get(); }
  eng::Button* quickPlayButton() const { return quickPlay_.get(); }

 private:
  std::shared_ptr<eng::Button> header_, worldRankings_, quickPlay_;
};

void registerLeaderboardsScene(eng::App& app);

}  // namespace lintrel
