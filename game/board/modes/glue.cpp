#include "game/board/modes/glue.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/app.hpp"
#include "game/board/board_game.hpp"
#include "game/board/clear_rules.hpp"
#include "game/board/piece_types.hpp"
#include "game/libraries/playhelper.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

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

// The glue creeping over one game's board: the cells it may still grow from and its two timers, on
// the game's owner, so they go with the game.
class GlueCreep : public BoardExtra {
 public:
  void boardShown(BoardGame& game) override;
  void pauseChanged(BoardGame& game, bool paused) override;

 private:
  void seed(BoardGame& game);
  void spread(BoardGame& game);

  std::vector<PieceRef> spread_;
  eng::TimerId seedDelay_ = 0;
  eng::TimerId glueTimer_ = 0;
};

void GlueCreep::boardShown(BoardGame& game) {
  spread_.clear();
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
  turnToGlue(game, *piece);
  spread_.push_back(piece);
  glueTimer_ = game.app().timers().performWithDelay(
      game.owner(), kGlueSpreadMs, [this, &game] { spread(game); }, eng::Timers::kForever);
}

void GlueCreep::spread(BoardGame& game) {
  if (game.finished() || game.ended()) return cancel(game.app(), glueTimer_);
  Grid& grid = game.grid();
  while (true) {
    if (allGlue(grid)) {
      cancel(game.app(), glueTimer_);
      spread_.clear();
      game.redealAfterFade(kGlueFadeDelayMs, kGlueFadeMs);
      return;
    }
    // Glue walled off by cleared cells can leave no entry: the step then does nothing.
    if (spread_.empty()) return;
    std::size_t i = static_cast<std::size_t>(game.random().range(0, static_cast<int>(spread_.size()) - 1));
    const GridPiece& from = *spread_[i];
    std::vector<BoardCell> candidates;
    for (BoardCell d : {BoardCell{1, 0}, BoardCell{-1, 0}, BoardCell{0, 1}, BoardCell{0, -1}}) {
      int x = from.xPosition + d.x, y = from.yPosition + d.y;
      if (grid.onBoard(x, y) && !isGlue(grid.kindAt(x, y))) candidates.push_back({x, y});
    }
    if (candidates.empty()) {
      spread_.erase(spread_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;  // an exhausted entry costs no tick
    }
    const BoardCell& c = candidates[static_cast<std::size_t>(game.random().range(0, static_cast<int>(candidates.size()) - 1))];
    const PieceRef& piece = grid.ref(c.x, c.y);
    turnToGlue(game, *piece);
    spread_.push_back(piece);
    return;
  }
}

// The glue boards' refill: every re-imaging hands the board to the board helpers, which turn the
// cells emptied now to glue half a second later.
class GlueRefill : public BoardExtra {
 public:
  // The helpers' list of the glue they placed is never read on this board: each board starts it
  // afresh, so it does not grow from game to game.
  void boardShown(BoardGame& game) override { game.app().module<Virarivi>().boardHooks.borderGlue.clear(); }
  void pieceReimaged(BoardGame& game, GridPiece&) override {
    game.app().module<PlayHelper>().resetPieces(game.grid(), game.grid().xSize(), game.grid().ySize(), game.owner());
  }
};

// A cleared circle vanishes as its black-and-white copy; glue or an empty cell emptied again leaves
// nothing behind.
std::string blackAndWhiteCopy(std::string_view kind) {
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

ExtraMaker glueRefillExtra() {
  return [] { return std::make_unique<GlueRefill>(); };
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
  m.extras.makers = {glueRefillExtra(), [] { return std::make_unique<GlueCreep>(); }};
  return m;
}

}  // namespace lintrel
