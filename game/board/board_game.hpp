#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/core/random.hpp"
#include "game/board/board_hooks.hpp"
#include "game/board/board_observer.hpp"
#include "game/board/grid.hpp"
#include "game/board/play_mode.hpp"
#include "game/board/stage_state.hpp"

namespace lintrel {

// One game of one mode on one board, without drawing: the deal, moves, clears, bombs, the Unlock
// Switch, the clock and the Bonus Stage. Everything it schedules runs on the App's timers under one
// owner of its own, so ending the game (end(), or destroying it) drops all of it at once.
//
// The scene drives it: populateGrid() when it is created, start() at the end of its countdown, the
// touch calls for the pieces' images, pressUnlock(), pause() and resume(), end() on restart, quit or
// exit. It draws what the observer hears.
class BoardGame {
 public:
  // The board's generator is seeded with seed when given, else from the device clock in seconds.
  BoardGame(eng::App& app, PlayMode mode, BoardObserver* observer = nullptr, std::optional<double> seed = {});
  ~BoardGame();
  BoardGame(const BoardGame&) = delete;
  BoardGame& operator=(const BoardGame&) = delete;

  void setObserver(BoardObserver* observer);

  // What a game counts of the player's play: the releases that were judged as moves, the scoring
  // clears by their tier's multiplier, and the bonus ticks the clears gained.
  struct PlayCounts {
    int moves = 0;
    std::map<int, int> clearsByMultiplier;
    int bonusTicksGained = 0;
  };

  // --- What the scene calls
  void populateGrid();
  // The generator starts afresh from seed; called right before a deal, one seed deals one board.
  void seedDeal(double seed);
  // The board fades out after delayMs over fadeMs; then a new board is dealt and shown at once. The
  // old board stays in play until then.
  void redealAfterFade(int delayMs, int fadeMs);
  // A given board in place of the deal: rows of kind texts from row 0, "." for an emptied cell.
  // False (and nothing changes) when the rows do not fit the board.
  bool loadLayout(const std::vector<std::string>& rows);
  // The end of the countdown: the pieces are shown, the Unlock Switch and Pause are enabled, the
  // clock starts.
  void start();
  // Touches on a piece's image; true when the board took the event. Only the piece a touch began on
  // takes its later phases. drawnAt: where the image stands now, when not on its home (mid-glide).
  bool touchBegan(ImageId image, BoardPoint at, std::optional<BoardPoint> drawnAt = {});
  bool touchMoved(ImageId image, BoardPoint at);
  bool touchEnded(ImageId image, BoardPoint at);
  bool touchCancelled(ImageId image);
  void pressUnlock();
  // An event on its way to the board: the Unlock Switch is off (the look of its cut) until it is let
  // go, or until a rest that runs ends. Let go, it is on again while the clock allows it.
  void holdUnlockSwitch();
  void releaseUnlockSwitch();
  // The Unlock Switch was pressed and its rest, or its drop, has not ended yet.
  bool dropInProgress() const { return restTimer_ != 0 || dropsInProgress_ > 0; }
  // Pausing holds only the clock; the board's delayed steps run on and finish.
  void pause();
  void resume();
  // Restart, quit or exit: the clock and every pending step of this game are dropped, and nothing
  // of this game acts again. Idempotent.
  void end();
  // What this game hands its parts (power-up effects, board events, the glue refill) to act on it.
  BoardHooks& hooks() { return hooks_; }

  // --- State
  eng::App& app() { return app_; }
  const PlayMode& mode() const { return mode_; }
  Grid& grid() { return grid_; }
  const Grid& grid() const { return grid_; }
  eng::Random& random() { return random_; }
  eng::Owner owner() const { return owner_; }
  StageState stageState() const { return stage_; }
  std::int64_t score() const { return score_; }
  std::int64_t curentDropScore() const { return curentDropScore_; }
  std::int64_t emptyCellBonus() const { return emptyCellBonus_; }
  const PlayCounts& counts() const { return counts_; }
  // The points of a circle of a player's clear: the mode's, until a rule of the game changes them.
  int pointsPerPiece() const { return pointsPerPiece_; }
  void setPointsPerPiece(int points) { pointsPerPiece_ = points; }
  int bonusTicksPending() const { return bonusTicksPending_; }
  int bonusTicksTotal() const { return bonusTicksTotal_; }
  bool lowTimeWarned() const { return lowTimeWarned_; }
  int bonusDropsLeft() const { return bonusDropsLeft_; }
  int bonusDropPieces() const { return bonusDropPieces_; }
  const AnimTimings& timings() const { return timings_; }
  void setTimings(const AnimTimings& t) { timings_ = t; }
  int dropRest() const { return dropRest_; }
  void setDropRest(int ms) { dropRest_ = ms; }
  UnlockSwitchState unlockSwitch() const { return switch_; }
  bool unlockEnabled() const { return switch_ == UnlockSwitchState::ready; }
  const ClockState& clock() const { return clock_; }
  int dropsInProgress() const { return dropsInProgress_; }
  bool started() const { return started_; }
  bool paused() const { return paused_; }
  bool dragging() const { return dragging_; }
  bool finished() const { return finished_; }  // the summary has been reached
  bool ended() const { return ended_; }
  // This game's extra of type T; null when the mode has none.
  template <class T>
  T* extraOf() const {
    for (const auto& extra : extras_)
      if (auto* t = dynamic_cast<T*>(extra.get())) return t;
    return nullptr;
  }
  // The piece an image shows; null for an image that belongs to no piece.
  GridPiece* pieceByImage(ImageId image) const;
  std::size_t imagesKnown() const { return pieceByImage_.size(); }
  ImageId imageAt(int x, int y) const;

  // --- The engine's steps, by name; the modes' rules and the board helpers call them too
  PieceRef getRandomPiece(int x, int y);
  Kind checkPieceType(const Kind& kind, int x, int y, bool useFixList);
  void cleanGrid(bool useFixList);
  void hideNewGrid();
  void showGrid();
  void hideCurrentGrid();
  void checkSwipeDirection(GridPiece& piece);
  void movePieceTo(GridPiece& piece, int x, int y, bool force, bool animate);
  void returnPieceToOriginalCoords(GridPiece& piece);
  // A penalty pass (a board re-dealt under the player) costs the points of what it clears.
  int clearAfterMoves(bool byDrop, bool penalty = false);
  // anim "none" and "anomaly" stay as given (a special circle emptied with "anomaly" does not fire);
  // any other becomes "alphaHide".
  void removePieceAt(int x, int y, bool byDrop = false, bool spin = false, const std::string& anim = "alphaHide",
                     std::optional<BoardPoint> flyTo = {});
  // A circle a power-up takes: its points, floating from its cell.
  void powerupScore(int x, int y);
  void setNewImageForPiece(GridPiece* piece, const std::string& imagePath, const Kind& kind, const std::string& anim,
                           bool spin = false, std::optional<BoardPoint> flyTo = {});
  void updateStatusText(const std::string& text);
  void newBombPiece(int x, int y);
  // Adds a signed amount to the score, which never falls below 0.
  void addToScore(std::int64_t points);
  void dropGrid();
  void showAfterDelay();
  void populateAfterClear(bool unused = false);
  void clearAfterDelay();
  void removeDropButton();
  void enableAfterDropDelay();
  std::string printGrid() const;
  void startTimer();
  void endGame();
  void executeBonusStage();
  void executeGravityBonus();

 private:
  eng::TimerId after(std::int64_t ms, std::function<void()> fn);
  void sound(BoardSound s, SoundChannel c) { observer_->soundPlayed(s, c); }
  void setStage(StageState s);
  void setSwitch(UnlockSwitchState s);
  bool switchMayComeBack() const;
  void clockTick(int n);
  void countBonusDrop(int n);
  // The Bonus Stage's own drop; on an auto-unlock board only its re-check counts the stage.
  void bonusStageDrop();
  void recheckAfterDrop(bool stageDrop);
  bool autoUnlocks() const { return mode_.drops.rule == DropRule::autoUnlock; }
  void finishGame();
  void burstBomb(int x, int y);
  void dropHeldPiece();
  GridPiece* heldPiece(ImageId image) const;
  std::string imageFor(const Kind& kind, const GridPiece& piece) const;
  ImageId newImageId() { return nextImage_++; }

  struct ImageEntry {
    PieceRef piece;
    bool takesTouches = true;
  };

  eng::App& app_;
  PlayMode mode_;
  BoardObserver nullObserver_;
  BoardObserver* observer_;
  eng::Random random_;
  eng::Owner owner_;
  Grid grid_;
  std::unordered_map<ImageId, ImageEntry> pieceByImage_;
  ImageId nextImage_ = 1;
  std::vector<std::unique_ptr<BoardExtra>> extras_;  // this game's own, made from the mode's makers

  StageState stage_ = StageState::notstarted;
  AnimTimings timings_;
  int dropRest_;
  std::int64_t score_ = 0;
  std::int64_t curentDropScore_ = 0;
  std::int64_t emptyCellBonus_ = 0;
  int pointsPerPiece_;
  PlayCounts counts_;

  // Moves
  PieceRef dragged_;
  bool dragging_ = false;
  BoardPoint touchStart_;
  BoardPoint release_;
  std::unordered_map<ImageId, BoardPoint> marks_;  // markX, markY of each image touched

  // Unlock Switch
  UnlockSwitchState switch_ = UnlockSwitchState::waiting;
  UnlockSwitchState switchBeforePause_ = UnlockSwitchState::waiting;
  eng::TimerId restTimer_ = 0;
  int dropsInProgress_ = 0;

  // Clock
  eng::TimerId gameTimer_ = 0;
  ClockState clock_;
  int bonusTicksPending_ = 0;
  int bonusTicksTotal_ = 0;
  bool lowTimeWarned_ = false;
  int bonusDropsLeft_ = 0;
  int bonusDropPieces_ = 0;
  bool stageDropping_ = false;  // the drop under way is the Bonus Stage's own
  bool stageRecheck_ = false;   // the clear pass under way is the re-check of a stage drop

  BoardHooks hooks_{*this};
  bool started_ = false;
  bool paused_ = false;
  bool finished_ = false;
  bool ended_ = false;
};

}  // namespace lintrel
