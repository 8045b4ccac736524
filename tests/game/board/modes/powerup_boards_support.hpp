#pragma once
// The boards built on Colorless on a device of the free edition: open one as its tile does, play it
// through the touch screen, and look at its pieces.
#include <set>
#include <string>

#include "game/board/play_test_support.hpp"
#include "game/board/register_boards.hpp"
#include "move_picker.hpp"

namespace powerupboards {

using lintrel::GridPiece;
using lintrel::PlayScene;

class PowerupBoardDevice : public playtest::PlayDevice {
 public:
  PowerupBoardDevice() { playtest::registerBoards(app(), playtest::kColorlessBoards); }

  std::int64_t open(const std::string& key) { return openBoard(key); }
  std::int64_t openAndPlay(const std::string& key) { return openBoardAndPlay(key); }

  lintrel::BoardGame& game() { return board()->game(); }
  GridPiece& at(int x, int y) { return *game().grid().at(x, y); }

  void pressUnlock() { tapCentre(*board()->hud().unlockSwitch()); }

  // The cells that carry a power-up.
  std::vector<GridPiece*> powerups() {
    std::vector<GridPiece*> found;
    for (int x = 0; x <= 4; ++x)
      for (int y = 0; y <= 4; ++y)
        if (!at(x, y).powerupType.empty()) found.push_back(&at(x, y));
    return found;
  }
  int emptyCells() {
    int n = 0;
    for (int x = 0; x <= 4; ++x)
      for (int y = 0; y <= 4; ++y) n += at(x, y).isEmpty() ? 1 : 0;
    return n;
  }
  // The pictures on the board layer made from this file.
  int pictures(const std::string& path) {
    int n = 0;
    for (auto& child : board()->hud().pieceLayer().children())
      if (auto* image = dynamic_cast<eng::Image*>(child.get())) n += image->path() == path;
    return n;
  }

  // Plays a move a second and presses the switch whenever it is ready, to the summary; notes every
  // power-up that shows and every picture the board layer holds.
  void playToSummary(std::int64_t limitMs = 400000) {
    eng::Random player(11);
    std::int64_t until = now() + limitMs;
    while (now() < until && board() && !board()->summary().shown()) {
      step();
      for (GridPiece* p : powerups()) powerupsSeen.insert(p->powerupType);
      for (auto& child : board()->hud().pieceLayer().children())
        if (auto* image = dynamic_cast<eng::Image*>(child.get())) picturesSeen.insert(image->path());
      if (game().stageState() != lintrel::StageState::notstarted) continue;
      if (app().clock().frame() % 30 == 0)
        if (auto m = modestest::pickMove(game(), player)) swipe(m->x, m->y, m->dx, m->dy), ++moves;
      if (game().unlockEnabled() && app().clock().frame() % 30 == 15) pressUnlock();
    }
  }

  std::set<std::string> powerupsSeen, picturesSeen;
  int moves = 0;
};

// Three "1"s in the top row once the "1" at (3, 0) moves west; only circles 1 to 4, no other line.
inline const std::vector<std::string> kOneMove = {
    "1 1 2 1 3",  //
    "3 4 3 4 2",  //
    "2 3 4 2 4",  //
    "4 2 1 3 1",  //
    "3 4 1 4 3",
};

inline nlohmann::json scoreEntry(long long points) { return {{"points", points}, {"date", "Mar 01, 2015"}}; }

}  // namespace powerupboards
