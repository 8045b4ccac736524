/*
 * Implements the display tree: groups own their children through shared pointers, while each child
 * points back to its group with a raw pointer that the group keeps up to date. Transforms,
 * visibility and alpha are worked out on request by walking those parent pointers to the root.
 * Sprites advance when update() is given the time, and texts lay themselves out when a size or
 * their lines are first asked for after a change.
 */
#include "engine/display/display_object.hpp"

#include <algorithm>

#include "engine/input/touch_event.hpp"

namespace eng {

const char* kindName(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Group: return "group";
    case ObjectKind::Image: return "image";
    case ObjectKind::Sprite: return "sprite";
    case ObjectKind::Text: return "text";
    case ObjectKind::Rect: return "rect";
    case ObjectKind::RoundedRect: return "roundedRect";
    case ObjectKind::Circle: return "circle";
    case ObjectKind::Line: return "line";
  }
  return "object";
}

// Group::remove() leaves removed_ alone, so an object that merely moves between groups is not
// marked; insertAt() clears the mark again.
void DisplayObject::removeSelf() {
  // Marked first: the parent may hold the last reference, and then this object is gone after remove().
  removed_ = true;
  if (parent_) parent_->remove(this);
}

bool DisplayObject::onStage() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->kind() == ObjectKind::Group && static_cast<const Group*>(o)->isStageRoot;
}

void DisplayObject::toFront() {
  if (parent_) parent_->moveToFront(this);
}
void DisplayObject::toBack() {
  if (parent_) parent_->moveToBack(this);
}

// Composes outwards from the nearest group to the root. Transforms do not commute, so both this
// order and the side each ancestor is applied on matter. Nothing is cached.
Affine DisplayObject::worldTransform() const {
  Affine m = localTransform();
  for (const Group* p = parent_; p; p = p->parent()) m = p->localTransform().then(m);
  return m;
}

// Places the box around the anchor: a width of 100 spans -50 to 50 with anchor 0.5, and 0 to 100
// with anchor 0.
Bounds DisplayObject::localBox() const {
  float w = width(), h = height();
  return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

Bounds DisplayObject::contentBounds() const {
  Bounds b = localBox();
  Affine m = worldTransform();
  // All four corners are needed because rotation can make any of them the outermost; a 100 x 100
  // box turned by 45 degrees covers about 141 x 141.
  Point p[4] = {m.apply(b.xMin, b.yMin), m.apply(b.xMax, b.yMin), m.apply(b.xMin, b.yMax), m.apply(b.xMax, b.yMax)};
  Bounds out{p[0].x, p[0].y, p[0].x, p[0].y};
  for (auto& q : p) out = out.unite({q.x, q.y, q.x, q.y});
  return out;
}

bool DisplayObject::effectivelyVisible() const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (!o->visible || o->alpha <= 0) return false;
  return true;
}

// Alphas multiply down the tree, so 0.5 inside a group at 0.5 gives 0.25, and one hidden ancestor
// gives 0.
float DisplayObject::effectiveAlpha() const {
  float a = 1;
  for (const DisplayObject* o = this; o; o = o->parent_) a *= o->visible ? o->alpha : 0;
  return a;
}

bool DisplayObject::dispatchTouch(TouchEvent& ev) {
  // Copy: a handler may add or clear listeners, or remove the object.
  auto handlers = touchHandlers_;
  // Keeps the object alive until the loop ends, even if a handler drops the last outside
  // reference. The object must already be owned by a shared_ptr. The first handler to return true
  // stops the rest.
  auto self = shared_from_this();
  for (auto& h : handlers)
    if (h(ev)) return true;
  return false;
}

bool DisplayObject::dispatchTap(TapEvent& ev) {
  auto handlers = tapHandlers_;
  auto self = shared_from_this();
  for (auto& h : handlers)
    if (h(ev)) return true;
  return false;
}

// Children may outlive the group through other references, so their raw parent pointers must not
// be left dangling.
Group::~Group() {
  for (auto& c : children_) c->parent_ = nullptr;
}

void Group::insert(const ObjectPtr& child) { insertAt(children_.size(), child); }

void Group::insertAt(std::size_t index, const ObjectPtr& child) {
  if (!child || child.get() == this) return;
  // The argument may refer to the very slot that remove() erases from the old group, so a separate
  // reference is held and used from there on.
  ObjectPtr keep = child;
  if (child->parent_) child->parent_->remove(child.get());
  // Clamped after the removal: bringing the first of three children to the front asks for index 3,
  // but two are left, so it lands at 2.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->parent_ = this;
  keep->removed_ = false;
}

void Group::remove(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  (*it)->parent_ = nullptr;
  // This may destroy the child, so its parent pointer is cleared beforehand.
  children_.erase(it);
}

void Group::clear() {
  // Moved out first, so the group is already empty and the children detached by the time any of
  // them is destroyed.
  auto old = std::move(children_);
  children_.clear();
  for (auto& c : old) c->parent_ = nullptr, c->removed_ = true;
}

void Group::moveToFront(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  // Holds the child across the erase, since the group may be its sole owner.
  ObjectPtr keep = *it;
  children_.erase(it);
  children_.push_back(keep);
}

void Group::moveToBack(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  ObjectPtr keep = *it;
  children_.erase(it);
  children_.insert(children_.begin(), keep);
}

Bounds Group::contentBounds() const {
  Bounds b = Bounds::none();
  for (auto& c : children_)
    if (c->visible) b = b.unite(c->contentBounds());
  // With nothing to measure, the result is a zero-size box at the group's own origin. Hidden
  // children are skipped above, but those with alpha 0 still count.
  if (b.empty()) {
    Point p = worldTransform().apply(0, 0);
    return {p.x, p.y, p.x, p.y};
  }
  return b;
}

Sprite::Sprite(ImageSheet sheet, std::vector<SpriteSequence> seqs, float w, float h)
    : Image(ObjectKind::Sprite, sheet.path, w, h), sheet_(std::move(sheet)), seqs_(std::move(seqs)) {
  // Guarantees at least one sequence, because the other methods index seqs_[current_] unchecked.
  // The default plays the whole sheet in one second, looping forever.
  if (seqs_.empty()) seqs_.push_back({"default", 1, std::max(1, sheet_.numFrames), 1000, 0});
}

// An unknown name keeps the current sequence but still restarts it. Setting lastMs_ to -1 makes
// the next update() count no elapsed time; whether it is playing stays unchanged.
void Sprite::setSequence(const std::string& n) {
  for (std::size_t i = 0; i < seqs_.size(); ++i)
    if (seqs_[i].name == n) current_ = i;
  frame_ = 1, loops_ = 0, carryMs_ = 0, lastMs_ = -1;
}

void Sprite::setFrame(int f) {
  const auto& s = seqs_[current_];
  frame_ = std::clamp(f, 1, s.count);
  carryMs_ = 0;
}

int Sprite::sheetFrame() const { return seqs_[current_].start + frame_ - 1; }

void Sprite::update(std::int64_t nowMs) {
  if (lastMs_ < 0) lastMs_ = nowMs;
  std::int64_t dt = nowMs - lastMs_;
  // Moved on even while paused, so the pause is not made up for on resuming.
  lastMs_ = nowMs;
  if (!playing_) return;
  const auto& s = seqs_[current_];
  if (s.count <= 1 || s.timeMs <= 0) return;
  double perFrame = static_cast<double>(s.timeMs) / s.count;
  carryMs_ += static_cast<double>(dt);
  // Whole frames are used up and the rest is carried over: 8 frames in 1000 ms take 125 ms each,
  // so 300 ms advances two and carries 50. With loopCount 2, the first end restarts the sequence
  // and the second stops on its last frame.
  while (carryMs_ >= perFrame && playing_) {
    carryMs_ -= perFrame;
    if (frame_ < s.count) {
      ++frame_;
    } else if (s.loopCount == 0 || ++loops_ < s.loopCount) {
      frame_ = 1;
      if (onSprite) onSprite("loop");
    } else {
      playing_ = false;
      if (onSprite) onSprite("ended");
    }
  }
}

Text::Text(TextMeasurer& measurer, std::string text, FontFace face, float size)
    : DisplayObject(ObjectKind::Text), measurer_(measurer), text_(std::move(text)), face_(face), size_(size) {}

void Text::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  layoutDirty_ = true;
  touchRevision();
}

void Text::setFontSize(float s) {
  size_ = s;
  layoutDirty_ = true;
  touchRevision();
}

// A wrapping text reports its box width, not that of its longest line, so the anchor applies to
// the box.
float Text::width() const {
  layout();
  return wrapWidth > 0 ? wrapWidth : measuredW_;
}

float Text::height() const {
  layout();
  return wrapHeight > 0 ? wrapHeight : measuredH_;
}

const std::vector<std::string>& Text::lines() const {
  layout();
  return lines_;
}

float Text::lineHeight() const { return measurer_.lineHeight(face_, size_); }

namespace {
std::vector<std::string> splitParagraphs(const std::string& s) {
  // Starts with one paragraph, so empty text still yields a line, and a trailing newline adds an
  // empty one.
  std::vector<std::string> out(1);
  for (char ch : s) {
    if (ch == '\n') out.emplace_back();
    else out.back() += ch;
  }
  return out;
}
}  // namespace

// Runs again only after layoutDirty_ is set, so changes to the wrap box must go through setWrap().
void Text::layout() const {
  if (!layoutDirty_) return;
  layoutDirty_ = false;
  lines_.clear();
  for (const std::string& para : splitParagraphs(text_)) {
    if (wrapWidth <= 0) {
      lines_.push_back(para);
      continue;
    }
    // Greedy word wrap; a word wider than the box stands on a line of its own.
    std::string line;
    std::size_t i = 0;
    bool any = false;
    // The <= gives an empty paragraph one turn, and so its blank line; after the last word, i is
    // size + 1 and the loop ends.
    while (i <= para.size()) {
      std::size_t j = para.find(' ', i);
      if (j == std::string::npos) j = para.size();
      std::string word = para.substr(i, j - i);
      std::string candidate = line.empty() ? word : line + " " + word;
      // With words 40 wide, spaces 10 and a box of 100, two words take 90 and fit; a third would
      // make 140, so it starts the next line.
      if (!line.empty() && measurer_.measureLine(face_, size_, candidate).x > wrapWidth) {
        lines_.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      any = true;
      i = j + 1;
    }
    if (any) lines_.push_back(line);
  }
  if (lines_.empty()) lines_.push_back("");
  measuredW_ = 0;
  for (auto& l : lines_) measuredW_ = std::max(measuredW_, measurer_.measureLine(face_, size_, l).x);
  measuredH_ = measurer_.lineHeight(face_, size_) * static_cast<float>(lines_.size());
}

Bounds Line::contentBounds() const {
  Affine m = worldTransform();
  Bounds b = Bounds::none();
  for (auto& p : points) {
    Point q = m.apply(p.x, p.y);
    // Half the stroke is added after the transform, so the object's scale does not affect it: a
    // stroke of 4 adds 2 on each side. Without points the result stays Bounds::none().
    b = b.unite({q.x - strokeWidth / 2, q.y - strokeWidth / 2, q.x + strokeWidth / 2, q.y + strokeWidth / 2});
  }
  return b;
}

}  // namespace eng
