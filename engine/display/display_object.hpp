#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/geometry.hpp"

namespace eng {

class Group;
struct TouchEvent;
struct TapEvent;

enum class ObjectKind { Group, Image, Sprite, Text, Rect, RoundedRect, Circle, Line };
const char* kindName(ObjectKind kind);

// A node of the retained display list. Positions are in the parent's units; an object's (x, y) is
// where its anchor point sits, the centre unless the anchor is changed.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  using TouchHandler = std::function<bool(TouchEvent&)>;
  using TapHandler = std::function<bool(TapEvent&)>;

  explicit DisplayObject(ObjectKind kind) : kind_(kind) {}
  virtual ~DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  ObjectKind kind() const { return kind_; }

  float x = 0, y = 0;
  float alpha = 1;
  bool visible = true;
  float rotation = 0;  // degrees, clockwise on screen
  float xScale = 1, yScale = 1;
  // Invisible objects (alpha 0 or not visible) take touches only when this is set.
  bool hitTestable = false;
  std::string name;  // for debugging and dumps
  std::map<std::string, std::any> fields;

  // Anchor as a fraction of the object's own box: 0.5, 0.5 is the centre, 0, 0 the top-left corner.
  float anchorX = 0.5f, anchorY = 0.5f;
  void setAnchor(float ax, float ay) { anchorX = ax, anchorY = ay; }

  // The object's own unscaled size; groups measure their children.
  virtual float width() const { return width_; }
  virtual float height() const { return height_; }
  virtual void setWidth(float w) { width_ = w; }
  virtual void setHeight(float h) { height_ = h; }
  void setSize(float w, float h) { setWidth(w), setHeight(h); }

  Group* parent() const { return parent_; }
  // Takes the object out of its group; references stay valid, and it no longer draws or takes touches.
  void removeSelf();
  bool removed() const { return removed_; }
  // True while the object hangs, through its groups, on a stage root.
  bool onStage() const;
  void toFront();
  void toBack();

  void setPosition(float nx, float ny) { x = nx, y = ny; }
  void setScale(float s) { xScale = yScale = s; }

  // The transform from this object's local units to content units.
  Affine worldTransform() const;
  Affine localTransform() const { return Affine::local(x, y, rotation, xScale, yScale); }
  // The axis-aligned box this object covers in content units.
  virtual Bounds contentBounds() const;
  // Visible and not fully transparent, down from the root.
  bool effectivelyVisible() const;
  float effectiveAlpha() const;

  void addTouchListener(TouchHandler handler) { touchHandlers_.push_back(std::move(handler)); }
  void addTapListener(TapHandler handler) { tapHandlers_.push_back(std::move(handler)); }
  void clearListeners() { touchHandlers_.clear(), tapHandlers_.clear(); }
  bool hasTouchListeners() const { return !touchHandlers_.empty() || !tapHandlers_.empty(); }
  bool dispatchTouch(TouchEvent& ev);
  bool dispatchTap(TapEvent& ev);
  bool hasTapListeners() const { return !tapHandlers_.empty(); }
  bool hasTouchHandlers() const { return !touchHandlers_.empty(); }

  // Bumped whenever what the renderer caches for this object must be rebuilt.
  std::uint64_t revision() const { return revision_; }

 protected:
  void touchRevision() { ++revision_; }
  // The object's own box in local units, anchor applied.
  Bounds localBox() const;
  float width_ = 0, height_ = 0;

 private:
  friend class Group;
  ObjectKind kind_;
  Group* parent_ = nullptr;
  bool removed_ = false;
  std::uint64_t revision_ = 0;
  std::vector<TouchHandler> touchHandlers_;
  std::vector<TapHandler> tapHandlers_;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
 public:
  Group() : DisplayObject(ObjectKind::Group) {}
  ~Group() override;

  // Inserts at the front (drawn last); an object already in a group moves here.
  void insert(const ObjectPtr& child);
  void insertAt(std::size_t index, const ObjectPtr& child);
  void remove(DisplayObject* child);
  void clear();
  const std::vector<ObjectPtr>& children() const { return children_; }
  std::size_t numChildren() const { return children_.size(); }
  void moveToFront(DisplayObject* child);
  void moveToBack(DisplayObject* child);

  // Marks a group as a stage root; onStage() looks for one.
  bool isStageRoot = false;

  float width() const override { return contentBounds().width(); }
  float height() const override { return contentBounds().height(); }
  Bounds contentBounds() const override;

 private:
  std::vector<ObjectPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

class Image : public DisplayObject {
 public:
  Image(std::string path, float w, float h) : DisplayObject(ObjectKind::Image), path_(std::move(path)) {
    width_ = w, height_ = h;
  }
  const std::string& path() const { return path_; }
  void setPath(std::string p) { path_ = std::move(p), touchRevision(); }
  // Tint multiplied with the picture.
  Color tint;
  void setFillColor(Color c) { tint = c; }

 protected:
  Image(ObjectKind kind, std::string path, float w, float h) : DisplayObject(kind), path_(std::move(path)) {
    width_ = w, height_ = h;
  }

 private:
  std::string path_;
};

// A picture cut into equal frames, played as named sequences.
struct ImageSheet {
  std::string path;
  int frameWidth = 0, frameHeight = 0, numFrames = 0;
  int sheetWidth = 0;  // pixels, so that frames can be located; 0 means frames stand in one row
};

struct SpriteSequence {
  std::string name;
  int start = 1;   // 1-based frame of the sheet
  int count = 1;   // frames in the sequence
  int timeMs = 0;  // for the whole sequence
  int loopCount = 0;  // 0 loops forever
};

class Sprite : public Image {
 public:
  Sprite(ImageSheet sheet, std::vector<SpriteSequence> seqs, float w, float h);
  const ImageSheet& sheet() const { return sheet_; }
  void setSequence(const std::string& name);
  void play() { playing_ = true; }
  void pause() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  void setFrame(int frameInSequence);  // 1-based
  int frame() const { return frame_; }  // 1-based within the sequence
  int sheetFrame() const;               // 1-based within the sheet
  // Advances the animation to the given engine time.
  void update(std::int64_t nowMs);
  std::function<void(const std::string& phase)> onSprite;  // "ended", "loop"

 private:
  ImageSheet sheet_;
  std::vector<SpriteSequence> seqs_;
  std::size_t current_ = 0;
  int frame_ = 1;
  int loops_ = 0;
  bool playing_ = false;
  std::int64_t lastMs_ = -1;
  double carryMs_ = 0;
};

enum class FontFace { System, SystemBold, Display, NotoSans };
enum class TextAlign { Left, Center, Right };

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width and height in content units of one line of text.
  virtual Point measureLine(FontFace face, float size, const std::string& line) = 0;
  virtual float lineHeight(FontFace face, float size) = 0;
};

class Text : public DisplayObject {
 public:
  Text(TextMeasurer& measurer, std::string text, FontFace face, float size);
  const std::string& text() const { return text_; }
  void setText(std::string t);
  FontFace face() const { return face_; }
  float fontSize() const { return size_; }
  void setFontSize(float s);
  Color color{255, 255, 255, 255};
  void setFillColor(Color c) { color = c, touchRevision(); }
  TextAlign align = TextAlign::Left;
  // A wrap box: lines break to fit wrapWidth; with wrapHeight the box keeps that height.
  float wrapWidth = 0, wrapHeight = 0;
  void setWrap(float w, float h = 0) { wrapWidth = w, wrapHeight = h, layoutDirty_ = true, touchRevision(); }
  void setAlign(TextAlign a) { align = a, touchRevision(); }

  float width() const override;
  float height() const override;
  void setWidth(float) override {}
  void setHeight(float) override {}
  // The laid-out lines, as the renderer draws them.
  const std::vector<std::string>& lines() const;
  float lineHeight() const;

 private:
  void layout() const;
  TextMeasurer& measurer_;
  std::string text_;
  FontFace face_;
  float size_;
  mutable bool layoutDirty_ = true;
  mutable std::vector<std::string> lines_;
  mutable float measuredW_ = 0, measuredH_ = 0;
};

class Rect : public DisplayObject {
 public:
  Rect(float w, float h) : DisplayObject(ObjectKind::Rect) { width_ = w, height_ = h; }
  Color fill{255, 255, 255, 255};
  Color stroke{0, 0, 0, 0};
  float strokeWidth = 0;
  void setFillColor(Color c) { fill = c; }
  void setStrokeColor(Color c) { stroke = c; }
};

class RoundedRect : public DisplayObject {
 public:
  RoundedRect(float w, float h, float radius) : DisplayObject(ObjectKind::RoundedRect), radius(radius) {
    width_ = w, height_ = h;
  }
  float radius;
  Color fill{255, 255, 255, 255};
  bool hasFill = true;
  Color stroke{0, 0, 0, 0};
  float strokeWidth = 0;
  void setFillColor(Color c) { fill = c, hasFill = true, touchRevision(); }
  void setNoFill() { hasFill = false, touchRevision(); }
  void setStrokeColor(Color c) { stroke = c, touchRevision(); }
  void setStrokeWidth(float w) { strokeWidth = w, touchRevision(); }
};

class Circle : public DisplayObject {
 public:
  explicit Circle(float radius) : DisplayObject(ObjectKind::Circle) { width_ = height_ = radius * 2; }
  Color fill{255, 255, 255, 255};
  void setFillColor(Color c) { fill = c, touchRevision(); }
};

class Line : public DisplayObject {
 public:
  Line() : DisplayObject(ObjectKind::Line) { anchorX = anchorY = 0; }
  std::vector<Point> points;  // local units
  Color color{255, 255, 255, 255};
  float strokeWidth = 1;
  Bounds contentBounds() const override;
};

}  // namespace eng
