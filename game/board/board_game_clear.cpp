// The clear pass, the re-imaging of cells, scoring and bombs.
#include <algorithm>
#include <array>
#include <utility>

#include "game/board/board_game.hpp"
#include "game/board/board_texts.hpp"

namespace lintrel {

namespace {
constexpr std::array<int, 5> kFloatDurations{700, 800, 900, 1100, 500};
constexpr int kBombFuseMs = 1500;
constexpr int kBombSwellMs = 200;
constexpr int kPowerupFloatMs = 1000;
}  // namespace

int BoardGame::clearAfterMoves(bool byDrop, bool penalty) {
  for (auto& extra : extras_) extra->clearPassStarting(*this);
  std::vector<BoardCell> found;
  found.reserve(static_cast<std::size_t>(grid_.defs().columns() * grid_.defs().rows()));
  mode_.clears.rule(grid_, found);
  if (found.empty() && (!byDrop || mode_.clears.moveSoundAfterEveryPass))
    sound(BoardSound::movePieceSound, SoundChannel::defaultUserChannel);
  // An auto-unlock board drops once before the found circles go (that compacts only what was empty
  // already) and once after; a stage re-check leaves its drop to the stage.
  const bool dropsItself = autoUnlocks() && !found.empty() && !stageRecheck_;
  if (dropsItself) dropGrid();

  int floatPoints = penalty                            ? -pointsPerPiece_
                    : !byDrop                          ? pointsPerPiece_
                    : stage_ == StageState::notstarted ? mode_.drops.pointsPerPiece
                                                       : mode_.clock.bonusStage.pointsPerPiece;
  int n = 0;
  for (const BoardCell& cell : found) {
    GridPiece* piece = grid_.at(cell.x, cell.y);
    if (!piece || piece->isEmpty()) continue;  // an earlier entry emptied it
    BoardPoint home = piece->home();
    removePieceAt(cell.x, cell.y, byDrop);
    int duration = kFloatDurations[static_cast<std::size_t>(random_.range(0, kFloatDurations.size() - 1))];
    observer_->floatingNumber({home, floatPoints, duration});
    ++n;
  }

  if (byDrop) {
    if (!stageRecheck_) curentDropScore_ += static_cast<std::int64_t>(mode_.drops.pointsPerPiece) * n;
  } else if (n > 0 && penalty) {
    addToScore(-static_cast<std::int64_t>(pointsPerPiece_) * n);
  } else if (n > 0) {
    const BonusTier& tier = mode_.clears.tiers.forCount(n);
    if (tier.multiplier > 1) ++counts_.clearsByMultiplier[tier.multiplier];
    if (!tier.statusText.empty()) updateStatusText(tier.statusText);
    sound(tier.sound, SoundChannel::defaultUserChannel);
    // The last scoring move's bonus replaces any the clock has not yet booked.
    if (tier.bonusTicks > 0) bonusTicksPending_ = tier.bonusTicks;
    addToScore(static_cast<std::int64_t>(pointsPerPiece_) * n * tier.multiplier);
    counts_.bonusTicksGained += bonusTicksPending_;
  }
  if (dropsItself) dropGrid();
  if (!byDrop && !penalty && mode_.clears.afterPlayerClear) mode_.clears.afterPlayerClear(*this, n);
  return n;
}

void BoardGame::removePieceAt(int x, int y, bool byDrop, bool spin, const std::string& anim,
                              std::optional<BoardPoint> flyTo) {
  if (!grid_.onBoard(x, y)) return;
  const std::string mode = anim == "none" || anim == "anomaly" ? anim : "alphaHide";
  setNewImageForPiece(grid_.at(x, y), std::string(kEmptyPieceImage), Kind(PieceTypes::empty), mode,
                      spin || mode_.pictures.emptiedPicturesSpin, flyTo);
}

void BoardGame::powerupScore(int x, int y) {
  GridPiece* p = grid_.at(x, y);
  if (!p || finished_ || ended_) return;  // the summary's score is final
  observer_->floatingNumber({p->home(), pointsPerPiece_, kPowerupFloatMs});
  addToScore(pointsPerPiece_);
}

void BoardGame::setNewImageForPiece(GridPiece* piece, const std::string& imagePath, const Kind& kind,
                                    const std::string& anim, bool spin, std::optional<BoardPoint> flyTo) {
  if (!piece) return;
  Reimage r;
  r.oldImage = piece->image;
  r.newImage = newImageId();
  r.path = imagePath;
  r.kind = kind;
  r.anim = anim;
  r.spin = spin;
  r.flyTo = flyTo;
  // A pattern's blank makes way at once; every other emptied picture goes with the removal animation.
  r.emptied = isEmptyKind(kind) && !sameKind(piece->pieceType, PieceTypes::blank);
  // An emptied cell loses its special circle; the scene hears which one it was.
  if (isEmptyKind(kind)) r.powerup = std::exchange(piece->powerupType, {});
  r.powerupFires = !r.powerup.empty() && stage_ == StageState::notstarted && anim != "anomaly";
  if (r.emptied && mode_.pictures.vanishImageFor) {
    // A power-up that fires is spent: the circle vanishes plain.
    r.vanishPath = mode_.pictures.vanishImageFor(piece->pieceType, r.powerupFires ? "" : r.powerup);
    r.emptied = !r.vanishPath.empty();
  }
  // A held circle that changes picture (cleared, caught by glue) leaves the finger: its drag is over.
  if (dragging_ && dragged_.get() == piece) {
    dragging_ = false;
    marks_.erase(r.oldImage);
    r.wasHeld = true;
  }
  r.takesTouches = mode_.takesTouches(kind);
  r.removeTime = timings_.removeTime;
  r.showTime = timings_.showTime;

  piece->image = r.newImage;
  piece->imagePath = imagePath;
  piece->pieceType = kind;
  // The replaced picture's entry goes with it, so a game of any length keeps one a cell.
  pieceByImage_.erase(r.oldImage);
  marks_.erase(r.oldImage);
  // Only a piece that stands on the board can be touched through its image.
  if (grid_.at(piece->xPosition, piece->yPosition) == piece)
    pieceByImage_[r.newImage] = {grid_.ref(piece->xPosition, piece->yPosition), r.takesTouches};
  observer_->pieceReimaged(*piece, r);
  for (auto& extra : extras_) extra->pieceReimaged(*this, *piece);
}

void BoardGame::updateStatusText(const std::string& text) { observer_->statusText(text); }

void BoardGame::addToScore(std::int64_t points) {
  score_ = std::max<std::int64_t>(0, score_ + points);
  observer_->scoreChanged(score_);
}

// The burst is tied to the cell, not to the bomb: whatever stands there after the fuse goes.
void BoardGame::newBombPiece(int x, int y) {
  observer_->bombArmed(x, y);
  after(kBombFuseMs, [this, x, y] {
    observer_->bombSwelling(x, y);
    after(kBombSwellMs, [this, x, y] { burstBomb(x, y); });
  });
}

void BoardGame::burstBomb(int x, int y) {
  observer_->bombBurst(x, y);
  sound(BoardSound::bombSound, SoundChannel::defaultGameChannel);
  removePieceAt(x, y, false, false);
  static constexpr int kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  std::int64_t points = 0;
  for (const auto& [dx, dy] : kNeighbours) {
    GridPiece* p = grid_.at(x + dx, y + dy);
    if (!p || p->isEmpty()) continue;
    removePieceAt(x + dx, y + dy, false, false);
    points += pointsPerPiece_;
  }
  addToScore(points);
  updateStatusText(kBombBonusText);
}

}  // namespace lintrel
