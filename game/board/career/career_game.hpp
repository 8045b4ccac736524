#pragma once
#include <functional>
#include <memory>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/widget/button.hpp"
#include "game/board/career/career_end_panel.hpp"
#include "game/board/anim_timings.hpp"
#include "game/board/board_game.hpp"
#include "game/board/powerup_circles.hpp"
#include "game/board/scene_extra.hpp"
#include "game/libraries/virariviprofile/profile_record.hpp"

namespace lintrel {

// The next-game bonuses bought for this game (double experience only shows: the booking doubles it).
struct CareerBonuses {
  bool constantPower = false, speedRun = false, shuffle = false, doubleExperience = false;
};

// The figures of a finished game in its record: the final score split into the score at time-up
// (when the record has none yet) and the Bonus Stage's part, the moves, the clears by size, the
// bonus ticks and the power-ups fired.
void writeGameFigures(nlohmann::json& record, std::int64_t finalScore, const BoardGame::PlayCounts& counts,
                      int powerupsFired);

// One solo career game on the board scene: the game record, Smart Assist with its switch and swap
// marks, the level bar, the booking of the finished game to the profile and its end panel, and the
// way out to the summary or the intermission. Made afresh for every game, so nothing of it reaches
// the next one.
class CareerGame : public SceneExtra {
 public:
  CareerGame(ProfileRecord profile, int levelPercent, CareerBonuses bonuses = {});
  ~CareerGame() override;

  void built(PlayScene& scene) override;
  bool holdsStart(PlayScene& scene, const std::function<void()>& begin) override;
  void pieceLifted(PlayScene& scene, const GridPiece& piece) override;
  void pieceLetGo(PlayScene& scene) override;
  void clockStarted(PlayScene& scene) override;
  void boardRefilled(PlayScene& scene, const std::vector<PieceRef>& refilled) override;
  void pieceReimaged(PlayScene& scene, const GridPiece& piece, const Reimage& r) override;
  void timeUp(PlayScene& scene) override;
  void pauseChanged(PlayScene& scene, bool paused) override;
  bool gameOver(PlayScene& scene, std::int64_t finalScore) override;

  // Flips Smart Assist, saves it, and prices the next clears by it.
  void toggleSmartAssist();
  // A Zyn-cap piece cleared in this game; the caps are credited at its end.
  void collectZynCap() { ++zyncapsCollected_; }

  bool smartAssist() const { return smartAssist_; }
  bool booked() const { return booked_; }
  long long zyncapsCollected() const { return zyncapsCollected_; }
  int powerupsFired() const { return powerupsFired_; }
  const nlohmann::json& record() const { return record_; }
  eng::Button* smartAssistSwitch() const { return switch_.get(); }
  CareerEndPanel* endPanel() const { return panel_.get(); }

 private:
  // The start: the Controls Intro once per installation, else the Smart Assist reminder every third
  // game (career_start.cpp).
  void setHelperTargets();
  void runControlsIntro();
  void skipControlsIntro();
  void runReminder();
  void begin();
  // Special circles (career_specials.cpp).
  void collectCap(const GridPiece& piece);
  void shuffle();
  void addLevelBar();
  void addBonusIcons();
  void firstCareerGameEnded();
  void book(std::int64_t finalScore);
  void showEndPanel();
  void exitGame();

  PlayScene* scene_ = nullptr;
  ProfileRecord profile_;
  std::string name_;
  int levelAtStart_ = 1;
  int levelPercent_ = 100;  // the level's point factor in hundredths
  bool smartAssist_ = true;
  nlohmann::json record_;
  long long zyncapsCollected_ = 0;
  int zyncapChance_ = 0;        // per cent of refills that place a Zyn-cap piece
  int powerupChance_ = 0;       // per cent of refills that place a power-up piece
  bool forcedPowerup_ = true;   // the first refill of every game places one
  CareerBonuses bonuses_;
  // The power-up circles; the fast board of a speed-up has the Unlock Switch resting 100 ms, and no
  // new power-up comes while it runs.
  PowerupCircles circles_{{.speedup = {.sound = true, .rest = 100}, .noneWhileSpeedup = true}};
  eng::TimerId shuffleTimer_ = 0;
  bool forcedZyncap_ = false;   // the first refill of the player's first career game places one
  int powerupsFired_ = 0;
  bool booked_ = false;
  std::shared_ptr<eng::Button> switch_;
  std::shared_ptr<eng::DisplayObject> reminderTarget_;  // the switch's invisible twin
  eng::GroupPtr intro_;
  std::vector<eng::TimerId> introTimers_;
  std::function<void()> begin_;
  std::unique_ptr<CareerEndPanel> panel_;
};

}  // namespace lintrel
