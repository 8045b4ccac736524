#include "game/board/modes/glue.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "engine/core/app.hpp"
#include "game/board/board_game.hpp"
#include "game/board/clear_rules.hpp"
#include "game/board/piece_types.hpp"
#include "game/board/play_helper.hpp"

namespace lintrel {

namespace {

const std::string kGlueImage = "assets/game/piece_glue.png";

bool isGlue(std::string_view kind) { return sameKind(kind, PieceTypes::glue); }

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

// Shows glue on the cell at once, on the first glue board after emptying it with the removal
// animation.
void turnToGlue(BoardGame& game, GridPiece& piece, const GlueCreepRules& rules) {
  if (rules.emptiesFirst) game.removePieceAt(piece.xPosition, piece.yPosition);
  game.setNewImageForPiece(&piece, kGlueImage, Kind(PieceTypes::glue), "");
}

bool allGlue(const Grid& grid) {
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y)
      if (!isGlue(grid.kindAt(x, y))) return false;
  return true;
}

// The glue creeping over one game's board: the cells it may still grow from and its two timers, on
// the game's owner, so they go with the game.
class GlueCreep : public BoardExtra {
 public:
  explicit GlueCreep(GlueCreepRules rules) : rules_(rules) {}
  void boardShown(BoardGame& game) override;
  void pauseChanged(BoardGame& game, bool paused) override;

 private:
  void seed(BoardGame& game);
  void spread(BoardGame& game);
  // The list the glue grows from: its own, or the one the glue refill fills on this game's hooks.
  std::vector<PieceRef>& spreadList(BoardGame& game) {
    return rules_.sharedSpreadList ? game.hooks().borderGlue() : spread_;
  }

  GlueCreepRules rules_;
  std::vector<PieceRef> spread_;
  eng::TimerId seedDelay_ = 0;
  eng::TimerId glueTimer_ = 0;
};

void GlueCreep::boardShown(BoardGame& game) {
  if (!rules_.sharedSpreadList) spread_.clear();
  cancel(game.app(), glueTimer_);
  cancel(game.app(), seedDelay_);
  seedDelay_ = game.app().timers().performWithDelay(game.owner(), kGlueSeedDelayMs, [this, &game] { seed(game); });
  if (game.paused()) setPaused(game.app(), seedDelay_, true);
}

void GlueCreep::pauseChanged(BoardGame& game, bool paused) {
  setPaused(game.app(), seedDelay_, paused);
  setPaused(game.app(), glueTimer_, paused);
}

void GlueCreep::seed(BoardGame& game) {
  seedDelay_ = 0;
  if (game.finished() || game.ended()) return;
  Grid& grid = game.grid();
  const std::array<BoardCell, 4> corners{{{0, 0}, {0, grid.ySize()}, {grid.xSize(), 0}, {grid.xSize(), grid.ySize()}}};
  const BoardCell& c = corners[static_cast<std::size_t>(game.random().range(0, 3))];
  const PieceRef& piece = grid.ref(c.x, c.y);
  if (!piece) return;
  turnToGlue(game, *piece, rules_);
  spreadList(game).push_back(piece);
  glueTimer_ = game.app().timers().performWithDelay(
      game.owner(), kGlueSpreadMs, [this, &game] { spread(game); }, eng::Timers::kForever);
}

void GlueCreep::spread(BoardGame& game) {
  if (game.finished() || game.ended()) return cancel(game.app(), glueTimer_);
  Grid& grid = game.grid();
  std::vector<PieceRef>& list = spreadList(game);
  while (true) {
    if (allGlue(grid)) {
      cancel(game.app(), glueTimer_);
      list.clear();
      game.redealAfterFade(kGlueFadeDelayMs, kGlueFadeMs);
      return;
    }
    // Glue walled off by cleared cells can leave no entry: the step then does nothing.
    if (list.empty()) return;
    std::size_t i = static_cast<std::size_t>(game.random().range(0, static_cast<int>(list.size()) - 1));
    const GridPiece& from = *list[i];
    std::vector<BoardCell> candidates;
    for (BoardCell d : {BoardCell{1, 0}, BoardCell{-1, 0}, BoardCell{0, 1}, BoardCell{0, -1}}) {
      int x = from.xPosition + d.x, y = from.yPosition + d.y;
      if (grid.onBoard(x, y) && !isGlue(grid.kindAt(x, y))) candidates.push_back({x, y});
    }
    if (candidates.empty()) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;  // an exhausted entry costs no tick
    }
    const BoardCell& c = candidates[static_cast<std::size_t>(game.random().range(0, static_cast<int>(candidates.size()) - 1))];
    const PieceRef& piece = grid.ref(c.x, c.y);
    turnToGlue(game, *piece, rules_);
    list.push_back(piece);
    return;
  }
}

// The glue boards' refill: every re-imaging hands the board to the board helpers, which turn the
// cells emptied now to glue half a second later.
class GlueRefill : public BoardExtra {
 public:
  // Each board starts the helpers' list of the glue they placed afresh, so it does not grow from
  // game to game. (The boards that grow glue from it start it with their first board and at every
  // reset, and keep what conversions still due add during a reset's fade.)
  explicit GlueRefill(bool listStartsWithEveryBoard) : listStartsWithEveryBoard_(listStartsWithEveryBoard) {}
  void boardShown(BoardGame& game) override {
    if (listStartsWithEveryBoard_ || !std::exchange(shownOnce_, true))
      game.hooks().borderGlue().clear();
  }
  void pieceReimaged(BoardGame& game, GridPiece&) override {
    game.app().module<PlayHelper>().resetPieces(game.hooks(), game.grid().xSize(), game.grid().ySize(), game.owner());
  }

 private:
  bool listStartsWithEveryBoard_;
  bool shownOnce_ = false;
};

// A cleared circle vanishes as its black-and-white copy; glue or an empty cell emptied again leaves
// nothing behind.
std::string blackAndWhiteCopy(std::string_view kind, std::string_view) {
  for (const char* circle : {"1", "2", "3", "4"})
    if (kind == circle) return "assets/game/piece_" + std::string(kind) + "_bw.png";
  return {};
}

// Classic's lines, without the glue: a line of one kind that is glue is no line.
void findLinesWithoutGlue(const Grid& grid, std::vector<BoardCell>& found) {
  std::vector<BoardCell> lines;
  findLines(grid, lines);
  for (const BoardCell& c : lines)
    if (!isGlue(grid.kindAt(c.x, c.y))) found.push_back(c);
}

}  // namespace

ExtraMaker glueRefillExtra(bool listStartsWithEveryBoard) {
  return [listStartsWithEveryBoard] { return std::make_unique<GlueRefill>(listStartsWithEveryBoard); };
}

ExtraMaker glueCreepExtra(GlueCreepRules rules) {
  return [rules] { return std::make_unique<GlueCreep>(rules); };
}

PlayMode gluePlayMode() {
  PlayMode m;
  m.sceneKey = "playglue";
  m.moves.untouchableKinds = {Kind(PieceTypes::glue)};
  m.clears.rule = findLinesWithoutGlue;
  m.drops.rule = DropRule::none;
  m.drops.bombKind.reset();
  m.clock.ending = GameEnding::timedNoBonus;
  m.clock.switchOffTick.reset();
  m.clock.bonusStage.enabled = false;
  m.pictures.emptyCellTiles = false;
  m.pictures.vanishImageFor = blackAndWhiteCopy;
  m.extras.makers = {glueRefillExtra(), glueCreepExtra({})};
  return m;
}

}  // namespace lintrel
