/*
 * Keeps a pool of timed changes to single circles and carries each from draw to effect. topUp
 * draws cells and add arms a timer for the circle there. When it falls due, fire either arms it
 * again or takes it out of the pool and hands its circle to act, which asks the rule for the new
 * kind and changes the board. Events are looked up by id, since pool entries move in memory as
 * others come and go.
 */
#include "game/board/cell_events.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/app.hpp"
#include "game/board/board_game.hpp"

namespace lintrel {

namespace {
constexpr int kMorphDraws = 64;  // a board dealt from one kind alone has nothing to morph into
}

std::optional<Kind> fluxCellEvent(BoardGame& game, const GridPiece& piece) {
  if (!piece.isEmpty()) return Kind(PieceTypes::empty);
  PieceRef drawn = game.getRandomPiece(piece.xPosition, piece.yPosition);
  return drawn->pieceType;
}

std::optional<Kind> morphCellEvent(BoardGame& game, const GridPiece& piece) {
  if (piece.isEmpty()) return std::nullopt;
  for (int i = 0; i < kMorphDraws; ++i) {
    PieceRef drawn = game.getRandomPiece(piece.xPosition, piece.yPosition);
    if (!sameKind(drawn->pieceType, piece.pieceType)) return drawn->pieceType;
  }
  return std::nullopt;
}

std::vector<CellEvents::Event>::iterator CellEvents::find(std::uint64_t id) {
  return std::find_if(pool_.begin(), pool_.end(), [id](const Event& e) { return e.id == id; });
}

int CellEvents::pendingOn(const GridPiece& piece) const {
  return static_cast<int>(std::count_if(pool_.begin(), pool_.end(), [&](const Event& e) { return e.piece.get() == &piece; }));
}

std::vector<std::int64_t> CellEvents::dueOn(const GridPiece& piece) const {
  std::vector<std::int64_t> due;
  for (const Event& e : pool_)
    if (e.piece.get() == &piece) due.push_back(e.dueMs);
  // A deferred event keeps its place in the pool but gets a later time, so pool order is not due
  // order.
  std::sort(due.begin(), due.end());
  return due;
}

void CellEvents::topUp(BoardGame& game) {
  // The same tests as in add: without them here add would refuse, the pool would not grow and the
  // loop below would never end.
  if (closed_ || game.ended() || game.finished()) return;
  Grid& grid = game.grid();
  while (pool_.size() < kCellEventPoolSize) {
    int x = static_cast<int>(game.random().range(0, grid.xSize()));
    int y = static_cast<int>(game.random().range(0, grid.ySize()));
    if (!grid.ref(x, y)) return;  // no board dealt yet
    // Nothing bars a cell from being drawn twice, so one circle can hold several events.
    add(game, grid.ref(x, y), drawDelay(game));
  }
}

void CellEvents::add(BoardGame& game, PieceRef piece, int delayMs) {
  if (closed_ || game.ended() || game.finished() || !piece) return;
  Event event{nextId_++, 0, std::move(piece)};
  arm(game, event, delayMs);
  pool_.push_back(std::move(event));
}

int CellEvents::drawDelay(BoardGame& game) {
  return kCellEventDelays[static_cast<std::size_t>(game.random().range(0, kCellEventDelays.size() - 1))];
}

void CellEvents::arm(BoardGame& game, Event& event, int delayMs) {
  std::uint64_t id = event.id;
  event.dueMs = game.app().clock().nowMs() + delayMs;
  event.timer = game.app().timers().performWithDelay(game.owner(), delayMs, [this, &game, id] { fire(game, id); });
}

void CellEvents::fire(BoardGame& game, std::uint64_t id) {
  auto it = find(id);
  if (it == pool_.end() || game.ended()) return;
  // Nothing acts in the middle of a drop or under a finger: the event waits a fresh delay.
  if (game.dropsInProgress() > 0 || game.dragging()) {
    arm(game, *it, drawDelay(game));
    lastDeferred_[it->piece.get()] = id;
    return;
  }
  // Taking the event out first makes room for the topUp in act, and the local reference keeps the
  // circle alive while it is changed.
  PieceRef piece = std::move(it->piece);
  pool_.erase(it);
  act(game, *piece);
}

void CellEvents::act(BoardGame& game, GridPiece& piece) {
  // A piece a new deal replaced stands nowhere any more.
  if (game.grid().at(piece.xPosition, piece.yPosition) != &piece) return;
  // The rule runs before the pause test, so its random draws are used up even when the event is
  // spent. A spent event is not replaced here: a pool of 16 stays at 15 until the next topUp.
  std::optional<Kind> kind = rule_(game, piece);
  if (!kind) return;
  // Under the pause menu and from time-up on, an event is spent without a change.
  if (game.paused() || game.stageState() != StageState::notstarted) return;
  const bool empties = isEmptyKind(*kind);
  const auto& imageFor = game.mode().pictures.imageFor;
  const std::string path = empties    ? std::string(kEmptyPieceImage)
                           : imageFor ? imageFor(*kind, piece.powerupType)
                                      : pieceImageFor(*kind);
  game.setNewImageForPiece(&piece, path, *kind, empties ? kFadeOnlyVanish : "alphaShow", false);
  topUp(game);
  // A new circle may complete lines: they clear and pay as a player's move.
  if (!empties) game.clearAfterMoves(false);
}

void CellEvents::pieceReimaged(BoardGame& game, GridPiece& piece) {
  if (!piece.isEmpty()) return;
  // The record can outlive its event, which may have acted since. Ids are not reused, so the
  // search then fails and only the record goes.
  auto record = lastDeferred_.find(&piece);
  if (record == lastDeferred_.end()) return;
  auto it = find(record->second);
  lastDeferred_.erase(record);
  if (it == pool_.end()) return;
  game.app().timers().cancel(it->timer);
  pool_.erase(it);
}

void CellEvents::close(BoardGame& game) {
  closed_ = true;
  for (const Event& e : pool_)
    if (game.app().timers().exists(e.timer)) game.app().timers().cancel(e.timer);
  pool_.clear();
  lastDeferred_.clear();
}

ExtraMaker cellEventsExtra(CellEventRule rule) {
  // Each call makes a new pool with its own copy of the rule, so games share no events.
  return [rule = std::move(rule)] { return std::make_unique<CellEvents>(rule); };
}

}  // namespace lintrel
