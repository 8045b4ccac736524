#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/scene/scene.hpp"
#include "game/board/board_game.hpp"
#include "game/board/board_observer.hpp"
#include "game/board/play_countdown.hpp"
#include "game/board/play_hud.hpp"
#include "game/board/play_mode.hpp"
#include "game/board/play_pause_menu.hpp"
#include "game/board/play_pieces.hpp"
#include "game/board/play_stage_texts.hpp"
#include "game/board/play_summary.hpp"
#include "game/libraries/scores/score_record.hpp"

namespace lintrel {

// The board scene: one game of one mode, as the player meets it, from the countdown through play,
// the pause menu, time-up and the Bonus Stage to the summary and the way out. It reads only the
// mode's PlayMode, so every board mode is this scene with its own settings:
//   registerBoardScene(app, expertPlayMode());
// It is rebuilt for every game; every way out of it ends its game.
class PlayScene : public eng::Scene, public BoardObserver {
 public:
  PlayScene(eng::App& app, PlayMode mode);
  ~PlayScene() override;

  void create(const eng::SceneParams& params) override;
  // What the board was opened with (a match board: its match's start).
  const eng::SceneParams& params() const { return params_; }
  void didEnter(const eng::SceneParams& params) override;
  void willExit() override;
  void destroy() override;

  // --- The scene's steps
  // The countdown and the deal, once per game.
  void beginGame();
  void startCountdown();
  // Pauses a running game; a game that is paused already stays paused.
  void pauseGame();
  void onPauseResume();
  void restartGame();
  // The solo-play quit: the game ends at once, unsaved and uncounted, and the scene is rebuilt on
  // its next visit.
  void quitSoloGame();
  // The way out: to the mode page, or every second time to the intermission.
  void exitGame();
  // The pause menu's "Finish" of a board without a clock: resumes, then ends the game.
  void finishGame();
  // Leaves for target with params (the menu when the build has no such screen); the game ends
  // unbooked unless its ending booked it, and the board is purged.
  void leaveFor(const std::string& target, const eng::SceneParams& params = {});
  // Enters a final score into the mode's top-ten list and saves the list when it took the score.
  bool enterTopTen(std::int64_t finalScore);

  // --- State
  const PlayMode& mode() const { return mode_; }
  BoardGame& game() { return *game_; }
  bool gamePaused() const { return gamePaused_; }
  bool leaving() const { return leaving_; }
  // The mode's top-ten list as this game holds it, lowest first.
  const ScoreList& topTen() const { return topTen_; }
  PlayHud& hud() { return hud_; }
  PlayPieces& pieces() { return *pieces_; }
  PlayCountdown& countdown() { return countdown_; }
  PlayPauseMenu& pauseMenu() { return pauseMenu_; }
  PlayStageTexts& stageTexts() { return stageTexts_; }
  PlaySummary& summary() { return summary_; }
  const std::vector<std::unique_ptr<SceneExtra>>& extras() const { return extras_; }

  // --- What the game reports
  void boardDealt(const Grid& grid) override;
  void boardShown(const Grid& grid) override;
  void allPiecesHidden() override;
  void boardFading(int delayMs, int fadeMs) override;
  void boardFadeEnded() override;
  void pieceLifted(const GridPiece& piece) override;
  void pieceDragged(const GridPiece& piece, BoardPoint at) override;
  void pieceReleased(const GridPiece& piece) override;
  void pieceReturnedHome(const GridPiece& piece) override;
  void piecesSwapped(const GridPiece& moved, const GridPiece& target, const Swap& swap) override;
  void pieceReimaged(const GridPiece& piece, const Reimage& r) override;
  void boardRefilled(const std::vector<PieceRef>& refilled) override;
  void floatingNumber(const FloatingNumber& f) override;
  void scoreChanged(std::int64_t score) override;
  void statusText(const std::string& text) override;
  void soundPlayed(BoardSound sound, SoundChannel channel) override;
  void bombArmed(int x, int y) override;
  void bombSwelling(int x, int y) override;
  void bombBurst(int x, int y) override;
  void dropStarted() override;
  void unlockSwitchChanged(UnlockSwitchState state) override;
  void pauseButtonEnabled(bool enabled) override;
  void clockStarted(const ClockState& clock) override;
  void clockTicked(const ClockState& clock) override;
  void clockStopped() override;
  void boardMusicStopped() override;
  void prioritySoundCut() override;
  void timeUp() override;
  void bonusStageAnnounced(int drops) override;
  void bonusDropCounter(const std::string& text) override;
  void bonusDropCounterToFront() override;
  void bonusDropCounterHidden() override;
  void gameOver(std::int64_t finalScore) override;

 private:
  void startPlay();
  void endThisGame();
  void stopForLeaving();
  void showSummary(std::int64_t finalScore);
  void shareScore();
  void installSoloHooks();
  void hideAds();
  void stopMusic();
  PauseMenuActions pauseMenuActions();

  PlayMode mode_;
  eng::SceneParams params_ = eng::SceneParams::object();
  PlayHud hud_;
  PlayCountdown countdown_;
  PlayPauseMenu pauseMenu_;
  PlayStageTexts stageTexts_;
  PlaySummary summary_;
  ScoreList topTen_;
  bool gamePaused_ = false;
  bool gameEnded_ = false;
  bool leaving_ = false;  // a scene change is asked for; the buttons do nothing more
  bool begun_ = false;
  bool beginOnResume_ = false;
  bool musicOn_ = false;
  eng::TransitionId boardFade_ = 0;
  std::unique_ptr<PlayPieces> pieces_;
  std::vector<std::unique_ptr<SceneExtra>> extras_;  // this game's own, from the mode's makers
  std::unique_ptr<BoardGame> game_;  // last: it goes first, before what it reports to
};

// Registers the board scene of a mode under the mode's scene key.
void registerBoardScene(eng::App& app, PlayMode mode);
// The same for a mode made afresh for every game (from the current profile, say).
void registerBoardScene(eng::App& app, const std::string& key, std::function<PlayMode(eng::App&)> makeMode);

}  // namespace lintrel
