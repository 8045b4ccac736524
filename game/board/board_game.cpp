/*
 * Deals a board, shows it and turns touches into moves. A deal or a given layout fills the grid,
 * hideNewGrid gives each piece an image id, and showGrid enters those ids in pieceByImage_, where
 * touches look them up. A finished touch goes through checkSwipeDirection and movePieceTo to the
 * clear pass. Delayed steps are scheduled under owner_, so end() can cancel them together.
 */
#include "game/board/board_game.hpp"

#include "engine/system/device.hpp"
#include "game/board/board_layout.hpp"
#include "game/board/board_texts.hpp"
#include "game/board/deal_rules.hpp"

namespace lintrel {

// There is no default case, so a compiler that checks enum switches can point out a state without
// a name.
const char* unlockSwitchStateName(UnlockSwitchState state) {
  switch (state) {
    case UnlockSwitchState::waiting:
      return "waiting";
    case UnlockSwitchState::ready:
      return "ready";
    case UnlockSwitchState::resting:
      return "resting";
    case UnlockSwitchState::cut:
      return "cut";
    case UnlockSwitchState::paused:
      return "paused";
    case UnlockSwitchState::over:
      return "over";
  }
  return "?";
}

// Members initialise in the order the class declares them, so mode_ is already filled when grid_,
// timings_ and the values after them read it.
BoardGame::BoardGame(eng::App& app, PlayMode mode, BoardObserver* observer, std::optional<double> seed)
    : app_(app),
      mode_(std::move(mode)),
      observer_(observer ? observer : &nullObserver_),
      random_(seed ? *seed : app.seedFor(static_cast<double>(app.device().now()))),
      owner_(app.newOwner()),
      grid_(mode_.geometry),
      timings_(mode_.drops.timings),
      dropRest_(mode_.drops.rest),
      pointsPerPiece_(mode_.clears.pointsPerPiece) {
  clock_.frontBarWidth = 802;  // the content width and 2
  // Extras are kept in the order of their makers, which is also the order their hooks run in. An
  // empty maker, or one that returns null, adds nothing.
  for (const ExtraMaker& make : mode_.extras.makers)
    if (auto extra = make ? make() : nullptr) extras_.push_back(std::move(extra));
}

// Pending steps capture this, so they must be cancelled before the members go.
BoardGame::~BoardGame() { end(); }

// Null falls back on the game's own nullObserver_, so observer_ can be called without a check.
void BoardGame::setObserver(BoardObserver* observer) { observer_ = observer ? observer : &nullObserver_; }

eng::TimerId BoardGame::after(std::int64_t ms, std::function<void()> fn) {
  return app_.timers().performWithDelay(owner_, ms, std::move(fn));
}

void BoardGame::end() {
  if (ended_) return;
  // Set before the extras are told, so an end() called from gameLeft returns at once.
  ended_ = true;
  for (auto& extra : extras_) extra->gameLeft(*this);
  app_.cancelOwner(owner_);
  // A stale restTimer_ would keep dropInProgress() true after the end.
  gameTimer_ = restTimer_ = 0;
  dragging_ = false;
}

void BoardGame::setStage(StageState s) {
  stage_ = s;
  observer_->stageChanged(s);
}

GridPiece* BoardGame::pieceByImage(ImageId image) const {
  auto it = pieceByImage_.find(image);
  return it == pieceByImage_.end() ? nullptr : it->second.piece.get();
}

ImageId BoardGame::imageAt(int x, int y) const {
  GridPiece* p = grid_.at(x, y);
  // 0 can stand for no image because newImageId() counts from 1.
  return p ? p->image : 0;
}

std::string BoardGame::imageFor(const Kind& kind, const GridPiece& piece) const {
  return mode_.pictures.imageFor ? mode_.pictures.imageFor(kind, piece.powerupType) : pieceImageFor(kind);
}

std::string BoardGame::printGrid() const { return gridDebugText(grid_); }

// --- The deal

PieceRef BoardGame::getRandomPiece(int x, int y) { return makeRandomPiece(x, y, mode_.deal.kinds, random_); }

Kind BoardGame::checkPieceType(const Kind& kind, int x, int y, bool useFixList) {
  const std::vector<Kind>& working = useFixList ? mode_.deal.fixKinds : mode_.deal.redrawKinds;
  return mode_.deal.redrawRule ? mode_.deal.redrawRule(grid_, kind, x, y, working, random_)
                          : redrawAgainstLines(grid_, kind, x, y, working, random_);
}

void BoardGame::cleanGrid(bool useFixList) {
  // Both bounds are inclusive. Each redrawn kind is stored at once, so later cells are judged
  // against the cells already redrawn, not against the first deal.
  for (int x = 0; x <= grid_.xSize(); ++x)
    for (int y = 0; y <= grid_.ySize(); ++y)
      if (GridPiece* p = grid_.at(x, y)) p->pieceType = checkPieceType(p->pieceType, x, y, useFixList);
}

// The order matters: the passes and afterPasses may change kinds, and hideNewGrid picks each
// picture from the final kind. Clearing the map first makes the old board's image ids unknown to
// touches.
void BoardGame::populateGrid() {
  pieceByImage_.clear();
  for (int x = 0; x <= grid_.xSize(); ++x)
    for (int y = 0; y <= grid_.ySize(); ++y) grid_.set(x, y, getRandomPiece(x, y));
  cleanGrid(false);
  if (mode_.deal.fixPass) cleanGrid(true);
  if (mode_.deal.afterPasses) mode_.deal.afterPasses(*this);
  hideNewGrid();
}

void BoardGame::seedDeal(double seed) { random_ = eng::Random(seed); }

void BoardGame::redealAfterFade(int delayMs, int fadeMs) {
  if (ended_ || finished_) return;
  observer_->boardFading(delayMs, fadeMs);
  // With a delay of 200 ms and a fade of 300 ms, the new board comes after 500 ms. populateGrid
  // leaves the pieces unregistered, so showGrid has to follow.
  after(delayMs + fadeMs, [this] {
    observer_->boardFadeEnded();
    populateGrid();
    showGrid();
  });
}

bool BoardGame::loadLayout(const std::vector<std::string>& rows) {
  auto kinds = parseLayout(rows, grid_.defs());
  // Parsing comes before any change, so rows that do not fit leave the present board whole.
  if (!kinds) return false;
  pieceByImage_.clear();
  for (int x = 0; x <= grid_.xSize(); ++x)
    for (int y = 0; y <= grid_.ySize(); ++y) {
      auto piece = std::make_shared<GridPiece>();
      piece->xPosition = x, piece->yPosition = y;
      // The rows come in row by row, but the parsed kinds are indexed by column first. No redraw
      // pass follows, so the layout stands exactly as given.
      piece->pieceType = (*kinds)[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      grid_.set(x, y, std::move(piece));
    }
  hideNewGrid();
  return true;
}

// The new ids are not entered in pieceByImage_ here, so a fresh deal takes no touches until
// showGrid.
void BoardGame::hideNewGrid() {
  for (int x = 0; x <= grid_.xSize(); ++x)
    for (int y = 0; y <= grid_.ySize(); ++y)
      if (GridPiece* p = grid_.at(x, y)) {
        p->image = newImageId();
        p->imagePath = p->isEmpty() ? std::string(kEmptyPieceImage) : imageFor(p->pieceType, *p);
      }
  observer_->boardDealt(grid_);
}

void BoardGame::showGrid() {
  for (int x = 0; x <= grid_.xSize(); ++x)
    for (int y = 0; y <= grid_.ySize(); ++y)
      if (const PieceRef& p = grid_.ref(x, y)) {
        p->drop(grid_.defs());
        pieceByImage_[p->image] = {p, mode_.takesTouches(p->pieceType)};
      }
  // The observer and extras hear of the board only after every piece is registered, so they can
  // look pieces up by image.
  observer_->boardShown(grid_);
  for (auto& extra : extras_) extra->boardShown(*this);
  if (!mode_.drops.bombKind) return;
  // Each bomb on the shown board gets its own fuse: 1500 ms, then 200 ms of swelling, so it bursts
  // 1700 ms after the showing.
  for (int x = 0; x <= grid_.xSize(); ++x)
    for (int y = 0; y <= grid_.ySize(); ++y)
      if (grid_.kindAt(x, y) == *mode_.drops.bombKind) newBombPiece(x, y);
}

void BoardGame::hideCurrentGrid() { observer_->allPiecesHidden(); }

void BoardGame::start() {
  if (started_ || ended_) return;
  started_ = true;
  showGrid();
  if (mode_.hasUnlockSwitch()) setSwitch(UnlockSwitchState::ready);
  observer_->pauseButtonEnabled(!paused_);
  if (mode_.hasClock()) startTimer();
  // A pause asked for during the countdown holds the game until Continue.
  if (paused_) {
    // The flag is cleared so that pause() starts from a running game, after the switch and the
    // clock have been set going.
    paused_ = false;
    pause();
  }
}

// --- Touches

bool BoardGame::touchBegan(ImageId image, BoardPoint at, std::optional<BoardPoint> drawnAt) {
  if (ended_ || paused_ || stage_ != StageState::notstarted) return false;
  auto it = pieceByImage_.find(image);
  if (it == pieceByImage_.end() || !it->second.takesTouches) return false;
  dragged_ = it->second.piece;
  dragging_ = true;
  touchStart_ = at;
  // A circle caught mid-glide follows the finger from where it is drawn, not from where it goes.
  marks_[image] = drawnAt.value_or(dragged_->home());
  observer_->pieceLifted(*dragged_);
  return true;
}

// Only the circle a touch began on answers the rest of that touch: a touch that began on a blank,
// glue, an empty cell or between the pictures moves nothing where it lifts.
GridPiece* BoardGame::heldPiece(ImageId image) const {
  if (!dragging_ || !dragged_) return nullptr;
  GridPiece* piece = pieceByImage(image);
  return piece == dragged_.get() ? piece : nullptr;
}

bool BoardGame::touchMoved(ImageId image, BoardPoint at) {
  if (ended_ || paused_ || stage_ != StageState::notstarted) return false;
  GridPiece* piece = heldPiece(image);
  if (!piece) return false;
  auto mark = marks_.find(image);
  if (mark == marks_.end()) return true;
  // The picture keeps its offset from the finger: touched at x 100 while drawn at 90, it is drawn
  // at 120 when the finger reaches 130.
  observer_->pieceDragged(*piece, {at.x - touchStart_.x + mark->second.x, at.y - touchStart_.y + mark->second.y});
  return true;
}

bool BoardGame::touchEnded(ImageId image, BoardPoint at) {
  if (ended_ || paused_ || stage_ != StageState::notstarted) return false;
  if (!heldPiece(image)) return false;
  // The copy keeps the piece alive through the callbacks and the move, even if dragged_ is
  // replaced meanwhile.
  PieceRef piece = dragged_;
  // The drag must be over before the move is judged, or a clear that empties this piece would
  // report it as still held.
  dragging_ = false;
  marks_.erase(image);
  release_ = at;
  observer_->pieceReleased(*piece);
  checkSwipeDirection(*piece);
  return true;
}

// Unlike a release, a cancelled touch counts no move and runs no clear pass.
bool BoardGame::touchCancelled(ImageId image) {
  if (ended_ || paused_ || stage_ != StageState::notstarted) return false;
  GridPiece* piece = heldPiece(image);
  if (!piece) return false;
  dragging_ = false;
  marks_.erase(image);
  returnPieceToOriginalCoords(*piece);
  return true;
}

void BoardGame::dropHeldPiece() {
  if (!dragging_ || !dragged_) return;
  // With dragging_ off, heldPiece finds nothing, so the later phases of the same touch are
  // refused.
  dragging_ = false;
  returnPieceToOriginalCoords(*dragged_);
}

// --- Moves

void BoardGame::checkSwipeDirection(GridPiece& piece) {
  // The rule gets two distances: from the piece's own coordinates and from where the finger came
  // down. A piece at x 100, touched at 110 and released at 170, gives 70 and 60.
  MoveInput in{piece.pieceType, release_.x - piece.xCoords, release_.y - piece.yCoords, release_.x - touchStart_.x,
               release_.y - touchStart_.y};
  MoveDecision d = mode_.moves.rule ? mode_.moves.rule(in) : MoveDecision{};
  switch (d.result) {
    case MoveResult::invalid:
      updateStatusText(kInvalidMoveText);
      returnPieceToOriginalCoords(piece);
      // An invalid release leaves here, uncounted and without a clear pass. The other results go
      // on to both, even when movePieceTo turns the step down.
      return;
    case MoveResult::noMove:
      returnPieceToOriginalCoords(piece);
      break;
    case MoveResult::step:
      movePieceTo(piece, piece.xPosition + d.dx, piece.yPosition + d.dy, false, false);
      break;
  }
  ++counts_.moves;
  clearAfterMoves(false);
}

// force skips the test for empty and immovable pieces and the afterSwap hook, but not the check
// that the target is on the board.
void BoardGame::movePieceTo(GridPiece& piece, int x, int y, bool force, bool animate) {
  if (!grid_.onBoard(x, y)) {
    returnPieceToOriginalCoords(piece);
    return;
  }
  GridPiece* target = grid_.at(x, y);
  if (!target || target == &piece) return;
  if (!force && (piece.isEmpty() || target->isEmpty() || mode_.isImmovable(piece.pieceType) ||
                 mode_.isImmovable(target->pieceType))) {
    updateStatusText(kInvalidMoveText);
    returnPieceToOriginalCoords(piece);
    return;
  }
  // Coordinates, grid cells and positions must change together, since re-imaging finds a piece's
  // cell by its position. A piece stepping right from (2, 3) takes (3, 3), and its neighbour takes
  // (2, 3).
  std::swap(piece.xCoords, target->xCoords);
  std::swap(piece.yCoords, target->yCoords);
  int px = piece.xPosition, py = piece.yPosition;
  grid_.swapCells(px, py, x, y);
  std::swap(piece.xPosition, target->xPosition);
  std::swap(piece.yPosition, target->yPosition);
  observer_->piecesSwapped(piece, *target, Swap{animate, timings_.moveTime});
  // The hook sees the board after the swap but, in a player's move, before the clear pass.
  if (!force && mode_.moves.afterSwap) mode_.moves.afterSwap(*this, piece, *target);
}

void BoardGame::returnPieceToOriginalCoords(GridPiece& piece) { observer_->pieceReturnedHome(piece); }

}  // namespace lintrel
