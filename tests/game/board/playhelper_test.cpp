/*
 * Checks what PlayHelper adds to a board in play: tiles behind emptied cells, marks on the
 * neighbours a piece may trade with, the line search that lights those marks, and the delayed turn
 * of emptied cells to glue. Each test deals a 5 by 5 board from rows of kinds, passes the helper
 * the game's grid or hooks with 4, 4 as the highest column and row, and reads back what it made.
 * The helper is a module of the app and holds its tiles and marks between calls, so a test that
 * deals again still meets what the last call left. The glue tests also depend on the app's timers,
 * and so on the order of scheduling and advancing.
 */
#include "board_test_support.hpp"
#include "engine/display/display.hpp"
#include "game/board/modes/glue.hpp"
#include "game/board/play_helper.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace boardtest {
namespace {

using lintrel::PlayHelper;

class PlayHelperTest : public BoardTest {
 protected:
  PlayHelper& helper = app.module<PlayHelper>();
  std::shared_ptr<eng::Group> layer = app.display().newGroup();

  // The theme has to be filled before anything is drawn, because the tile and mark paths expected
  // below lie under assets/themes/material.
  void SetUp() override { app.module<lintrel::Theme>().fill("material"); }

  // Takes the column first and the row second, both from 0, so at(3, 2) is the fourth kind of the
  // third string given to play. The pointer from the grid is dereferenced unchecked, so the cell
  // must be on the board.
  const GridPiece& at(int x, int y) { return *game->grid().at(x, y); }
  // Keeps the order in which the helper holds its marks, so comparing the whole list checks their
  // number, their directions and which are lit.
  std::vector<std::string> markPaths() {
    std::vector<std::string> paths;
    for (auto& m : helper.swapTargets()) paths.push_back(m->path());
    return paths;
  }
};

const std::string kMark = "assets/themes/material/swap_target.png";
const std::string kLit = "assets/themes/material/swap_target_highlight.png";

TEST_F(PlayHelperTest, ATileGoesBehindEveryEmptiedCell) {
  play({". 6 7 8 9", "10 11 12 13 14", "6 7 . 9 5", "11 12 13 14 10", "7 8 9 5 ."});
  // A piece is put in the layer before the tiles are drawn, so the check on the last child can
  // tell that the tiles were inserted behind it and not appended.
  auto piece = app.display().newImage(layer.get(), "assets/game/piece_1.png");
  helper.drawBackground(game->grid(), layer.get(), 4, 4);
  ASSERT_EQ(helper.bgCells().size(), 3u);
  EXPECT_EQ(helper.bgCells()[0]->path(), "assets/themes/material/cell_image.png");
  EXPECT_FLOAT_EQ(helper.bgCells()[0]->alpha, 0.6f);
  // Index 1 is the middle one of the three emptied cells, (2, 2).
  EXPECT_FLOAT_EQ(helper.bgCells()[1]->x, 398);
  EXPECT_FLOAT_EQ(helper.bgCells()[1]->y, 505);
  EXPECT_EQ(layer->children().back(), piece);  // the tiles stand behind the pieces
  // Three new tiles and the piece make 4 children; with the old tiles kept there would be 7.
  helper.drawBackground(game->grid(), layer.get(), 4, 4);
  EXPECT_EQ(layer->numChildren(), 4u);  // the old tiles went first
}

TEST_F(PlayHelperTest, TilesComeAndGoSafely) {
  play(kQuietBoard);
  helper.drawBackground(game->grid(), layer.get(), 4, 4);
  EXPECT_TRUE(helper.bgCells().empty());
  play({". 6 7 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  // With no group to draw into, no tile is made even though (0, 0) is empty.
  helper.drawBackground(game->grid(), nullptr, 4, 4);
  EXPECT_TRUE(helper.bgCells().empty());
  helper.drawBackground(game->grid(), layer.get(), 4, 4);
  // The layer drops its children while the helper still lists its tile. The first clearBackground
  // has to cope with a tile already out of its group, the second with an empty list.
  layer->clear();  // the scene's view went first
  helper.clearBackground();
  helper.clearBackground();
  EXPECT_TRUE(helper.bgCells().empty());
}

// A mark needs a direction the piece's kind allows, a cell on the board and a piece standing
// there. The 3 at (1, 2) may go north or south, but (1, 1) above it is empty, so only the south
// mark is left.
TEST_F(PlayHelperTest, MarksFollowTheDirectionsOfTheKind) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int x, y;
    std::size_t marks;
  } cases[] = {
      {"a 1 in column 0: east only", {"1 6 7 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, 0, 0, 1},
      {"a 1 in column 4: west only", {"5 6 7 8 1", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, 4, 0, 1},
      {"a 2 in a corner", {"5 6 7 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 2"}, 4, 4, 1},
      {"a 3 under an emptied cell", {"5 6 7 8 9", "10 . 12 13 14", "6 3 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, 1, 2, 1},
      {"a bomb", {"5 6 7 8 9", "10 11 12 13 14", "6 7 16 9 5", "11 12 13 14 10", "7 8 9 5 6"}, 2, 2, 0},
      {"another colour", {"5 6 7 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(c.rows);
    helper.showSwapTargets(at(c.x, c.y), game->grid(), layer.get(), 4, 4);
    EXPECT_EQ(helper.swapTargets().size(), c.marks);
    // Removes this case's marks before the next board is dealt.
    helper.removeSwapTargets();
  }
}

TEST_F(PlayHelperTest, AWhiteInTheMiddleIsMarkedInEightDirectionsInOrder) {
  auto rows = kQuietBoard;
  rows[2] = "6 7 4 9 5";
  play(rows);
  helper.showSwapTargets(at(2, 2), game->grid(), layer.get(), 4, 4);
  ASSERT_EQ(helper.swapTargets().size(), 8u);
  // Column and row of each expected mark: west, east, north, south, then the diagonals, the west
  // pair before the east pair and the upper cell first in each.
  const std::pair<int, int> order[] = {{1, 2}, {3, 2}, {2, 1}, {2, 3}, {1, 1}, {1, 3}, {3, 1}, {3, 3}};
  for (std::size_t i = 0; i < 8; ++i) {
    auto& mark = helper.swapTargets()[i];
    // The mark belongs to the neighbour's home position, 4 further along both axes, with its
    // anchor at 0.
    lintrel::BoardPoint home = at(order[i].first, order[i].second).home();
    EXPECT_FLOAT_EQ(mark->x, home.x + 4) << i;
    EXPECT_FLOAT_EQ(mark->y, home.y + 4) << i;
    EXPECT_FLOAT_EQ(mark->anchorX, 0);
    EXPECT_FLOAT_EQ(mark->alpha, 0.6f);
    EXPECT_EQ(mark->path(), kMark);
  }
  EXPECT_TRUE(helper.removeCounts().empty());
}

TEST_F(PlayHelperTest, ATradeThatMakesALineIsLitAndTheWestMarkCountsIt) {
  auto rows = kQuietBoard;
  // Traded west, the 1 at (3, 2) turns the row into 1 1 1 8 5, a line of three. Traded east it
  // gives 1 1 8 5 1, which is none, so only the first mark is lit.
  rows[2] = "1 1 8 1 5";
  play(rows);
  helper.showSwapTargets(at(3, 2), game->grid(), layer.get(), 4, 4);
  EXPECT_EQ(markPaths(), (std::vector<std::string>{kLit, kMark}));  // west, then east
  ASSERT_EQ(helper.removeCounts().size(), 1u);
  auto& count = helper.removeCounts()[0];
  EXPECT_EQ(count->text(), "5");  // one row of three: once for every cell of the row
  EXPECT_FLOAT_EQ(count->x, helper.swapTargets()[0]->x);
  EXPECT_FLOAT_EQ(count->y, helper.swapTargets()[0]->y);
  EXPECT_EQ(count->fontSize(), 20);
  // The count goes together with the marks, which leaves the layer without children.
  helper.removeSwapTargets();
  EXPECT_TRUE(helper.swapTargets().empty());
  EXPECT_TRUE(helper.removeCounts().empty());
  EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(PlayHelperTest, ALineStandingElsewhereLightsEveryMark) {
  auto rows = kQuietBoard;
  // Neither trade of the 3 at (2, 2), with (2, 1) or (2, 3), touches the line in row 0. The search
  // covers the whole board after a trade, so it finds that line both times and lights both marks.
  rows[0] = "1 1 1 8 9";
  rows[2] = "6 7 3 9 5";
  play(rows);
  helper.showSwapTargets(at(2, 2), game->grid(), layer.get(), 4, 4);
  EXPECT_EQ(markPaths(), (std::vector<std::string>{kLit, kLit}));
  EXPECT_TRUE(helper.removeCounts().empty());  // only the west mark counts
}

// The search runs from cell after cell and adds a kind for each line it meets, so one line is
// counted repeatedly. Three 1s in a row are found from all five cells of that row, giving 5. The
// diagonal (2, 0), (3, 1), (4, 2) has just three cells and gives 3, while the up-right diagonal is
// counted once.
TEST_F(PlayHelperTest, TheWouldMatchTestCountsTheKindsFoundCellByCell) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::size_t length;
  } cases[] = {
      {"a row", {"1 1 1 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, 5},
      {"a column", {"1 6 7 8 9", "1 11 12 13 14", "1 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, 5},
      {"the long down-right diagonal", {"1 6 7 8 9", "10 1 12 13 14", "6 7 1 9 5", "11 12 13 14 10", "7 8 9 5 6"}, 5},
      {"a short down-right diagonal", {"5 6 1 8 9", "10 11 12 1 14", "6 7 8 9 1", "11 12 13 14 10", "7 8 9 5 6"}, 3},
      {"an up-right diagonal", {"5 6 1 8 9", "10 1 12 13 14", "1 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, 1},
      {"no line", kQuietBoard, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(c.rows);
    // Trading a piece with itself leaves the board as it stands.
    EXPECT_EQ(PlayHelper::testGrid(game->grid(), at(4, 4), at(4, 4), 4, 4).size(), c.length);
  }
  lintrel::KindBoard kinds(5, std::vector<lintrel::Kind>(5, "9"));
  // A KindBoard is indexed by column, then row. Row 0 therefore reads 1 1 1 9 9 and column 0 reads
  // 1 2 2 2 9.
  for (int i = 0; i < 3; ++i) kinds[i][0] = "1", kinds[0][i + 1] = "2";  // a row of "1", a column of "2" below
  // Found in the order row, column, down-right diagonal: "9" stands on the diagonal from (1, 1).
  EXPECT_EQ(PlayHelper::testByPiece(kinds, 0, 0, 4, 4), (std::vector<lintrel::Kind>{"1", "2", "9"}));
  // From (0, 2), row 2 reads 2 9 9 9 9 and gives "9", and column 0 gives "2". The down-right
  // diagonal holds 2 9 9, too short for a line.
  EXPECT_EQ(PlayHelper::testByPiece(kinds, 0, 2, 4, 4), (std::vector<lintrel::Kind>{"9", "2"}));
}

// A small glue board: Classic, except that every re-imaging hands the board to resetPieces.
class GlueTest : public PlayHelperTest {
 protected:
  lintrel::BoardHooks& hooks() { return game->hooks(); }

  void playGlue(const std::vector<std::string>& rows) {
    lintrel::PlayMode mode = lintrel::classicPlayMode();
    mode.pictures.emptyCellTiles = false;
    mode.extras.makers = {lintrel::glueRefillExtra()};
    play(rows, mode);
  }
};

TEST_F(GlueTest, EmptiedCellsTurnToGlueHalfASecondLater) {
  playGlue({". 6 7 8 9", "10 11 12 13 14", "6 7 . 9 5", "11 12 13 14 10", "7 8 9 5 ."});
  helper.resetPieces(game->hooks(), 4, 4, game->owner());
  // Stops just short of the half second to show that the cells stay empty until the step itself.
  runUntilBefore(500);
  EXPECT_EQ(kind(0, 0), "empty");
  runUntil(500);
  EXPECT_EQ(kind(0, 0), "glue");
  EXPECT_EQ(kind(2, 2), "glue");
  EXPECT_EQ(kind(4, 4), "glue");
  EXPECT_EQ(game->grid().at(2, 2)->imagePath, "assets/game/piece_glue.png");
  ASSERT_EQ(hooks().borderGlue().size(), 3u);
  EXPECT_EQ(hooks().borderGlue()[1]->xPosition, 2);
  EXPECT_EQ(hooks().borderGlue()[1]->yPosition, 2);
  EXPECT_EQ(hooks().borderGlue()[1]->pieceType, "glue");
  // Each glue cell's own re-imaging scheduled the cells still empty then: they turn to glue again.
  app.advanceMs(500);
  // The step for (0, 0) finds two cells still empty and schedules both, the step for (2, 2)
  // schedules (4, 4) once more, and the last finds none. That adds 2 + 1 entries to the first 3.
  EXPECT_EQ(hooks().borderGlue().size(), 6u);
  EXPECT_EQ(app.timers().pendingFor(game->owner()), 1u);  // only the clock is left
}

TEST_F(GlueTest, TheStepTurnsTheCellWhateverItHoldsByThen) {
  playGlue({". 6 7 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  helper.resetPieces(game->hooks(), 4, 4, game->owner());
  // Fills the cell after its step was scheduled. The step does not look at the kind again, so the
  // new piece turns to glue too.
  game->grid().at(0, 0)->pieceType = "1";
  app.advanceMs(500);
  EXPECT_EQ(kind(0, 0), "glue");
}

TEST_F(GlueTest, AClearedLineTurnsToGlueAndCellsMayBeAppendedMoreThanOnce) {
  playGlue({"1 1 1 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  game->clearAfterMoves(false);  // three re-imagings: the cells are scheduled once, twice, three times
  // Spans two of the half-second delays, so steps scheduled by the first glue cells have run as
  // well.
  app.advanceMs(1000);
  EXPECT_EQ(board()[0], "glue glue glue 8 9");
  EXPECT_GT(hooks().borderGlue().size(), 3u);
  EXPECT_EQ(app.timers().pendingFor(game->owner()), 1u);  // the clock
}

TEST_F(GlueTest, GlueStepsOfAnEndedBoardAreDropped) {
  playGlue({". 6 7 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  helper.resetPieces(game->hooks(), 4, 4, game->owner());
  // The step is already waiting when the board ends, so ending has to drop what was scheduled for
  // this owner.
  game->end();
  app.advanceMs(1000);
  EXPECT_EQ(kind(0, 0), "empty");
  EXPECT_TRUE(hooks().borderGlue().empty());
  // The slots the ended board left behind do nothing.
  hooks().removePieceAt(1, 1, {});
  EXPECT_EQ(hooks().getRandomPiece(1, 1), nullptr);
  EXPECT_EQ(kind(1, 1), "11");
}

}  // namespace
}  // namespace boardtest
