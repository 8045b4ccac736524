#include "game/board/modes/glue.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/app.hpp"
#include "game/board/board_game.hpp"
#include "game/board/clear_rules.hpp"
#include "game/board/piece_types.hpp"
#include "game/libraries/playhelper.hpp"

namespace lintrel {

namespace {

const std::string kGlueImage = "assets/game/piece_glue.png";

bool isGlue(std::string_view kind) { return sameKind(kind, PieceTypes::glue); }

// What the glue of the running game keeps: the cells it may still grow from and its two timers.
// The timers belong to the game's owner, so they go with the game.
struct GlueState {
  std::vector<PieceRef> spread;
  eng::TimerId seedDelay = 0;
  eng::TimerId glueTimer = 0;
};

void cancel(eng::App& app, eng::TimerId& id) {
  if (id && app.timers().exists(id)) app.timers().cancel(id);
  id = 0;
}

void setPaused(eng::App& app, eng::TimerId id, bool paused) {
  if (!id || !app.timers().exists(id)) return;
  if (paused)
    app.timers().pause(id);
  else
    app.timers().resume(id);
}

// Empties the cell with the removal animation, then shows glue on it at once.
void turnToGlue(BoardGame& game, GridPiece& piece) {
  game.removePieceAt(piece.xPosition, piece.yPosition);
  game.setNewImageForPiece(&piece, kGlueImage, Kind(PieceTypes::glue), "");
}

bool allGlue(const Grid& grid) {
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y)
      if (!isGlue(grid.kindAt(x, y))) return false;
  return true;
}

void spreadGlue(BoardGame& game, GlueState& state);

void seedGlue(BoardGame& game, GlueState& state) {
  state.seedDelay = 0;
  if (game.finished() || game.ended()) return;
  Grid& grid = game.grid();
  const std::array<BoardCell, 4> corners{{{0, 0}, {0, grid.ySize()}, {grid.xSize(), 0}, {grid.xSize(), grid.ySize()}}};
  const BoardCell& c = corners[static_cast<std::size_t>(game.random().range(0, 3))];
  const PieceRef& piece = grid.ref(c.x, c.y);
  if (!piece) return;
  turnToGlue(game, *piece);
  state.spread.push_back(piece);
  state.glueTimer = game.app().timers().performWithDelay(
      game.owner(), kGlueSpreadMs, [&game, &state] { spreadGlue(game, state); }, eng::Timers::kForever);
}

void spreadGlue(BoardGame& game, GlueState& state) {
  if (game.finished() || game.ended()) return cancel(game.app(), state.glueTimer);
  Grid& grid = game.grid();
  while (true) {
    if (allGlue(grid)) {
      cancel(game.app(), state.glueTimer);
      state.spread.clear();
      game.redealAfterFade(kGlueFadeDelayMs, kGlueFadeMs);
      return;
    }
    // Glue walled off by cleared cells can leave no entry: the step then does nothing.
    if (state.spread.empty()) return;
    std::size_t i = static_cast<std::size_t>(game.random().range(0, static_cast<int>(state.spread.size()) - 1));
    const GridPiece& from = *state.spread[i];
    std::vector<BoardCell> candidates;
    for (BoardCell d : {BoardCell{1, 0}, BoardCell{-1, 0}, BoardCell{0, 1}, BoardCell{0, -1}}) {
      int x = from.xPosition + d.x, y = from.yPosition + d.y;
      if (grid.onBoard(x, y) && !isGlue(grid.kindAt(x, y))) candidates.push_back({x, y});
    }
    if (candidates.empty()) {
      state.spread.erase(state.spread.begin() + static_cast<std::ptrdiff_t>(i));
      continue;  // an exhausted entry costs no tick
    }
    const BoardCell& c = candidates[static_cast<std::size_t>(game.random().range(0, static_cast<int>(candidates.size()) - 1))];
    const PieceRef& piece = grid.ref(c.x, c.y);
    turnToGlue(game, *piece);
    state.spread.push_back(piece);
    return;
  }
}

// Classic's lines, without the glue: a line of one kind that is glue is no line.
void findLinesWithoutGlue(const Grid& grid, std::vector<BoardCell>& found) {
  std::vector<BoardCell> lines;
  findLines(grid, lines);
  for (const BoardCell& c : lines)
    if (!isGlue(grid.kindAt(c.x, c.y))) found.push_back(c);
}

}  // namespace

PlayMode gluePlayMode() {
  PlayMode m = classicPlayMode();
  m.sceneKey = "playglue";
  m.dealKinds = {"1", "2", "3"};
  m.dropRule = DropRule::none;
  m.bombKind.reset();
  m.switchOffTick.reset();
  m.bonusStage.enabled = false;
  m.ending = GameEnding::timedNoBonus;
  m.clearRule = findLinesWithoutGlue;
  m.untouchableKinds = {Kind(PieceTypes::glue)};
  m.emptyCellTiles = false;
  m.scoreKey = "scores";
  m.shareKey = "classic";
  m.analyticsEvent = "Quick Play Classic";

  auto state = std::make_shared<GlueState>();
  m.afterReimage = [](BoardGame& game, GridPiece&) {
    game.app().module<PlayHelper>().resetPieces(game.grid(), game.grid().xSize(), game.grid().ySize(), game.owner());
  };
  m.afterShowGrid = [state](BoardGame& game) {
    state->spread.clear();
    cancel(game.app(), state->glueTimer);
    cancel(game.app(), state->seedDelay);
    state->seedDelay = game.app().timers().performWithDelay(game.owner(), kGlueSeedDelayMs,
                                                            [&game, s = state.get()] { seedGlue(game, *s); });
    if (game.paused()) setPaused(game.app(), state->seedDelay, true);
  };
  m.onPauseChange = [state](BoardGame& game, bool paused) {
    setPaused(game.app(), state->seedDelay, paused);
    setPaused(game.app(), state->glueTimer, paused);
  };
  return m;
}

}  // namespace lintrel
