/*
 * Builds the Rowlumns mode by overriding the auto-unlock board's texts, deal, refill and pace, and
 * supplies its clear rule, which accepts only lines running from edge to edge. rowlumnsRule tests
 * each column and row with fullLine and lists the cells of those that pass.
 */
#include "game/board/modes/rowlumns.hpp"

#include "game/board/mode_names.hpp"
#include "game/board/modes/auto_unlock.hpp"

namespace lintrel {

namespace {
bool fullLine(const Grid& grid, int x0, int y0, int dx, int dy, int cells) {
  const Kind& first = grid.kindAt(x0, y0);
  // Without this test a column of emptied cells would match itself and count as full.
  if (first.empty() || isEmptyKind(first)) return false;
  for (int i = 1; i < cells; ++i)
    if (!sameKind(grid.kindAt(x0 + i * dx, y0 + i * dy), first)) return false;
  return true;
}
}  // namespace

void rowlumnsRule(const Grid& grid, std::vector<BoardCell>& found) {
  const int columns = grid.xSize() + 1, rows = grid.ySize() + 1;
  for (int x = 0; x < columns; ++x)
    if (fullLine(grid, x, 0, 0, 1, rows))
      for (int y = 0; y < rows; ++y) found.push_back({x, y});
  for (int y = 0; y < rows; ++y)
    if (fullLine(grid, 0, y, 1, 0, columns))
      for (int x = 0; x < columns; ++x) found.push_back({x, y});
}

PlayMode rowlumnsPlayMode(const std::string& sceneKey) {
  PlayMode m = autoUnlockPlayMode();
  nameMode(m, {"Rowlumns", "rowlumns", sceneKey});
  m.ruleLine = "Eliminate Circles by full \nrows and columns.";
  m.scoreWithCommas = false;
  // Only a game not yet running under the second key names it for the restart.
  m.exitScene.restart = sceneKey == "playrowlumns2" ? "" : "playrowlumns2";
  m.deal.kinds = m.deal.redrawKinds = {"1", "2", "3"};
  m.deal.fixKinds = {"4", "4", "4"};
  // An even draw from this list gives "4" one time in seven, against one in four from the closing
  // list.
  m.drops.refillKinds = {"1", "2", "3", "1", "2", "3", "4"};
  m.drops.closingRefillKinds = {"1", "2", "3", "4"};
  m.drops.dropSoundWithoutSwitch = true;
  m.sounds.exitClick = SoundChannel::defaultGameChannel;
  m.drops.timings = TurboTimings;
  m.clears.rule = rowlumnsRule;
  useDoubleClock(m);
  return m;
}

}  // namespace lintrel
