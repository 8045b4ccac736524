#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/board_game.hpp"
#include "game/board/board_layout.hpp"
#include "support/test_app.hpp"

namespace boardtest {

using lintrel::BoardGame;
using lintrel::BoardObserver;
using lintrel::BoardSound;
using lintrel::ClockState;
using lintrel::FloatingNumber;
using lintrel::GridPiece;
using lintrel::SoundChannel;
using lintrel::StageState;
using lintrel::UnlockSwitchState;

// Keeps what a game reported, with the engine time of each report.
class RecordingObserver : public BoardObserver {
 public:
  explicit RecordingObserver(eng::App& app) : app_(&app) {}

  struct Timed {
    std::int64_t ms;
    std::string what;
  };
  std::vector<Timed> log;
  std::vector<BoardSound> sounds;
  std::vector<std::string> statuses;
  std::vector<FloatingNumber> floats;
  std::vector<ClockState> ticks;
  std::vector<UnlockSwitchState> switches;
  std::vector<StageState> stages;
  std::vector<std::string> counters;
  std::vector<std::int64_t> scores;
  int reimages = 0;
  int swaps = 0;
  int returnsHome = 0;
  int gameOvers = 0;

  std::int64_t timeOf(const std::string& what) const {
    for (auto& t : log)
      if (t.what == what) return t.ms;
    return -1;
  }
  bool heard(BoardSound s) const { return std::find(sounds.begin(), sounds.end(), s) != sounds.end(); }
  int heardCount(BoardSound s) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), s)); }

  void boardShown(const lintrel::Grid&) override { note("boardShown"); }
  void pieceReturnedHome(const GridPiece&) override { ++returnsHome, note("returnedHome"); }
  void piecesSwapped(const GridPiece&, const GridPiece&, const lintrel::Swap&) override { ++swaps; }
  void pieceReimaged(const GridPiece&, const lintrel::Reimage&) override { ++reimages; }
  void floatingNumber(const FloatingNumber& f) override { floats.push_back(f); }
  void scoreChanged(std::int64_t s) override { scores.push_back(s); }
  void statusText(const std::string& t) override { statuses.push_back(t), note("status " + t); }
  void soundPlayed(BoardSound s, SoundChannel) override { sounds.push_back(s), note(lintrel::boardSoundName(s)); }
  void bombArmed(int x, int y) override { note("bombArmed"); }
  void bombSwelling(int x, int y) override { note("bombSwelling"); }
  void bombBurst(int x, int y) override { note("bombBurst"); }
  void dropStarted() override { note("dropStarted"); }
  void unlockSwitchChanged(UnlockSwitchState s) override {
    switches.push_back(s), note(std::string("switch ") + lintrel::unlockSwitchStateName(s));
  }
  void clockTicked(const ClockState& c) override { ticks.push_back(c); }
  void clockStopped() override { note("clockStopped"); }
  void stageChanged(StageState s) override { stages.push_back(s), note(lintrel::stageStateName(s)); }
  void timeUp() override { note("timeUp"); }
  void bonusStageAnnounced(int) override { note("bonusStageAnnounced"); }
  void bonusDropCounter(const std::string& t) override { counters.push_back(t); }
  void bonusDropCounterHidden() override { note("counterHidden"); }
  void gameOver(std::int64_t) override { ++gameOvers, note("gameOver"); }

 private:
  void note(const std::string& what) { log.push_back({app_->clock().nowMs(), what}); }
  eng::App* app_;
};

inline eng::AppConfig boardConfig(const testing_support::TempDir& dir) {
  eng::AppConfig c = testing_support::testConfig(dir);
  c.audio = false;
  return c;
}

// An App with no back end, a game on it and a recorder of what the game reports.
class BoardTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  eng::App app{boardConfig(dir)};
  RecordingObserver seen{app};
  std::unique_ptr<BoardGame> game;

  // A game of the mode on the given board, started as the countdown's end starts it.
  BoardGame& play(const std::vector<std::string>& rows, lintrel::PlayMode mode = lintrel::classicPlayMode(),
                  double seed = 7) {
    game = std::make_unique<BoardGame>(app, std::move(mode), &seen, seed);
    EXPECT_TRUE(game->loadLayout(rows));
    game->start();
    return *game;
  }

  std::vector<std::string> board() const { return lintrel::layoutRows(game->grid()); }
  const lintrel::Kind& kind(int x, int y) const { return game->grid().kindAt(x, y); }

  // Drags the piece of a cell and lets go at an offset from the cell's centre.
  void swipe(int x, int y, double dx, double dy) {
    const GridPiece* p = game->grid().at(x, y);
    lintrel::ImageId image = p->image;
    lintrel::BoardPoint home = p->home();
    game->touchBegan(image, home);
    game->touchMoved(image, {home.x + dx / 2, home.y + dy / 2});
    game->touchEnded(image, {home.x + dx, home.y + dy});
  }

  // The engine runs in frames of 1/30 s, so a step due at t fires at the first frame at or after t.
  // Steps to the last frame before t.
  void runUntilBefore(std::int64_t t) {
    while ((app.clock().frame() + 1) * 1000 / eng::FrameClock::kFramesPerSecond < t) app.step();
  }
  // Steps to the first frame at or after t.
  void runUntil(std::int64_t t) {
    while (app.clock().nowMs() < t) app.step();
  }

  // Steps the clock until the game's clock has fired its n-th tick.
  void runToTick(int n) {
    while (game->clock().tick < n && !game->finished()) app.step();
  }
};

// Boards without a line anywhere, to build cases on: every kind differs from its neighbours'.
inline const std::vector<std::string> kQuietBoard = {
    "5 6 7 8 9",
    "10 11 12 13 14",
    "6 7 8 9 5",
    "11 12 13 14 10",
    "7 8 9 5 6",
};

}  // namespace boardtest
