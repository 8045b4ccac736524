// The boards built on Colorless by their rules alone: what each mode changes of Classic, and 10,000
// deals and refills that show only the mode's kinds, in the mode's pictures.
#include <filesystem>
#include <set>

#include "game/board/board_test_support.hpp"
#include "game/board/modes/colorless.hpp"
#include "game/board/modes/endless.hpp"
#include "game/board/modes/speedrun.hpp"

namespace boardtest {
namespace {

namespace fs = std::filesystem;
using lintrel::Kind;
using lintrel::PlayMode;

struct ModeRules {
  const char* name;
  PlayMode mode;
  const char* sceneKey;
  const char* title;
  const char* ruleLine;
  const char* scoreKey;
  const char* shareKey;
  const char* analyticsEvent;
  int rest;
  const char* tone;  // the circles' pictures: "_bw" for black and white, "" for colour
};

std::vector<ModeRules> modes() {
  return {
      {"Colorless", lintrel::colorlessPlayMode(), "playcolorless", "Challenge Mode: Colorless",
       "Same rules as Career mode.", "scorescolorless", "colorless", "Quick Play Colorless", 3000, "_bw"},
      {"Speed Run", lintrel::speedRunPlayMode(), "playspeedrun", "Challenge Mode: Speed Run", "You have 30 seconds.",
       "scoresspeedrun", "speedrun", "Quick Play Speed Run", 1500, ""},
      {"Endless", lintrel::endlessPlayMode(), "playendless", "Challenge Mode: Endless",
       "Hit the Pause button to finish.", "scoresendless", "endless", "Quick Play Endless", 3000, ""},
  };
}

TEST(PowerupBoardRules, EachModeKeepsClassicsRulesWithItsOwnNamesRestAndPictures) {
  const PlayMode classic = lintrel::classicPlayMode();
  for (const ModeRules& r : modes()) {
    SCOPED_TRACE(r.name);
    const PlayMode& m = r.mode;
    EXPECT_EQ(m.sceneKey, r.sceneKey);
    EXPECT_EQ(m.title, r.title);
    EXPECT_EQ(m.ruleLine, r.ruleLine);
    EXPECT_EQ(m.scoreKey, r.scoreKey);
    EXPECT_EQ(m.shareKey, r.shareKey);
    EXPECT_EQ(m.analyticsEvent, r.analyticsEvent);
    EXPECT_EQ(m.drops.rest, r.rest);
    EXPECT_FALSE(m.drops.bombKind.has_value());
    EXPECT_FALSE(m.soloPlayHooks);
    EXPECT_TRUE(m.hasUnlockSwitch());
    EXPECT_EQ(m.deal.kinds, classic.deal.kinds);
    EXPECT_EQ(m.deal.fixKinds, classic.deal.fixKinds);
    EXPECT_EQ(m.clears.pointsPerPiece, 200);
    EXPECT_EQ(m.sceneExtras.makers.size(), 1u);  // the power-up pieces
    const std::string tone = r.tone;
    EXPECT_EQ(m.pictures.imageFor("2", ""), "assets/game/piece_2" + tone + ".png");
    EXPECT_EQ(m.pictures.imageFor("3", "fan"), "assets/game/piece_3" + tone + "_fan.png");
    // A circle whose power-up fired vanishes plain; one that did not keeps its power-up as it goes.
    EXPECT_EQ(m.pictures.vanishImageFor("1", ""), "assets/game/piece_1" + tone + ".png");
    EXPECT_EQ(m.pictures.vanishImageFor("1", "scissors"), "assets/game/piece_1" + tone + "_scissors.png");
    EXPECT_EQ(m.pictures.vanishImageFor("empty", ""), "");
  }
}

// Where the modes differ from Colorless: the clock, the pace and the end of play.
TEST(PowerupBoardRules, SpeedRunAndEndlessChangeOnlyTheirClockPaceAndEnding) {
  struct Clock {
    const char* name;
    PlayMode mode;
    lintrel::GameEnding ending;
    int ticks, lowTimeTick;
    double barStep;
    lintrel::AnimTimings pace;
    bool tilesGoOnDrop, endCutsPrioritySound;
    int announceDelayMs;
    bool timesUpText;
    const char* pauseLabel;
  };
  const Clock clocks[] = {
      {"Colorless", lintrel::colorlessPlayMode(), lintrel::GameEnding::timed, 493, 459, 1.61, lintrel::kNormalTimings,
       true, true, 2500, true, "Pause"},
      {"Speed Run", lintrel::speedRunPlayMode(), lintrel::GameEnding::timed, 123, 108, 6, lintrel::TurboTimings, false,
       false, 2500, true, "Pause"},
      {"Endless", lintrel::endlessPlayMode(), lintrel::GameEnding::finishButton, 493, 459, 1.61,
       lintrel::kNormalTimings, true, true, 1000, false, "Finish"},
  };
  for (const Clock& c : clocks) {
    SCOPED_TRACE(c.name);
    const PlayMode& m = c.mode;
    EXPECT_EQ(m.clock.ending, c.ending);
    EXPECT_EQ(m.clock.ticks, c.ticks);
    EXPECT_EQ(m.clock.lowTimeTick, c.lowTimeTick);
    EXPECT_DOUBLE_EQ(m.clock.barStep, c.barStep);
    EXPECT_EQ(m.drops.timings, c.pace);
    EXPECT_EQ(m.pictures.tilesGoWhenDropping, c.tilesGoOnDrop);
    EXPECT_EQ(m.clock.endCutsPrioritySound, c.endCutsPrioritySound);
    EXPECT_EQ(m.clock.bonusStage.announceDelayMs, c.announceDelayMs);
    EXPECT_EQ(m.clock.bonusStage.timesUpText, c.timesUpText);
    EXPECT_TRUE(m.clock.bonusStage.enabled);
    EXPECT_EQ(m.pauseLabel, c.pauseLabel);
    const bool colorless = std::string(c.name) == "Colorless";
    EXPECT_EQ(m.clock.switchOffTick.has_value(), colorless);
    // Every tier pays its points; only Colorless's book bonus time.
    std::vector<int> multipliers, ticks;
    for (const lintrel::BonusTier& t : m.clears.tiers.tiers) multipliers.push_back(t.multiplier), ticks.push_back(t.bonusTicks);
    EXPECT_EQ(multipliers, (std::vector<int>{5, 4, 3, 2, 1}));
    const std::vector<int> booked = colorless ? std::vector<int>{50, 25, 15, 5, 0} : std::vector<int>(5, 0);
    EXPECT_EQ(ticks, booked);
  }
}

TEST(PowerupBoardRules, TenThousandDealsAndRefillsShowOnlyTheModesKindsInItsPictures) {
  testing_support::TempDir dir;
  eng::App app{boardConfig(dir)};
  const std::set<Kind> allowed = {"1", "2", "3", "4"};
  for (const ModeRules& r : modes()) {
    SCOPED_TRACE(r.name);
    BoardGame game(app, r.mode, nullptr, 2024);
    eng::Random cells(5);
    std::set<Kind> kinds;
    std::set<std::string> paths;
    auto note = [&] {
      for (int x = 0; x <= 4; ++x)
        for (int y = 0; y <= 4; ++y) {
          const GridPiece& p = *game.grid().at(x, y);
          kinds.insert(p.pieceType);
          paths.insert(p.imagePath);
        }
    };
    for (int deal = 0; deal < 10000; ++deal) {
      game.populateGrid();
      note();
      for (int i = 0; i < 6; ++i) game.removePieceAt(cells.range(0, 4), cells.range(0, 4));
      game.populateAfterClear();
      note();
    }
    EXPECT_EQ(kinds, allowed);
    std::set<std::string> expected;
    for (const Kind& k : allowed) expected.insert("assets/game/piece_" + k + r.tone + ".png");
    EXPECT_EQ(paths, expected);
    // Every picture the mode can show exists, its power-up forms too.
    for (const Kind& k : allowed)
      for (const char* powerup : {"", "scissors", "fan", "speedup"}) {
        std::string path = r.mode.pictures.imageFor(k, powerup);
        EXPECT_TRUE(fs::is_regular_file(fs::path(LINTREL_BUILD_DIR) / path)) << path;
      }
  }
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

// The end of play cuts a low-time warning or a power-up's sound at each of the two ends of a game
// (time-up, and the summary after the Bonus Stage); Speed Run lets them play on.
class CutCounter : public RecordingObserver {
 public:
  using RecordingObserver::RecordingObserver;
  int cuts = 0;
  void prioritySoundCut() override { ++cuts; }
};

TEST(PowerupBoardEnds, ColorlessCutsThePriorityChannelAtBothEndsAndSpeedRunNever) {
  for (auto [mode, expected] : {std::pair{lintrel::colorlessPlayMode(), 2}, std::pair{lintrel::speedRunPlayMode(), 0}}) {
    SCOPED_TRACE(mode.sceneKey);
    testing_support::TempDir dir;
    eng::App app{boardConfig(dir)};
    CutCounter seen{app};
    BoardGame game(app, mode, &seen, 3);
    ASSERT_TRUE(game.loadLayout(kQuietBoard));
    game.start();
    while (!game.finished() && app.clock().nowMs() < 200000) app.step();
    ASSERT_TRUE(game.finished());
    EXPECT_TRUE(seen.heard(BoardSound::lowTimeSound));
    EXPECT_EQ(seen.cuts, expected);
  }
}

}  // namespace
}  // namespace boardtest
