#include "game/board/play_pieces.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/input/touch_input.hpp"
#include "game/board/board_game.hpp"

namespace lintrel {

namespace {
constexpr float kLiftedAlpha = 0.7f;
constexpr eng::Color kFloatColour{244, 239, 0, 255};
constexpr float kFloatFont = 33;
constexpr float kFloatRise = 100;
constexpr std::int64_t kBombSwellMs = 200;
constexpr std::int64_t kFlyAwayMs = 600;

float f(double v) { return static_cast<float>(v); }

// How an emptied picture goes: it grows to twice its size and fades over removeTime, or only fades
// over showTime.
eng::Tween vanish(const Reimage& r, const eng::DisplayObject& picture) {
  eng::Tween out;
  out.alpha = 0;
  if (r.anim == kFadeOnlyVanish) {
    out.time = r.showTime;
    return out;
  }
  out.xScale = out.yScale = 2 * picture.xScale;
  out.time = r.removeTime, out.easing = eng::Easing::InQuad;
  if (r.spin) out.rotation = picture.rotation + 720;
  return out;
}
}  // namespace

PlayPieces::PlayPieces(eng::App& app, eng::Group& view, eng::Group& layer, eng::Owner owner)
    : app_(app), view_(view), layer_(layer), owner_(owner) {}

eng::Image* PlayPieces::imageOf(ImageId id) const {
  auto it = images_.find(id);
  return it == images_.end() ? nullptr : it->second.get();
}

std::shared_ptr<eng::Image> PlayPieces::makeImage(ImageId id, const std::string& path, BoardPoint at) {
  double size = game_ ? game_->grid().defs().pieceSize : 128;
  auto image = app_.display().newImageRect(&layer_, path, f(size), f(size));
  image->x = f(at.x), image->y = f(at.y);
  image->name = "piece " + std::to_string(id);
  image->addTouchListener([this, id](eng::TouchEvent& ev) { return onTouch(id, ev); });
  images_[id] = image;
  return image;
}

// Board units are the piece layer's own, so a view slid by the drawer still hits the right cell.
BoardPoint PlayPieces::toBoard(float x, float y) const {
  eng::Affine inverse;
  if (!layer_.worldTransform().invert(inverse)) return {x, y};
  eng::Point p = inverse.apply(x, y);
  return {p.x, p.y};
}

bool PlayPieces::onTouch(ImageId id, eng::TouchEvent& ev) {
  if (!game_) return false;
  BoardPoint at = toBoard(ev.x, ev.y);
  auto& touch = app_.touch();
  if (ev.phase == eng::TouchPhase::Began) {
    eng::Image* image = imageOf(id);
    std::optional<BoardPoint> drawnAt;
    if (image) drawnAt = BoardPoint{image->x, image->y};
    if (!game_->touchBegan(id, at, drawnAt)) return false;
    held_ = id, heldFinger_ = ev.id;
    if (image) touch.setFocus(image, ev.id);
    return true;
  }
  // The rest of a touch belongs to the piece it began on, never to one it passes over or lifts on.
  if (held_ != id || heldFinger_ != ev.id) return false;
  if (ev.phase == eng::TouchPhase::Moved) return game_->touchMoved(id, at);
  touch.releaseFocus(ev.id);
  held_.reset();
  return ev.phase == eng::TouchPhase::Ended ? game_->touchEnded(id, at) : game_->touchCancelled(id);
}

void PlayPieces::releaseFocus() {
  if (!held_) return;
  app_.touch().releaseFocus(heldFinger_);
  held_.reset();
}

void PlayPieces::dealt(const Grid& grid) {
  // A new deal replaces every picture of the one before.
  for (auto& [id, image] : images_) image->removeSelf();
  images_.clear();
  glides_.clear();
  held_.reset();
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y)
      if (const GridPiece* p = grid.at(x, y)) makeImage(p->image, p->imagePath, grid.defs().centreOf(x, y))->visible = false;
}

void PlayPieces::shown(const Grid& grid) {
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y)
      if (const GridPiece* p = grid.at(x, y))
        if (auto* image = imageOf(p->image)) {
          image->x = f(p->xCoords), image->y = f(p->yCoords);
          image->visible = true;
        }
}

void PlayPieces::allHidden() {
  for (auto& [id, image] : images_) image->visible = false;
}

void PlayPieces::lifted(const GridPiece& piece) {
  // A glide under way stops where the finger caught the picture.
  if (auto g = glides_.find(piece.image); g != glides_.end()) app_.transitions().cancel(g->second), glides_.erase(g);
  if (auto* image = imageOf(piece.image)) {
    image->toFront();
    image->alpha = kLiftedAlpha;
  }
}

void PlayPieces::dragged(const GridPiece& piece, BoardPoint at) {
  if (auto* image = imageOf(piece.image)) image->x = f(at.x), image->y = f(at.y);
}

void PlayPieces::released(const GridPiece& piece) {
  if (auto* image = imageOf(piece.image)) image->alpha = 1;
}

void PlayPieces::returnedHome(const GridPiece& piece) {
  if (auto* image = imageOf(piece.image)) image->alpha = 1;
  moveTo(piece.image, piece.home(), nullptr);
}

void PlayPieces::moveTo(ImageId id, BoardPoint at, const Swap* glide) {
  auto it = images_.find(id);
  if (it == images_.end()) return;
  // A new move replaces a glide still under way, never the fades.
  if (auto g = glides_.find(id); g != glides_.end()) app_.transitions().cancel(g->second), glides_.erase(g);
  if (!glide) {
    it->second->x = f(at.x), it->second->y = f(at.y);
    return;
  }
  eng::Tween t;
  t.x = f(at.x), t.y = f(at.y), t.time = glide->moveTime, t.easing = eng::Easing::InExpo;
  glides_[id] = app_.transitions().to(owner_, it->second, t);
}

void PlayPieces::swapped(const GridPiece& moved, const GridPiece& target, const Swap& swap) {
  moveTo(moved.image, moved.home(), swap.animate ? &swap : nullptr);
  moveTo(target.image, target.home(), nullptr);
}

// The old picture leaves the map at once (it shows no piece any more) and the layer later.
void PlayPieces::retire(ImageId id, std::int64_t afterMs) {
  auto it = images_.find(id);
  if (it == images_.end()) return;
  std::shared_ptr<eng::Image> image = it->second;
  images_.erase(it);
  glides_.erase(id);
  if (afterMs <= 0) {
    image->removeSelf();
    return;
  }
  app_.timers().performWithDelay(owner_, afterMs, [image] { image->removeSelf(); });
}

void PlayPieces::reimaged(const GridPiece& piece, const Reimage& r) {
  BoardPoint at = piece.home();
  std::shared_ptr<eng::Image> old;
  if (auto it = images_.find(r.oldImage); it != images_.end()) {
    old = it->second;
    // A held picture leaves the finger: the new one stands on the cell, not where the finger was.
    if (!r.wasHeld) at = {old->x, old->y};
  }
  if (r.wasHeld && held_ == r.oldImage) releaseFocus();
  auto image = makeImage(r.newImage, r.path, at);
  if (r.anim == "alphaShow") {
    image->alpha = 0;
    eng::Tween in;
    in.alpha = 1, in.time = r.showTime;
    app_.transitions().to(owner_, image, in);
  }
  if (!old) return;
  if (r.emptied && r.flyTo) {
    eng::Tween away;
    away.x = f(r.flyTo->x), away.y = f(r.flyTo->y), away.alpha = 0, away.time = kFlyAwayMs;
    away.easing = eng::Easing::InExpo;
    app_.transitions().to(owner_, old, away);
    retire(r.oldImage, kFlyAwayMs);
  } else if (r.emptied && !r.vanishPath.empty()) {
    // A copy of the given picture vanishes in the old one's place; the old one goes at once.
    auto copy = app_.display().newImageRect(&layer_, r.vanishPath, old->width(), old->height());
    copy->x = old->x, copy->y = old->y, copy->xScale = old->xScale, copy->yScale = old->yScale;
    copy->rotation = old->rotation;
    copy->name = "vanishing " + std::to_string(r.oldImage);
    retire(r.oldImage, 0);
    eng::Tween out = vanish(r, *copy);
    out.onComplete = [](eng::DisplayObject& o) { o.removeSelf(); };
    app_.transitions().to(owner_, copy, out);
  } else if (r.emptied) {
    eng::Tween out = vanish(r, *old);
    app_.transitions().to(owner_, old, out);
    retire(r.oldImage, out.time);
  } else {
    // Beneath a new piece the old picture shows through while the new one fades in, unless the mode
    // takes it away at once.
    const bool showsThrough = !game_ || game_->mode().pictures.oldPictureUnderFadeIn;
    retire(r.oldImage, r.anim == "alphaShow" && showsThrough ? r.showTime : 0);
  }
}

void PlayPieces::bombArmed(ImageId id) {
  if (auto* image = imageOf(id)) image->toFront();
}

void PlayPieces::bombSwelling(ImageId id) {
  auto it = images_.find(id);
  if (it == images_.end()) return;
  eng::Tween t;
  t.xScale = t.yScale = 2, t.alpha = 0, t.time = kBombSwellMs, t.easing = eng::Easing::OutExpo;
  app_.transitions().to(owner_, it->second, t);
}

void PlayPieces::bombBurst(ImageId id) { bombArmed(id); }

void PlayPieces::floatingNumber(const FloatingNumber& fl) {
  eng::TextOptions t;
  t.text = std::to_string(fl.points), t.font = eng::FontFace::SystemBold, t.fontSize = kFloatFont;
  t.color = kFloatColour;
  eng::Point at = layer_.worldTransform().apply(f(fl.at.x), f(fl.at.y));
  eng::Affine toView;
  if (view_.worldTransform().invert(toView)) at = toView.apply(at.x, at.y);
  t.x = at.x, t.y = at.y;
  auto text = app_.display().newText(&view_, t);
  text->name = "floating number";
  eng::Tween drift;
  drift.y = text->y - kFloatRise, drift.alpha = 0, drift.time = fl.durationMs, drift.easing = eng::Easing::InExpo;
  drift.onComplete = [](eng::DisplayObject& o) { o.removeSelf(); };
  app_.transitions().to(owner_, text, drift);
  std::erase_if(floating_, [](const std::weak_ptr<eng::Text>& t) { return t.expired(); });
  floating_.push_back(text);
}

void PlayPieces::clearFloatingNumbers() {
  for (auto& weak : floating_)
    if (auto text = weak.lock()) text->removeSelf();
  floating_.clear();
}

}  // namespace lintrel
