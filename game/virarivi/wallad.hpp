#pragma once
#include "engine/core/timers.hpp"
#include "engine/scene/scene.hpp"

namespace eng {
class App;
struct AdEvent;
}  // namespace eng

namespace lintrel {

// "virarivi.wallad": the wall of offers. Three seconds after entry the ad network's wall shows;
// each offer followed pays 2 Zyn caps, and so does closing the wall, and each payment closes the
// wall offer for half an hour. Only the wall this screen asked for pays.
class WallAdScene : public eng::Scene {
 public:
  static constexpr std::int64_t S_showDelayMs = 3000;
  static constexpr long long S_capsPerEvent = 2;

  using eng::Scene::Scene;
  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

 private:
  void onAdEvent(const eng::AdEvent& event);
  void pay();

  int listener_ = 0;
  bool asked_ = false;  // this visit asked the network for its wall
  bool up_ = false;     // and the network reported it shown
};

// Registers the screen under "virarivi.wallad".
void registerWallAdScene(eng::App& app);

}  // namespace lintrel
