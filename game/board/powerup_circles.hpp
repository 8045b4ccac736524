#pragma once
// The board's side of power-up circles, shared by every board that carries them: the picture of a
// circle with its power-up, the placement of a power-up on a refilled circle, and the speed-up,
// which a board runs itself (the other effects are the effects library's).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/timers.hpp"
#include "engine/display/display_object.hpp"
#include "game/board/anim_timings.hpp"
#include "game/board/grid.hpp"

namespace eng {
class App;
class Random;
}  // namespace eng

namespace lintrel {

class BoardGame;

// "assets/game/piece_<kind>.png", or with a power-up (or Zyn cap) "assets/game/piece_<kind>_<powerup>.png".
std::string powerupPieceImage(std::string_view kind, std::string_view powerup);

// The cells whose circle carries a power-up or a Zyn cap.
int circlesCarryingPowerups(const Grid& grid);

// One entry drawn from a chance set of 100 whose first `percent` entries are 1.
bool drawChance(eng::Random& random, int percent);

// The circle takes the power-up at once; its picture changes 1 ms later, once every decision of the
// refill is made, to whatever the circle then carries (nothing, when it was emptied or moved away).
void givePowerup(BoardGame& game, const PieceRef& piece, const std::string& powerup);

// The speed-up: the fast board (TurboTimings, and on a switch board a short rest) for 15 s of unpaused
// play, with its sprite near the bottom of the screen. A second one while it runs only starts the
// 15 s again, so the end always brings back the pace the board had before the first.
class PowerupSpeedup {
 public:
  static constexpr std::int64_t kRunMs = 15000;
  struct Settings {
    bool sound = true;         // powerupSpeedupSound on the priority channel
    std::optional<int> rest;   // the Unlock Switch's rest while it runs; unset: the rest stays
  };

  explicit PowerupSpeedup(Settings settings) : settings_(settings) {}

  void start(BoardGame& game, eng::Group& group);
  // Ends a running speed-up now (time is up: the Bonus Stage sets its own pace).
  void stop(BoardGame& game);
  // The pause menu holds the 15 s.
  void pauseChanged(eng::App& app, bool paused);
  bool running() const { return timer_ != 0; }

 private:
  void end(BoardGame& game);

  Settings settings_;
  eng::TimerId timer_ = 0;
  AnimTimings before_;
  int restBefore_ = 0;
  std::shared_ptr<eng::DisplayObject> sprite_;
};

}  // namespace lintrel
