#pragma once
// The board's side of power-up circles, shared by every board that carries them: the picture of a
// circle with its power-up, the placement of a power-up on a refilled circle, and the speed-up,
// which a board runs itself (the other effects are the effects library's).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
class PlayScene;
struct Reimage;

// The mark of a Zyn-cap circle, carried where a power-up would be.
inline constexpr const char* kZyncapPowerup = "zyncap";

// "assets/game/piece_<kind>.png", or with a power-up (or Zyn cap) "assets/game/piece_<kind>_<powerup>.png".
std::string powerupPieceImage(std::string_view kind, std::string_view powerup);

// The cells whose circle carries a power-up or a Zyn cap.
int circlesCarryingPowerups(const Grid& grid);

// One entry drawn from a chance set of 100 whose first `percent` entries are 1.
bool drawChance(eng::Random& random, int percent);

// One of the refilled circles (a list that is not empty), each as likely.
const PieceRef& pickRefilled(eng::Random& random, const std::vector<PieceRef>& refilled);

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

// The power-up circles of one game, as every board that carries them plays them: the placement on a
// refilled circle and the firing of an emptied one, whose effects (the cutters, the fan, the
// speed-up's sprite) are drawn in the board's layer, so they go out of sight with the board under the
// pause menu. A board keeps one for each game and adds its own rules around it.
class PowerupCircles {
 public:
  struct Settings {
    PowerupSpeedup::Settings speedup;
    bool noneWhileSpeedup = false;  // a running speed-up also keeps new power-ups off the board
  };
  using Picker = std::function<std::string(eng::Random&)>;

  explicit PowerupCircles(Settings settings) : settings_(settings), speedup_(settings.speedup) {}

  // During play, with no special circle on the board (nor, where the board says so, a speed-up
  // running), a refill may place one.
  bool mayPlace(const BoardGame& game) const;
  // One of the refilled circles, picked at random, then takes the power-up that `pick` draws.
  void place(BoardGame& game, const std::vector<PieceRef>& refilled, const Picker& pick);
  // An emptied circle's power-up fires while the clock runs; one emptied after time-up, or stripped
  // by a re-roll ("anomaly"), leaves unfired. Zyn caps are the board's own. True when one fired.
  bool fireEmptied(PlayScene& scene, const GridPiece& piece, const Reimage& r);
  // A speed-up still running ends at time-up, so that the Bonus Stage keeps its own pace.
  void timeUp(BoardGame& game) { speedup_.stop(game); }
  void pauseChanged(eng::App& app, bool paused) { speedup_.pauseChanged(app, paused); }
  bool speedupRunning() const { return speedup_.running(); }

 private:
  Settings settings_;
  PowerupSpeedup speedup_;
};

}  // namespace lintrel
