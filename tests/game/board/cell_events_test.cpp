// Cell events on literal boards, on the frame clock: what an event acts on, when it waits, when it
// is spent, and when the pool closes.
#include <array>
#include <functional>
#include <optional>

#include "../board/board_test_support.hpp"
#include "game/board/cell_events.hpp"

namespace boardtest {
namespace {

using lintrel::CellEventRule;
using lintrel::CellEvents;
using lintrel::BoardCell;
using lintrel::PieceRef;

bool isCircle(const std::string& k) { return k == "1" || k == "2" || k == "3" || k == "4"; }

// A board changed by cell events, dealt from "1" to "4" and refilled without bombs.
lintrel::PlayMode cellEventMode() {
  lintrel::PlayMode m;
  m.deal.kinds = {"1", "2", "3", "4"};
  m.drops.refillKinds.clear();
  for (int i = 0; i < 12; ++i) m.drops.refillKinds.insert(m.drops.refillKinds.end(), {"1", "2", "3"});
  m.drops.bombKind.reset();
  return m;
}

class CellEventsTest : public BoardTest {
 protected:
  CellEvents* events = nullptr;
  std::int64_t t0 = 0;

  void playWith(const std::vector<std::string>& rows, CellEventRule rule, double seed = 7) {
    lintrel::PlayMode m = cellEventMode();
    m.extras.makers = {[this, rule] {
      auto e = std::make_unique<CellEvents>(rule);
      events = e.get();
      return e;
    }};
    play(rows, std::move(m), seed);
    t0 = app.clock().nowMs();
  }
  // Steps to ms after the start of the latest game.
  void runTo(std::int64_t ms) { runUntil(t0 + ms); }
  PieceRef piece(int x, int y) const { return game->grid().ref(x, y); }
  std::int64_t now() { return app.clock().nowMs(); }
  // A cell whose circle none of the pool's own events is bound to, away from the corner the tests
  // hold.
  BoardCell cellWithoutEvents() const {
    for (int x = 4; x >= 0; --x)
      for (int y = 4; y >= 0; --y)
        if (events->pendingOn(*piece(x, y)) == 0 && (x || y)) return {x, y};
    ADD_FAILURE() << "every circle has an event";
    return {4, 4};
  }

  using Snapshot = std::array<std::array<lintrel::Kind, 5>, 5>;
  Snapshot snapshot() const {
    Snapshot s;
    for (int x = 0; x <= 4; ++x)
      for (int y = 0; y <= 4; ++y) s[x][y] = kind(x, y);
    return s;
  }
  std::vector<BoardCell> changedSince(const Snapshot& before) const {
    std::vector<BoardCell> changed;
    for (int x = 0; x <= 4; ++x)
      for (int y = 0; y <= 4; ++y)
        if (kind(x, y) != before[x][y]) changed.push_back({x, y});
    return changed;
  }
  // Steps until the event bound to p that falls due first has fired.
  void runPastFirstEventOn(const PieceRef& p) {
    auto due = events->dueOn(*p);
    ASSERT_FALSE(due.empty());
    runUntil(due.front());
  }
};

const CellEventRule kFlux = lintrel::fluxCellEvent;
const CellEventRule kMorph = lintrel::morphCellEvent;

TEST_F(CellEventsTest, SixteenEventsWaitFromTheStartNoneBeforeEightSecondsAndThePoolFillsAgain) {
  playWith(kQuietBoard, kFlux);
  EXPECT_EQ(events->pending(), 16u);
  int bound = 0;
  for (int x = 0; x <= 4; ++x)
    for (int y = 0; y <= 4; ++y)
      for (std::int64_t due : events->dueOn(*piece(x, y))) {
        ++bound;
        EXPECT_NE(std::find(lintrel::kCellEventDelays.begin(), lintrel::kCellEventDelays.end(), due),
                  lintrel::kCellEventDelays.end());
      }
  EXPECT_EQ(bound, 16);

  runUntilBefore(t0 + 8000);
  EXPECT_EQ(board(), kQuietBoard);
  runTo(17000);
  EXPECT_NE(board(), kQuietBoard);  // circles vanished
  EXPECT_EQ(events->pending(), 16u);  // each event that acted topped the pool up again
}

// The event is bound to the circle record, not to the cell it was drawn from.
TEST_F(CellEventsTest, AnEventActsWhereItsCircleNowStandsWithTheKindItNowHas) {
  struct Case {
    const char* name;
    CellEventRule rule;
    bool empties;   // flux empties the circle; morph turns it into another kind
    bool refilled;  // the circle was cleared, dropped to the top of its column and refilled
  };
  const Case cases[] = {
      {"flux, swapped", kFlux, true, false},
      {"morph, swapped", kMorph, false, false},
      {"flux, cleared and refilled", kFlux, true, true},
      {"morph, cleared and refilled", kMorph, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    playWith({"5 1 7 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, c.rule);
    PieceRef bound = c.refilled ? piece(1, 2) : piece(1, 0);
    events->add(*game, bound, 3000);  // before any of the pool's own
    BoardCell at{};
    if (c.refilled) {
      game->removePieceAt(1, 2);  // as a line clear empties it
      game->pressUnlock();        // it rises to the top of its column and is refilled there
      runUntil(now() + 1300);
      at = {1, 0};
    } else {
      swipe(1, 0, 149, 0);  // the "1" trades with the "7" on its right
      at = {2, 0};
    }
    ASSERT_EQ(bound.get(), piece(at.x, at.y).get());
    const Snapshot before = snapshot();
    runPastFirstEventOn(bound);
    EXPECT_EQ(changedSince(before), std::vector<BoardCell>{at});
    if (c.empties) {
      EXPECT_EQ(kind(at.x, at.y), "empty");
    } else {
      EXPECT_NE(kind(at.x, at.y), before[at.x][at.y]);
      EXPECT_TRUE(isCircle(kind(at.x, at.y)));
    }
  }
}

// Nothing acts under a finger or in the middle of a drop: the event waits a fresh delay and acts
// then. A drop is counted, so a second press after a pause and Continue keeps the events waiting
// until the later drop's clear pass is over, although the first one's ended before.
TEST_F(CellEventsTest, AnEventDueDuringADragOrADropWaitsAFreshDelay) {
  struct Case {
    const char* name;
    int dueMs;
    std::function<void()> atHalfASecond;
    std::function<void()> afterwards;
  };
  const Case cases[] = {
      {"a held circle", 1500,
       [this] {
         const GridPiece* p = game->grid().at(0, 0);
         ASSERT_TRUE(game->touchBegan(p->image, p->home()));
       },
       [this] { game->touchCancelled(game->grid().at(0, 0)->image); }},
      {"a drop", 1500, [this] { game->pressUnlock(); }, {}},  // its clear pass comes at 1.7 s
      {"a second drop pressed after Continue", 2000,
       [this] {
         game->pressUnlock();  // its clear pass comes at 1.7 s
         runTo(900);
         game->pause();
         game->resume();  // Continue turns the switch on again at once
         ASSERT_TRUE(game->unlockEnabled());
         game->pressUnlock();  // this one's comes at 2.1 s
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    playWith(kQuietBoard, kFlux);
    const BoardCell at = cellWithoutEvents();
    PieceRef bound = piece(at.x, at.y);
    const lintrel::Kind was = bound->pieceType;
    events->add(*game, bound, c.dueMs);
    runTo(500);
    c.atHalfASecond();
    runTo(c.dueMs + 40);
    EXPECT_EQ(kind(at.x, at.y), was);
    ASSERT_EQ(events->pendingOn(*bound), 1);  // still pending
    const std::int64_t again = events->dueOn(*bound).front();
    EXPECT_GE(again, t0 + c.dueMs + 8000);
    EXPECT_LE(again, t0 + c.dueMs + 17000 + 40);
    if (c.afterwards) c.afterwards();
    runUntil(again);
    EXPECT_EQ(kind(at.x, at.y), "empty");
  }
}

// Under the pause menu and from time-up on, an event is spent without a change; the pool closes at
// time-up and when the game is left, and nothing of it stays behind.
TEST_F(CellEventsTest, WhilePausedAnEventIsSpentAndTheNextMoveFillsThePoolAgain) {
  playWith(kQuietBoard, kFlux);
  PieceRef bound = piece(2, 2);
  events->add(*game, bound, 1000);
  game->pause();
  runTo(1100);
  EXPECT_EQ(kind(2, 2), "8");
  EXPECT_EQ(events->pending(), 16u);  // one spent
  game->resume();
  runTo(1500);
  EXPECT_EQ(events->pending(), 16u);
  runTo(20000);  // the pool's own events act after Continue
  EXPECT_NE(board(), kQuietBoard);
  game->pause();
  runTo(40000);  // every pending event falls due under the menu
  EXPECT_EQ(events->pending(), 0u);
  game->resume();
  game->clearAfterMoves(false);  // the player's next move
  EXPECT_EQ(events->pending(), 16u);
}

TEST_F(CellEventsTest, ThePoolClosesAtTimeUpAndWhenTheGameIsLeft) {
  struct Case {
    const char* name;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"time is up", [this] { runToTick(494); }},
      {"the game is left", [this] { game->end(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    playWith(kQuietBoard, kFlux);
    runTo(12000);
    c.end();
    EXPECT_TRUE(events->closed());
    EXPECT_EQ(events->pending(), 0u);
    events->topUp(*game);
    EXPECT_EQ(events->pending(), 0u);
    // The Bonus Stage's clear passes schedule nothing; after the summary no timer is left.
    while (!game->finished() && !game->ended()) {
      app.step();
      EXPECT_EQ(events->pending(), 0u);
    }
    EXPECT_EQ(app.timers().pendingFor(game->owner()), 0u);
  }
}

// Emptying a circle cancels the event last deferred on it; the others bound to it stay and act on
// it as it then stands.
TEST_F(CellEventsTest, EmptyingACircleCancelsOnlyTheEventLastDeferredOnIt) {
  playWith(kQuietBoard, kFlux);
  PieceRef bound = piece(2, 2);
  events->add(*game, bound, 1000);
  events->add(*game, bound, 5000);
  const GridPiece* held = game->grid().at(0, 0);
  ASSERT_TRUE(game->touchBegan(held->image, held->home()));
  runTo(1100);  // the first is deferred
  game->touchCancelled(held->image);
  const int before = events->pendingOn(*bound);
  game->removePieceAt(2, 2);  // as a line clear empties it
  EXPECT_EQ(events->pendingOn(*bound), before - 1);
  runTo(5000);  // the other one finds its circle empty and fills it
  EXPECT_TRUE(isCircle(kind(2, 2)));
}

// What an event pays: a vanishing circle nothing, without a sound; a new circle that completes a line
// clears it as a player's move; one that completes none sounds as a move that forms none.
TEST_F(CellEventsTest, AFluxCircleThatCompletesALinePaysAsAMove) {
  // Any circle in the middle cell completes one line of three: "1" and "2" in its row, "3" and "4"
  // in its column.
  const std::vector<std::string> anyKindCompletes = {"5 6 3 8 9", "10 11 3 13 14", "1 1 . 2 2", "11 12 4 14 10",
                                                     "7 8 4 5 6"};
  std::vector<std::string> lonelyHole = kQuietBoard;
  lonelyHole[2] = "6 7 . 9 5";
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::int64_t points;
    std::optional<BoardSound> sound;
    bool emptyAfter;
  };
  const Case cases[] = {
      {"a circle vanishes", kQuietBoard, 0, std::nullopt, true},
      {"a new circle completes a line", anyKindCompletes, 600, BoardSound::singleScoreSound, true},
      {"a new circle completes none", lonelyHole, 0, BoardSound::movePieceSound, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    playWith(c.rows, kFlux);
    seen.sounds.clear();
    events->add(*game, piece(2, 2), 1000);
    runTo(1100);
    EXPECT_EQ(game->score(), c.points);
    if (c.sound)
      EXPECT_EQ(seen.sounds, std::vector<BoardSound>{*c.sound});
    else
      EXPECT_TRUE(seen.sounds.empty());
    EXPECT_EQ(kind(2, 2) == "empty", c.emptyAfter);
  }
}

TEST_F(CellEventsTest, MorphAlwaysChangesTheKindAndLeavesAnEmptyCellAlone) {
  for (const char* from : {"1", "2", "3", "4"})
    for (double seed : {1.0, 2.0, 3.0}) {
      SCOPED_TRACE(std::string(from) + " seed " + std::to_string(seed));
      std::vector<std::string> rows = kQuietBoard;
      rows[2] = std::string("6 7 ") + from + " 9 5";
      playWith(rows, kMorph, seed);
      events->add(*game, piece(2, 2), 1000);
      runTo(1100);
      EXPECT_TRUE(isCircle(kind(2, 2)));
      EXPECT_NE(kind(2, 2), from);
      EXPECT_EQ(game->score(), 0);
    }
  std::vector<std::string> rows = kQuietBoard;
  rows[2] = "6 7 . 9 5";
  playWith(rows, kMorph);
  events->add(*game, piece(2, 2), 1000);
  runTo(1100);
  EXPECT_EQ(kind(2, 2), "empty");
  EXPECT_EQ(events->pending(), 16u);  // spent, without a top-up of its own
}

}  // namespace
}  // namespace boardtest
