#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/board/board_sounds.hpp"
#include "game/board/grid.hpp"
#include "game/board/stage_state.hpp"

namespace lintrel {

// The Unlock Switch's states; each has its look.
enum class UnlockSwitchState {
  waiting,  // disabled, alpha 1: until the countdown ends
  ready,    // enabled; fades to alpha 1 over 500 ms ("inExpo") when a rest ends
  resting,  // disabled, fades to alpha 0.4 over 500 ms ("outExpo")
  cut,      // disabled, alpha 0.15 at once: the end of the clock is near
  paused,   // disabled, look kept
  over,     // disabled, look kept: time is up
};
const char* unlockSwitchStateName(UnlockSwitchState state);

// The animation of an emptied picture that only fades, at an even pace over showTime, without
// growing or turning (a circle a cell event takes).
inline constexpr const char* kFadeOnlyVanish = "alphaHidePoop";

// A cell's new picture. The new image stands where the old one stands now, above the others.
struct Reimage {
  ImageId oldImage = 0;
  ImageId newImage = 0;
  std::string path;
  Kind kind;
  std::string anim;      // "alphaShow": fade in over showTime; anything else shows at once
  bool spin = false;     // the emptied image turns by 720 degrees as it goes
  bool emptied = false;  // the old image grows to twice its size and fades over removeTime ("inQuad")
  std::string vanishPath;  // when emptied: a copy of this picture vanishes in the old image's place
  bool wasHeld = false;    // the piece was held: the finger lets go and the new image stands at home
  bool takesTouches = false;
  int removeTime = 0;
  int showTime = 0;
  std::string powerup;  // the power-up or Zyn cap of a special circle this re-imaging emptied
  // Emptied in play and not by "anomaly": a power-up it carried takes effect.
  bool powerupFires = false;
  std::optional<BoardPoint> flyTo;  // set: the emptied image flies there as it fades (a fan's blow)
};

// A player's swap, or one step of a drop.
struct Swap {
  bool animate = false;  // the moved image glides to its new home over moveTime ("inExpo"); else jumps
  int moveTime = 0;
};

// A number that floats off an emptied cell: 100 px up the screen while it fades, "inExpo".
struct FloatingNumber {
  BoardPoint at;
  int points = 0;
  int durationMs = 0;
};

// The clock as it stands after a tick.
struct ClockState {
  enum class Blink { none, toRed, toNormal };
  int tick = 0;   // n
  int count = 0;  // c: the tick with the bonus ticks it booked
  double frontBarWidth = 0;
  bool frontBarGreen = false;  // this tick booked bonus time
  bool backgroundRed = false;
  Blink blink = Blink::none;  // what this tick changed of the low-time blink (icon to 1, or to 0.3)
  int bonusTicksTotal = 0;
};

// What a board game reports, for its scene to draw. Every call comes after the model changed.
class BoardObserver {
 public:
  virtual ~BoardObserver() = default;

  // The deal made a hidden image for every cell (pieces carry their image numbers and paths).
  virtual void boardDealt(const Grid&) {}
  // Every image to its home and shown; the pieces take touches from now on.
  virtual void boardShown(const Grid&) {}
  virtual void allPiecesHidden() {}
  // The whole board fades to transparent after delayMs over fadeMs; then its pictures and the
  // empty-cell tiles go and the board is back at full opacity for the next deal.
  virtual void boardFading(int delayMs, int fadeMs) {}
  virtual void boardFadeEnded() {}

  virtual void pieceLifted(const GridPiece&) {}               // to the front, alpha 0.7
  virtual void pieceDragged(const GridPiece&, BoardPoint) {}  // the image follows the finger
  virtual void pieceReleased(const GridPiece&) {}             // alpha 1
  virtual void pieceReturnedHome(const GridPiece&) {}
  // Both pieces have their new homes; the moved one may glide there.
  virtual void piecesSwapped(const GridPiece& moved, const GridPiece& target, const Swap&) {}
  virtual void pieceReimaged(const GridPiece&, const Reimage&) {}
  // The end of a refill, with the pieces it gave new kinds.
  virtual void boardRefilled(const std::vector<PieceRef>&) {}

  virtual void floatingNumber(const FloatingNumber&) {}
  virtual void scoreChanged(std::int64_t score) {}  // with thousands commas, faded in over 500 ms
  virtual void statusText(const std::string&) {}
  virtual void soundPlayed(BoardSound, SoundChannel) {}

  virtual void bombArmed(int x, int y) {}     // the cell's image to the front
  virtual void bombSwelling(int x, int y) {}  // the cell's image to twice its size, fading, 200 ms "outExpo"
  virtual void bombBurst(int x, int y) {}     // the cell's image to the front, just before it empties

  virtual void dropStarted() {}  // the empty-cell tiles go
  virtual void unlockSwitchChanged(UnlockSwitchState) {}
  virtual void pauseButtonEnabled(bool) {}

  virtual void clockStarted(const ClockState&) {}
  virtual void clockTicked(const ClockState&) {}
  virtual void clockStopped() {}  // the front bar goes
  virtual void boardMusicStopped() {}
  virtual void prioritySoundCut() {}  // whatever plays on the priority channel stops

  virtual void stageChanged(StageState) {}
  virtual void timeUp() {}                                   // the overlay; kTimesUpText fades over 2200 ms
  virtual void bonusStageAnnounced(int drops) {}             // kBonusStageText; the counter shows drops
  virtual void bonusDropCounter(const std::string& text) {}  // the drops left, or "X"
  virtual void bonusDropCounterToFront() {}
  virtual void bonusDropCounterHidden() {}
  // The Bonus Stage is over: the overlay and stage text fade over 1000 ms, and the summary follows.
  virtual void gameOver(std::int64_t finalScore) {}
};

}  // namespace lintrel
