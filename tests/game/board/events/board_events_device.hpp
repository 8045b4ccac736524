#pragma once
// A career board to play events on, before any match: the test drives the board's event controller
// directly, on the frame clock.
#include "game/board/career/career_game.hpp"
#include "game/board/events/controller/controller.hpp"
#include "game/board/events/falling/falling_events.hpp"
#include "game/board/play_test_support.hpp"
#include "game/board/register_boards.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "support/stored_globals.hpp"

namespace eventstest {

using lintrel::BoardGame;
using lintrel::PlayScene;
using lintrel::events::EventController;

constexpr const char* kBoard = "virarivi.playvirarivi";

class BoardEventsTest : public ::testing::Test {
 protected:
  playtest::PlayDevice device;
  eng::App& app = device.app();
  lintrel::Virarivi& lib = device.lib();

  void SetUp() override {
    playtest::registerBoards(app, {lintrel::scenes::careerBoard});
    lib.newProfile("Ada", "", lintrel::BadgeItem{});
    lib.setCurrentProfile("Ada");
    nlohmann::json doc = testing_support::storedGlobals(lib);
    doc["playedIntro"] = true;
    doc["seenControlsTooltips"] = true;
    doc["helperTooltipDisabled"] = true;  // the game starts with its countdown
    testing_support::plantGlobals(lib, doc);
  }

  // Opens the career board and waits for the end of its countdown; a layout replaces the deal.
  void openAndPlay(const std::vector<std::string>& layout = {}) {
    while (app.scenes().busy()) app.step();
    app.scenes().purgeScene(kBoard);  // every game on a board of its own
    app.scenes().gotoScene(kBoard, {.effect = "fade", .time = 100});
    app.step();
    device.runUntil(app.clock().nowMs() + 7200);
    ASSERT_NE(board(), nullptr);
    ASSERT_TRUE(game().started());
    if (!layout.empty()) {
      ASSERT_TRUE(game().loadLayout(layout));
      game().showGrid();
    }
  }

  PlayScene* board() { return dynamic_cast<PlayScene*>(app.scenes().loaded(kBoard)); }
  BoardGame& game() { return board()->game(); }
  EventController& events() { return *EventController::of(*board()); }
  int perPiece() { return game().pointsPerPiece(); }

  std::vector<std::pair<int, int>> emptyCells() {
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x <= 4; ++x)
      for (int y = 0; y <= 4; ++y)
        if (game().grid().at(x, y)->isEmpty()) cells.emplace_back(x, y);
    return cells;
  }
  // Steps until time is up, and then some.
  void runToTimeUp() {
    while (board() && game().stageState() == lintrel::StageState::notstarted) app.step();
  }
  std::size_t pendingOf(eng::Owner owner) { return app.timers().pendingFor(owner); }
};

}  // namespace eventstest
