#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/libraries/match_service/match_record.hpp"
#include "game/libraries/match_service/match_start.hpp"
#include "game/libraries/virariviprofile/profile_record.hpp"

#include "engine/core/owner.hpp"
#include "engine/core/timers.hpp"

namespace eng {
class App;
class Button;
class Group;
class Text;
}  // namespace eng

namespace lintrel {

// The Match Found panel: the opponent against the player in the game-type scene from Join Game to
// the start. The room owner starts the match 3 s after the other side has accepted; the other side
// waits for that start, at most `waitLimitMs`, then gives up as if the owner had left.
class MatchFound {
 public:
  explicit MatchFound(eng::App& app);
  ~MatchFound();

  static constexpr std::int64_t startDelayMs = 3000;
  static constexpr std::int64_t waitLimitMs = 30000;

  // Slots the game-type scene publishes for the panels that stand in it.
  std::function<void()> matchFoundCleanup, matchFoundUncleanup;
  std::weak_ptr<eng::Text> qdwHeadingLevelText;
  std::weak_ptr<eng::Group> sceneGroup;
  // Run when the owner has not started the match within the wait limit.
  std::function<void()> onWaitExpired;

  // Builds the panel for the match of this moment; onComplete runs when the match starts.
  std::shared_ptr<eng::Group> showMatchFound(std::function<void()> onComplete);
  // Removes the panel and drops a start or a wait it had scheduled.
  void removeDetail();

  eng::Group* group() const { return foundGroup_.get(); }
  eng::Button* turnButton() const { return turnButton_.get(); }
  bool startScheduled() const;

 private:
  void opponentAccepted();
  void started(const MatchStart& start);

  eng::App& app_;
  eng::Owner owner_;  // the panel shown
  eng::Owner life_;   // the module
  std::shared_ptr<eng::Group> foundGroup_;
  std::shared_ptr<eng::Button> turnButton_;
  std::function<void()> onComplete_;
  eng::TimerId startTimer_ = 0, waitTimer_ = 0;
};

// The view both Match Found screens show for the match record: the title, the match line, the
// opponent's card against the player's, "VS", and the start box, which it returns (untouchable,
// "Working..." on the room's owner, "Waiting..." on the other side).
std::shared_ptr<eng::Button> addMatchFoundView(eng::App& app, eng::Group& group, const MatchRecord& details,
                                               const ProfileRecord& me);

// Builds one player card (badge labelled with the name, the level and rating lines) centred at x.
void addPlayerCard(eng::App& app, eng::Group& group, float x, float y, const std::string& badge,
                   const std::string& name, long long level, long long rating);

}  // namespace lintrel
