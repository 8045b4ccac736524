#pragma once
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>

#include "game/classicintro.hpp"
#include "game/libraries/virarivi/keys.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "tests/game/board/modes/modes_test_support.hpp"
#include "support/stored_globals.hpp"

namespace tutorialtest {

using Kinds = std::array<std::array<std::string, lintrel::tutorial::S_introColumns>, lintrel::tutorial::S_introRows>;

inline Kinds kindsOf(const lintrel::tutorial::IntroBoard& board) {
  Kinds kinds;
  for (int r = 0; r < lintrel::tutorial::S_introRows; ++r)
    for (int c = 0; c < lintrel::tutorial::S_introColumns; ++c) kinds[r][c] = board[r][c];
  return kinds;
}

// Every cell that lies in a run of three or more equal circles along a row, a column or a diagonal.
inline std::set<std::pair<int, int>> cellsInLines(const Kinds& k) {
  std::set<std::pair<int, int>> found;
  const int dirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  auto inside = [](int c, int r) { return c >= 0 && c < 4 && r >= 0 && r < 4; };
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      for (auto& d : dirs) {
        if (k[r][c] == "empty") continue;
        int n = 1;
        while (inside(c + d[0] * n, r + d[1] * n) && k[r + d[1] * n][c + d[0] * n] == k[r][c]) ++n;
        if (n >= 3)
          for (int i = 0; i < n; ++i) found.insert({c + d[0] * i, r + d[1] * i});
      }
  return found;
}

// A headless device of the game showing the tutorial and its ways out to the real career home and
// new-profile screen. Times are measured from the tutorial's will-enter.
class TutorialDevice : public modestest::ModesDevice {
 public:
  explicit TutorialDevice(const lintrel::Edition& edition = lintrel::basic::edition()) : ModesDevice(edition) {}

  void startTutorial() {
    scenes().gotoScene(lintrel::scenes::classicintro);
    start_ = now();  // will-enter runs at the start of the next frame, before its clock moves
    settle();
  }
  // Moves the clock to t ms after the tutorial's start.
  void at(std::int64_t t) {
    std::int64_t left = start_ + t - now();
    if (left > 0) wait(left);
  }
  lintrel::ClassicIntroScene& intro() {
    return static_cast<lintrel::ClassicIntroScene&>(*scenes().loaded(lintrel::scenes::classicintro));
  }
  bool seenIntro() { return testing_support::storedGlobals(lib()).value(lintrel::globals::seenIntro, false); }
  int capsSounds() const { return countLog("### sound zyncapEarnedSound"); }

 private:
  std::int64_t start_ = 0;
};

}  // namespace tutorialtest
