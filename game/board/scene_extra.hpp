#pragma once
// What a mode brings to its board scene beyond the HUD, the pause menu and the challenge summary:
// its own items on the screen, per-game bookkeeping, and an ending of its own. Each scene (one game)
// makes its own from the mode's makers and drops them with itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/board/board_observer.hpp"

namespace lintrel {

class PlayScene;

class SceneExtra {
 public:
  virtual ~SceneExtra() = default;
  // The HUD stands and the game exists: the extra adds its own items.
  virtual void built(PlayScene& scene) {}
  // Before the countdown: true holds the start of the game (an intro runs first) until the extra
  // calls begin, which starts it once, however often it is called.
  virtual bool holdsStart(PlayScene& scene, const std::function<void()>& begin) { return false; }
  virtual void entered(PlayScene& scene) {}
  // A finger took a piece, and let it go again (released, cancelled or sent home).
  virtual void pieceLifted(PlayScene& scene, const GridPiece& piece) {}
  virtual void pieceLetGo(PlayScene& scene) {}
  virtual void clockStarted(PlayScene& scene) {}
  virtual void boardRefilled(PlayScene& scene, const std::vector<PieceRef>& refilled) {}
  virtual void pieceReimaged(PlayScene& scene, const GridPiece& piece, const Reimage& r) {}
  virtual void timeUp(PlayScene& scene) {}
  // The pause menu opened (true) or closed (false) over a started game.
  virtual void pauseChanged(PlayScene& scene, bool paused) {}
  // The game is over with its final score. True: the extra shows the ending itself, in place of the
  // challenge summary.
  virtual bool gameOver(PlayScene& scene, std::int64_t finalScore) { return false; }
  // The player leaves an unfinished game through the pause menu's New Game or Main Menu.
  virtual void leavingThroughPauseMenu(PlayScene& scene) {}
  // The scene is being left, whichever way.
  virtual void exiting(PlayScene& scene) {}
};

using SceneExtraMaker = std::function<std::unique_ptr<SceneExtra>()>;

struct SceneExtrasPart {
  std::vector<SceneExtraMaker> makers;
};

}  // namespace lintrel
