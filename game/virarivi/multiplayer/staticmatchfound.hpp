#pragma once
#include <memory>

#include "engine/core/timers.hpp"
#include "engine/scene/scene.hpp"
#include "game/libraries/virariviui/career_header.hpp"

namespace eng {
class App;
class Button;
}  // namespace eng

namespace lintrel {

// "virarivi.multiplayer.staticmatchfound": the Match Found screen of a match joined by invite code,
// from Join Game until the host starts it. The room's owner starts it 3 s after the other side has
// accepted; the other side waits for that start, at most the Match Found panel's wait limit.
// Leaving the screen before the start leaves the match. Built anew on every visit.
class StaticMatchFoundScene : public eng::Scene {
 public:
  explicit StaticMatchFoundScene(eng::App& app);
  static constexpr const char* kKey = "virarivi.multiplayer.staticmatchfound";
  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void didEnter(const eng::SceneParams& params) override;
  void willExit() override;
  void didExit() override;

  eng::Button* turnButton() const { return turnButton_.get(); }
  bool startScheduled() const { return startTimer_ != 0; }

 private:
  void opponentAccepted();
  void cancelStart();

  CareerHeader header_;
  std::shared_ptr<eng::Group> content_;
  std::shared_ptr<eng::Button> turnButton_;
  eng::TimerId startTimer_ = 0, waitTimer_ = 0;
  eng::Owner start_;  // the start's wait and its timers, until the start or the exit
};

void registerStaticMatchFoundScene(eng::App& app);

}  // namespace lintrel
