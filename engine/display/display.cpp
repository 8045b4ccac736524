/*
 * Builds display objects, hands them to their group and keeps what they share: the fonts, a cache
 * of picture sizes and a list of sprites to animate. Each factory method creates its object,
 * inserts it through place() and then sets the remaining fields on it. newSprite() also records
 * the sprite so that updateSprites() can advance it.
 */
#include "engine/display/display.hpp"

#include <SDL.h>

#include <filesystem>

#include "engine/core/app.hpp"
#include "engine/display/font_book.hpp"
#include "engine/display/picture_header.hpp"
#include "engine/display/picture_library.hpp"

namespace eng {

Display::Display(App& app) : app_(app), fonts_(std::make_unique<FontBook>(app.assetPath("assets/fonts"), app.log())) {}
// Defined here because destroying fonts_ needs the full FontBook type, which the header only
// declares.
Display::~Display() = default;

TextMeasurer& Display::measurer() { return *fonts_; }

namespace {
// With no parent, the returned pointer is the sole owner, so the caller must keep it or the object
// is destroyed.
template <class T>
std::shared_ptr<T> place(Group* parent, std::shared_ptr<T> obj) {
  if (parent) parent->insert(obj);
  return obj;
}
}  // namespace

std::shared_ptr<Group> Display::newGroup(Group* parent) { return place(parent, std::make_shared<Group>()); }

std::shared_ptr<Image> Display::newImage(Group* parent, const std::string& path, float x, float y) {
  Point size = imageSize(path);
  auto img = place(parent, std::make_shared<Image>(path, size.x, size.y));
  img->x = x, img->y = y;
  return img;
}

std::shared_ptr<Image> Display::newImageRect(Group* parent, const std::string& path, float w, float h) {
  imageSize(path);  // reports a missing picture once, at the moment it is asked for
  return place(parent, std::make_shared<Image>(path, w, h));
}

std::shared_ptr<Sprite> Display::newSprite(Group* parent, const ImageSheet& sheet, std::vector<SpriteSequence> seqs) {
  ImageSheet s = sheet;
  // Filled in on a copy, so the caller's sheet is left as it was. An unreadable picture leaves the
  // width at 0.
  if (s.sheetWidth == 0) s.sheetWidth = static_cast<int>(imageSize(s.path).x);
  auto sp = place(parent, std::make_shared<Sprite>(s, std::move(seqs), static_cast<float>(s.frameWidth),
                                                   static_cast<float>(s.frameHeight)));
  // Held weakly, so this list does not keep a discarded sprite alive.
  sprites_.push_back(sp);
  return sp;
}

std::shared_ptr<Text> Display::newText(Group* parent, const TextOptions& o) {
  // The text keeps a reference to the font book, so this Display must outlive any use of the text
  // that measures it.
  auto t = place(parent, std::make_shared<Text>(*fonts_, o.text, o.font, o.fontSize));
  t->x = o.x, t->y = o.y;
  t->color = o.color;
  t->align = o.align;
  if (o.width > 0) t->setWrap(o.width, o.height);
  return t;
}

std::shared_ptr<Text> Display::newText(Group* parent, const std::string& text, float x, float y, FontFace font,
                                       float size) {
  // Colour, alignment and wrapping keep the TextOptions defaults: white, centred and unwrapped.
  TextOptions o;
  o.text = text, o.x = x, o.y = y, o.font = font, o.fontSize = size;
  return newText(parent, o);
}

std::shared_ptr<Rect> Display::newRect(Group* parent, float x, float y, float w, float h) {
  auto r = place(parent, std::make_shared<Rect>(w, h));
  r->x = x, r->y = y;
  return r;
}

std::shared_ptr<RoundedRect> Display::newRoundedRect(Group* parent, float x, float y, float w, float h, float radius) {
  auto r = place(parent, std::make_shared<RoundedRect>(w, h, radius));
  r->x = x, r->y = y;
  return r;
}

std::shared_ptr<Circle> Display::newCircle(Group* parent, float x, float y, float radius) {
  auto c = place(parent, std::make_shared<Circle>(radius));
  c->x = x, c->y = y;
  return c;
}

std::shared_ptr<Line> Display::newLine(Group* parent, float x1, float y1, float x2, float y2) {
  auto l = place(parent, std::make_shared<Line>());
  l->x = x1, l->y = y1;
  // Points are relative to the line's position: from (10, 20) to (40, 60) they are (0, 0) and (30,
  // 40).
  l->points = {{0, 0}, {x2 - x1, y2 - y1}};
  return l;
}

Point Display::imageSize(const std::string& path) {
  auto it = sizes_.find(path);
  if (it != sizes_.end()) return it->second;
  Point size{0, 0};
  std::string full = app_.assetPath(path);
  // The header tells the size; the picture itself is decoded once, when it is first drawn.
  if (auto header = pictureSizeFromHeader(full)) {
    size = *header;
  } else if (SDL_Surface* s = loadPicture(full)) {
    size = {static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
  } else {
    app_.log().error("missing picture " + path);
  }
  // Failures are cached too as 0 x 0. That keeps the error to one per path, but a picture that
  // appears later is not noticed.
  sizes_[path] = size;
  return size;
}

bool Display::imageExists(const std::string& path) { return std::filesystem::exists(app_.assetPath(path)); }

void Display::updateSprites(std::int64_t nowMs) {
  // Sprites that nobody owns any more are dropped before the rest advance. Being off stage does
  // not stop a sprite's clock.
  std::erase_if(sprites_, [](auto& w) { return w.expired(); });
  for (auto& w : sprites_)
    if (auto s = w.lock()) s->update(nowMs);
}

}  // namespace eng
