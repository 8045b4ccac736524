#pragma once
#include <memory>
#include <vector>

#include "game/board/direction_rules.hpp"
#include "game/board/play_mode.hpp"
#include "game/board/powerup_circles.hpp"
#include "game/board/scene_extra.hpp"

namespace lintrel {

// Unlocked's steps for the four classic kinds: "1" east and west, "3" north and south, "2" on the
// diagonals, "4" everywhere.
const PieceTypeDirections& unlockedDirections();

// The auto-unlock board with the four classic kinds at the normal pace and the career's power-up
// circles: tiles under empty cells, cleared circles that grow and fade without turning, a silent
// countdown and pause menu, no fanfare, and no part in the quick-play count or in matches found
// while it runs. No page leads to it; it opens by its scene key "playunlocked".
PlayMode unlockedPlayMode();

// The power-up circles of one Unlocked game: a refill may give one refilled circle a scissors, fan or
// speed-up (66 in 100, and always at the game's first refill) while none stands on the board; an
// emptied one fires while the clock runs. Made afresh for every game.
class UnlockedPowerups : public SceneExtra {
 public:
  static constexpr int kChance = 66;

  void built(PlayScene& scene) override { scene_ = &scene; }
  void boardRefilled(PlayScene& scene, const std::vector<PieceRef>& refilled) override;
  void pieceReimaged(PlayScene& scene, const GridPiece& piece, const Reimage& r) override;
  void timeUp(PlayScene& scene) override;
  void pauseChanged(PlayScene& scene, bool paused) override;

  bool firstRefillPending() const { return firstRefillPending_; }
  bool speedupRunning() const { return circles_.speedupRunning(); }

 private:
  PlayScene* scene_ = nullptr;
  bool firstRefillPending_ = true;
  PowerupCircles circles_{{.speedup = {.sound = false}}};
};

}  // namespace lintrel
