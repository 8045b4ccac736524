#include "engine/display/renderer.hpp"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/display/content_viewport.hpp"
#include "engine/display/damage.hpp"
#include "engine/display/display.hpp"
#include "engine/display/font_book.hpp"
#include "engine/display/font_library.hpp"
#include "engine/display/picture_decoder.hpp"
#include "engine/display/picture_library.hpp"
#include "engine/display/picture_paths.hpp"
#include "engine/display/rounded_shape.hpp"

namespace eng {

namespace {
SDL_Color vertexColor(Color c, float alpha) {
  return {c.r, c.g, c.b, static_cast<Uint8>(std::clamp(c.a * alpha, 0.0f, 255.0f))};
}
}  // namespace


Renderer::Renderer(SDL_Renderer* renderer, FontBook& fonts, Log& log, PathResolver resolve)
    : renderer_(renderer), fonts_(fonts), log_(log), resolve_(std::move(resolve)) {
  mapLargeBlocksApart();
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
  freeDecodedThisFrame();
  if (cache_) SDL_FreeSurface(cache_);
  for (auto& [p, d] : decoding_) {
    DecodedPicture decoded = d.result.get();
    if (decoded.surface) SDL_FreeSurface(decoded.surface);
  }
  for (auto& [p, pic] : pictures_)
    if (pic.texture) SDL_DestroyTexture(pic.texture);
  for (auto& [k, t] : shared_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : prescaled_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

SDL_Texture* Renderer::fromSurface(SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND), serials_[t] = ++lastSerial_;
  return t;
}

SDL_Texture* Renderer::picture(const std::string& path, int* w, int* h) {
  auto it = pictures_.find(path);
  if (it == pictures_.end()) {
    Picture pic;
    DecodedPicture decoded = takeDecoded(path);
    SDL_Surface* s = decoded.surface;
    if (!s && !missing_[path]) {
      log_.error("cannot draw missing picture " + path);
      missing_[path] = true;
    }
    pic.texture = fromSurface(s);
    // Opaque pictures (backgrounds) are copied without blending, which is much cheaper.
    if (pic.texture && decoded.opaque) {
      opaque_.insert(pic.texture);
      SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_NONE);
    }
    if (s) {
      pic.bytes = static_cast<std::size_t>(s->w) * s->h * 4;
      // A small picture is likely stretched to its size on the output in this same frame: from
      // these pixels, not from its file read again.
      if (prescale_ && static_cast<long long>(s->w) * s->h <= kPrescaledPixels) {
        SDL_Surface*& kept = decodedThisFrame_[path];
        if (kept) SDL_FreeSurface(kept);
        kept = s;
      } else {
        SDL_FreeSurface(s);
      }
    }
    it = pictures_.emplace(path, pic).first;
  }
  it->second.lastDrawn = now();
  SDL_Texture* tex = it->second.texture;
  if (tex && (w || h)) SDL_QueryTexture(tex, nullptr, nullptr, w, h);
  return tex;
}

DecodedPicture Renderer::takeDecoded(const std::string& path) {
  auto pending = decoding_.find(path);
  if (pending == decoding_.end()) return decodePicture(resolve_(path));
  DecodedPicture decoded = pending->second.result.get();  // waits for it, if it is not done yet
  decoding_.erase(pending);
  return decoded;
}

void Renderer::prepare(const std::set<std::string>& paths) {
  if (!decodeAhead_) return;
  for (const std::string& path : paths) {
    if (pictures_.count(path) || decoding_.count(path)) continue;
    if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
    decoding_.emplace(path, Decoding{decoder_->decode(resolve_(path)), frames_});
  }
}

void Renderer::dropUnusedDecodes() {
  // What was decoded for a screen that never drew it goes after a while.
  for (auto it = decoding_.begin(); it != decoding_.end();) {
    if (frames_ - it->second.asked > kLargePictureFrames * 3) {
      DecodedPicture d = it->second.result.get();
      if (d.surface) SDL_FreeSurface(d.surface);
      it = decoding_.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {
std::string colorKey(Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}
}  // namespace

// Everything a text's or a shape's texture depends on. A text is rendered white and tinted as it is
// drawn, so its colour is not part of it.
std::string Renderer::textureKey(const DisplayObject& o) const {
  std::string key = std::to_string(static_cast<int>(o.kind())) + "|" + std::to_string(scale_) + "|" +
                    std::to_string(o.width()) + "x" + std::to_string(o.height()) + "|";
  if (o.kind() == ObjectKind::Text) {
    auto& t = static_cast<const Text&>(o);
    key += std::to_string(static_cast<int>(t.face())) + "|" + std::to_string(t.fontSize()) + "|" +
           std::to_string(static_cast<int>(t.align)) + "|";
    for (auto& line : t.lines()) key += line + "\n";
  } else if (o.kind() == ObjectKind::RoundedRect) {
    auto& r = static_cast<const RoundedRect&>(o);
    key += std::to_string(r.radius) + "|" + (r.hasFill ? colorKey(r.fill) : "none") + "|" + colorKey(r.stroke) +
           "|" + std::to_string(r.strokeWidth);
  } else if (o.kind() == ObjectKind::Circle) {
    key += colorKey(static_cast<const Circle&>(o).fill);
  }
  return key;
}

Renderer::SharedTexture* Renderer::objectTexture(const DisplayObject& o) {
  auto& binding = bindings_[&o];
  auto alive = binding.owner.lock();
  if (alive.get() != &o || binding.revision != o.revision() || binding.scale != scale_ || !binding.shared) {
    std::string key = textureKey(o);
    auto [it, fresh] = shared_.try_emplace(key);
    if (fresh) {
      it->second.scale = scale_;
      if (o.kind() == ObjectKind::Text) renderText(static_cast<const Text&>(o), it->second);
      else renderRounded(o, it->second);
    }
    binding = Binding{o.weak_from_this(), o.revision(), scale_, &it->second};
  }
  binding.shared->lastUsed = now();
  return binding.shared;
}

void Renderer::renderText(const Text& t, SharedTexture& out) {
  float scale = out.scale;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(t.fontSize() * scale)));
  TTF_Font* font = fonts_.font(t.face(), pixelSize);
  if (!font) return;
  const auto& lines = t.lines();
  int lineH = fontLibrary().FontHeight(font);
  int boxW = std::max(1, static_cast<int>(std::ceil(t.width() * scale)));
  int h = std::max(1, static_cast<int>(std::ceil(std::max<float>(t.height() * scale, lineH * lines.size()))));
  // Glyphs hinted at another size may come out a little wider than the layout measured: the canvas
  // grows to hold the widest line, on the side the alignment leaves free.
  std::vector<SDL_Surface*> rendered;
  int w = boxW;
  for (const auto& line : lines) {
    SDL_Surface* s = fonts_.renderLine(t.face(), pixelSize, line);
    if (s) w = std::max(w, s->w);
    rendered.push_back(s);
  }
  int offset = 0;
  if (t.align == TextAlign::Center) offset = (w - boxW) / 2;
  if (t.align == TextAlign::Right) offset = w - boxW;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (canvas) {
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
  }
  int y = 0;
  for (SDL_Surface* s : rendered) {
    if (s && canvas) {
      int x = offset;
      if (t.align == TextAlign::Center) x = offset + (boxW - s->w) / 2;
      if (t.align == TextAlign::Right) x = offset + boxW - s->w;
      SDL_Rect dst{x, y, s->w, s->h};
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(s, nullptr, canvas, &dst);
    }
    if (s) SDL_FreeSurface(s);
    y += lineH;
  }
  if (!canvas) return;
  out.texture = fromSurface(canvas);
  out.w = w, out.h = h, out.offsetX = static_cast<float>(offset);
  SDL_FreeSurface(canvas);
}

void Renderer::renderRounded(const DisplayObject& o, SharedTexture& out) {
  float scale = out.scale;
  int w = std::max(1, static_cast<int>(std::ceil(o.width() * scale)));
  int h = std::max(1, static_cast<int>(std::ceil(o.height() * scale)));
  Color fill{255, 255, 255, 255}, stroke{0, 0, 0, 0};
  bool hasFill = true;
  float radius = std::min(w, h) / 2.0f, strokeWidth = 0;
  if (o.kind() == ObjectKind::RoundedRect) {
    auto& r = static_cast<const RoundedRect&>(o);
    fill = r.fill, stroke = r.stroke, hasFill = r.hasFill, strokeWidth = r.strokeWidth * scale;
    radius = std::clamp(r.radius * scale, 0.0f, std::min(w, h) / 2.0f);
  } else if (o.kind() == ObjectKind::Circle) {
    fill = static_cast<const Circle&>(o).fill;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  paintRounded({w, h, radius, strokeWidth, hasFill, fill, stroke}, static_cast<std::uint8_t*>(s->pixels), s->pitch);
  out.texture = fromSurface(s);
  out.w = w, out.h = h;
  SDL_FreeSurface(s);
}

void Renderer::drawQuad(const Affine& m, const Bounds& b, SDL_Texture* tex, Color c, float u0, float v0, float u1,
                        float v1, const std::string* picturePath) {
  // Axis-aligned and rotated quads go through the blitter, which the software renderer does far
  // faster than general geometry; only skewed or mirrored ones need triangles.
  DrawCall call;
  call.texture = tex;
  call.textureSerial = tex ? serials_[tex] : 0;
  call.opaqueTexture = tex && opaque_.count(tex) != 0;
  call.color = c;
  float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  bool conformal = sx > 0 && sy > 0 && std::fabs(m.a * m.c + m.b * m.d) < 1e-4f && (m.a * m.d - m.b * m.c) > 0;
  if (conformal) {
    Point centre = m.apply((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    float w = (b.xMax - b.xMin) * sx, h = (b.yMax - b.yMin) * sy;
    call.dst = SDL_FRect{centre.x - w / 2, centre.y - h / 2, w, h};
    double angle = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979;
    bool upright = std::fabs(angle) < 1e-3;
    if (!tex) {
      if (upright) {
        call.kind = DrawCall::Kind::Fill;
        return record(call);
      }
    } else {
      int tw = 0, th = 0;
      SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
      call.kind = DrawCall::Kind::Copy;
      call.src = SDL_Rect{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                          static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
      call.angle = upright ? 0 : angle;
      if (upright && picturePath) usePrescaled(call, *picturePath);
      return record(call);
    }
  }
  Point p0 = m.apply(b.xMin, b.yMin), p1 = m.apply(b.xMax, b.yMin), p2 = m.apply(b.xMax, b.yMax),
        p3 = m.apply(b.xMin, b.yMax);
  SDL_Color col{c.r, c.g, c.b, c.a};
  call.kind = DrawCall::Kind::Geometry;
  call.vertices = {SDL_Vertex{{p0.x, p0.y}, col, {u0, v0}}, SDL_Vertex{{p1.x, p1.y}, col, {u1, v0}},
                   SDL_Vertex{{p2.x, p2.y}, col, {u1, v1}}, SDL_Vertex{{p3.x, p3.y}, col, {u0, v1}}};
  record(call);
}

void Renderer::usePrescaled(DrawCall& call, const std::string& path) {
  if (!prescale_) return;
  const int pw = static_cast<int>(call.dst.w * scaleX_), ph = static_cast<int>(call.dst.h * scaleY_);
  if (pw <= 0 || ph <= 0 || (pw == call.src.w && ph == call.src.h)) return;
  // SDL stretches a picture that the content area's edge cuts from the part of it that shows, not
  // from the whole: only one wholly inside is stretched here the way SDL would.
  if (!viewport_) return;
  const float px = call.dst.x * scaleX_, py = call.dst.y * scaleY_;
  if (!(std::fabs(px) < 1e7f && std::fabs(py) < 1e7f)) return;
  const PixelRect at{static_cast<int>(px), static_cast<int>(py), static_cast<int>(px) + pw, static_cast<int>(py) + ph};
  if (!PixelRect{0, 0, viewport_->x1 - viewport_->x0, viewport_->y1 - viewport_->y0}.contains(at)) return;
  if (static_cast<long long>(call.src.w) * call.src.h > kPrescaledPixels || static_cast<long long>(pw) * ph > kPrescaledPixels)
    return;
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(call.texture, &mode) != 0 || mode == SDL_ScaleModeNearest) return;
  const std::string key = path + "|" + std::to_string(call.src.x) + "," + std::to_string(call.src.y) + "," +
                          std::to_string(call.src.w) + "," + std::to_string(call.src.h) + "|" + std::to_string(pw) +
                          "x" + std::to_string(ph);
  auto [it, fresh] = prescaled_.try_emplace(key);
  if (fresh) it->second.texture = prescaledTexture(call, path, pw, ph);
  it->second.lastUsed = now();
  if (!it->second.texture) return;
  call.texture = it->second.texture;
  call.textureSerial = serials_[call.texture];
  call.src = SDL_Rect{0, 0, pw, ph};
}

// SDL's software renderer stretches a scaled picture into a picture of the output size and copies
// that; this stretches it once, the same way, so that each frame only copies it.
SDL_Texture* Renderer::prescaledTexture(const DrawCall& call, const std::string& path, int pw, int ph) {
  Uint32 format = 0;
  if (SDL_QueryTexture(call.texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  auto kept = decodedThisFrame_.find(path);
  SDL_Surface* decoded = kept != decodedThisFrame_.end() ? kept->second : decodePicture(resolve_(path)).surface;
  if (!decoded) return nullptr;
  SDL_Surface* source = SDL_ConvertSurfaceFormat(decoded, format, 0);
  if (kept == decodedThisFrame_.end()) SDL_FreeSurface(decoded);
  SDL_Surface* out = source ? SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, format) : nullptr;
  SDL_Texture* t = nullptr;
  SDL_Rect src = call.src;
  if (out && SDL_SoftStretchLinear(source, &src, out, nullptr) == 0) {
    t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, pw, ph);
    if (t && SDL_UpdateTexture(t, nullptr, out->pixels, out->pitch) != 0) SDL_DestroyTexture(t), t = nullptr;
  }
  if (out) SDL_FreeSurface(out);
  if (source) SDL_FreeSurface(source);
  if (!t) return nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(call.texture, &blend);
  SDL_SetTextureBlendMode(t, blend);
  if (call.opaqueTexture) opaque_.insert(t);
  serials_[t] = ++lastSerial_;
  return t;
}

void Renderer::record(DrawCall& call) {
  call.finish(scaleX_, scaleY_);
  calls_.push_back(call);
}

void Renderer::issue(const DrawCall& call) {
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  const Color& c = call.color;
  switch (call.kind) {
    case DrawCall::Kind::Fill:
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &call.dst);
      break;
    case DrawCall::Kind::Copy: {
      SDL_Texture* tex = call.texture;
      bool blend = !call.opaqueTexture || c.a < 255 || !call.upright();
      bool lend = call.opaqueTexture && blend;  // an opaque picture blends only for the while
      if (lend) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(tex, c.a);
      if (call.upright()) {
        SDL_RenderCopyF(renderer_, tex, &call.src, &call.dst);
      } else {
        SDL_FRect dst = call.dst;
        dst.x += rotatedShift_.x, dst.y += rotatedShift_.y;
        SDL_RenderCopyExF(renderer_, tex, &call.src, &dst, call.angle, nullptr, SDL_FLIP_NONE);
      }
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      if (lend) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
      break;
    }
    case DrawCall::Kind::Geometry:
      SDL_RenderGeometry(renderer_, call.texture, call.vertices.data(), 4, idx, 6);
      break;
  }
}

bool Renderer::stillDecoding() const {
  return std::any_of(decoding_.begin(), decoding_.end(), [](const auto& d) {
    return d.second.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  });
}

void Renderer::readyWhileDecoding(const DisplayObject& o, float alpha) {
  if (!o.visible) return;
  float a = alpha * std::clamp(o.alpha, 0.0f, 1.0f);
  if (a <= 0.001f) return;
  auto readyPicture = [this](const std::string& path) {
    auto pending = decoding_.find(path);
    if (pending != decoding_.end() && pending->second.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      picture(path);
  };
  switch (o.kind()) {
    case ObjectKind::Group:
      for (auto& c : static_cast<const Group&>(o).children()) readyWhileDecoding(*c, a);
      break;
    case ObjectKind::Image: readyPicture(static_cast<const Image&>(o).path()); break;
    case ObjectKind::Sprite: readyPicture(static_cast<const Sprite&>(o).path()); break;
    case ObjectKind::Text:
    case ObjectKind::RoundedRect:
    case ObjectKind::Circle: objectTexture(o); break;
    default: break;
  }
}

void Renderer::drawObject(const DisplayObject& o, const Affine& parent, float alpha) {
  if (!o.visible) return;
  float a = alpha * std::clamp(o.alpha, 0.0f, 1.0f);
  if (a <= 0.001f) return;
  Affine m = parent.then(o.localTransform());
  float w = o.width(), h = o.height();
  Bounds box{-o.anchorX * w, -o.anchorY * h, (1 - o.anchorX) * w, (1 - o.anchorY) * h};
  switch (o.kind()) {
    case ObjectKind::Group:
      for (auto& c : static_cast<const Group&>(o).children()) drawObject(*c, m, a);
      break;
    case ObjectKind::Image: {
      auto& img = static_cast<const Image&>(o);
      if (SDL_Texture* t = picture(img.path()))
        drawQuad(m, box, t, {img.tint.r, img.tint.g, img.tint.b, static_cast<Uint8>(img.tint.a * a)}, 0, 0, 1, 1,
                 &img.path());
      break;
    }
    case ObjectKind::Sprite: {
      auto& sp = static_cast<const Sprite&>(o);
      int tw = 0, th = 0;
      SDL_Texture* t = picture(sp.path(), &tw, &th);
      if (!t || sp.sheet().frameWidth <= 0 || sp.sheet().frameHeight <= 0) break;
      int cols = std::max(1, tw / sp.sheet().frameWidth);
      int f = sp.sheetFrame() - 1;
      float u0 = static_cast<float>((f % cols) * sp.sheet().frameWidth) / tw;
      float v0 = static_cast<float>((f / cols) * sp.sheet().frameHeight) / th;
      float u1 = u0 + static_cast<float>(sp.sheet().frameWidth) / tw;
      float v1 = v0 + static_cast<float>(sp.sheet().frameHeight) / th;
      drawQuad(m, box, t, {sp.tint.r, sp.tint.g, sp.tint.b, static_cast<Uint8>(sp.tint.a * a)}, u0, v0, u1, v1,
               &sp.path());
      break;
    }
    case ObjectKind::Text: {
      auto& txt = static_cast<const Text&>(o);
      SharedTexture* ot = objectTexture(o);
      if (!ot || !ot->texture) break;
      // The texture may be taller than the box when lines overflow a fixed wrap height.
      float left = box.xMin - ot->offsetX / ot->scale;
      Bounds tb{left, box.yMin, left + static_cast<float>(ot->w) / ot->scale,
                box.yMin + static_cast<float>(ot->h) / ot->scale};
      Color c = txt.color;
      drawQuad(m, tb, ot->texture, {c.r, c.g, c.b, static_cast<Uint8>(c.a * a)});
      break;
    }
    case ObjectKind::Rect: {
      auto& r = static_cast<const Rect&>(o);
      SDL_Color f = vertexColor(r.fill, a);
      if (f.a > 0) drawQuad(m, box, nullptr, {f.r, f.g, f.b, f.a});
      if (r.strokeWidth > 0 && r.stroke.a > 0) {
        SDL_Color s = vertexColor(r.stroke, a);
        Color sc{s.r, s.g, s.b, s.a};
        float sw = r.strokeWidth;
        drawQuad(m, {box.xMin, box.yMin, box.xMax, box.yMin + sw}, nullptr, sc);
        drawQuad(m, {box.xMin, box.yMax - sw, box.xMax, box.yMax}, nullptr, sc);
        drawQuad(m, {box.xMin, box.yMin + sw, box.xMin + sw, box.yMax - sw}, nullptr, sc);
        drawQuad(m, {box.xMax - sw, box.yMin + sw, box.xMax, box.yMax - sw}, nullptr, sc);
      }
      break;
    }
    case ObjectKind::RoundedRect:
    case ObjectKind::Circle: {
      SharedTexture* ot = objectTexture(o);
      if (ot && ot->texture) drawQuad(m, box, ot->texture, {255, 255, 255, static_cast<Uint8>(255 * a)});
      break;
    }
    case ObjectKind::Line: {
      auto& l = static_cast<const Line&>(o);
      SDL_Color c = vertexColor(l.color, a);
      for (std::size_t i = 1; i < l.points.size(); ++i) {
        Point p = l.points[i - 1], q = l.points[i];
        float dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
        if (len <= 0) continue;
        float nx = -dy / len * l.strokeWidth / 2, ny = dx / len * l.strokeWidth / 2;
        Point a0 = m.apply(p.x + nx, p.y + ny), a1 = m.apply(q.x + nx, q.y + ny), a2 = m.apply(q.x - nx, q.y - ny),
              a3 = m.apply(p.x - nx, p.y - ny);
        DrawCall call;
        call.kind = DrawCall::Kind::Geometry;
        call.color = {c.r, c.g, c.b, c.a};
        call.vertices = {SDL_Vertex{{a0.x, a0.y}, c, {0, 0}}, SDL_Vertex{{a1.x, a1.y}, c, {0, 0}},
                         SDL_Vertex{{a2.x, a2.y}, c, {0, 0}}, SDL_Vertex{{a3.x, a3.y}, c, {0, 0}}};
        record(call);
      }
      break;
    }
  }
}

bool Renderer::idle(const LastUse& last, std::uint64_t frames, std::int64_t ms) const {
  const std::uint64_t idleFrames = frames_ - last.frame;
  return idleFrames > frames || (nowMs_ != kNoClock && idleFrames > 1 && nowMs_ - last.ms >= ms);
}

void Renderer::sweep(bool otherScales) {
  lastSweep_ = now();
  bool released = false;
  for (auto it = prescaled_.begin(); it != prescaled_.end();) {
    if (otherScales || idle(it->second.lastUsed, kTextureFrames, kTextureIdleMs)) {
      if (it->second.texture) opaque_.erase(it->second.texture), serials_.erase(it->second.texture),
          SDL_DestroyTexture(it->second.texture);
      it = prescaled_.erase(it), released = true;
    } else {
      ++it;
    }
  }
  std::erase_if(bindings_, [](auto& b) { return b.second.owner.expired(); });
  for (auto it = shared_.begin(); it != shared_.end();) {
    if (idle(it->second.lastUsed, kTextureFrames, kTextureIdleMs) || (otherScales && it->second.scale != scale_)) {
      for (auto& [o, b] : bindings_)
        if (b.shared == &it->second) b.shared = nullptr;
      if (it->second.texture) serials_.erase(it->second.texture), SDL_DestroyTexture(it->second.texture);
      it = shared_.erase(it), released = true;
    } else {
      ++it;
    }
  }
  if (released) returnFreedMemory();
}

void Renderer::releaseIdlePictures() {
  bool released = false;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    Picture& pic = it->second;
    if (pic.texture && pic.bytes >= kLargePictureBytes && idle(pic.lastDrawn, kLargePictureFrames, kLargePictureIdleMs))
      it = releasePicture(it), released = true;
    else
      ++it;
  }
  if (released) returnFreedMemory();
}

void Renderer::freeDecodedThisFrame() {
  for (auto& [path, surface] : decodedThisFrame_) SDL_FreeSurface(surface);
  decodedThisFrame_.clear();
}

void Renderer::mapLargeBlocksApart() {
  // Pictures and surfaces are large and come and go with screens. Blocks this large get pages of
  // their own, given back as they are freed; left to itself the allocator raises that size to the
  // largest block freed (up to 32 MB) and keeps freed pictures in its arenas.
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargePictureBytes));
#endif
}

void Renderer::returnFreedMemory() {
  // The allocator keeps freed pictures' memory for later ones unless told to give it back.
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

bool Renderer::holdsLargePicture(const std::string& path) const {
  auto it = pictures_.find(path);
  return it != pictures_.end() && it->second.texture && it->second.bytes >= kLargePictureBytes;
}

void Renderer::releasePictures(const std::set<std::string>& paths, const Group& stageRoot) {
  // The stage is walked only when there is something to let go.
  if (std::any_of(paths.begin(), paths.end(), [this](const std::string& p) { return holdsLargePicture(p); }))
    releasePictures(paths, picturePaths(stageRoot));
}

void Renderer::releasePictures(const std::set<std::string>& paths, const std::set<std::string>& stillNamed) {
  bool released = false;
  for (const std::string& path : paths)
    if (holdsLargePicture(path) && !stillNamed.count(path)) releasePicture(pictures_.find(path)), released = true;
  if (released) returnFreedMemory();
}

std::map<std::string, Renderer::Picture>::iterator Renderer::releasePicture(std::map<std::string, Picture>::iterator it) {
  opaque_.erase(it->second.texture);
  serials_.erase(it->second.texture);
  SDL_DestroyTexture(it->second.texture);
  return pictures_.erase(it);
}

void Renderer::draw(const Group& root, Color clear, std::int64_t nowMs) {
  ++frames_;
  nowMs_ = nowMs;
  if (frames_ - lastSweep_.frame >= kTextureFrames || (nowMs_ != kNoClock && nowMs_ - lastSweep_.ms >= kTextureIdleMs / 4))
    sweep();
  releaseIdlePictures();
  if (!decoding_.empty()) dropUnusedDecodes();
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  float scale = std::min(sx, sy);
  scale = scale > 0 ? scale : 1.0f;
  // A window being resized passes through many scales: what was rendered for the last one goes now.
  if (scale != scale_) scale_ = scale, sweep(true);
  scaleX_ = sx > 0 ? sx : 1.0f, scaleY_ = sy > 0 ? sy : 1.0f;
  viewport_ = contentViewportPixels(renderer_);
  // SDL's software renderer scales a rotated copy's corner only after adding the bars' pixels to
  // it, so it would land that many pixels times the scale off: it is moved back by the difference.
  rotatedShift_ = {};
  if (software_ && viewport_)
    rotatedShift_ = {viewport_->x0 / scaleX_ - viewport_->x0, viewport_->y0 / scaleY_ - viewport_->y0};
  calls_.clear();
  if (stillDecoding()) readyWhileDecoding(root, 1.0f);
  drawObject(root, Affine{}, 1.0f);

  SDL_Surface* target = partialRedraw_ && target_ ? target_() : nullptr;
  // Changed boxes are worked out in pixels of the content area; only a known one can have them.
  if (target && !(viewport_ && PixelRect{0, 0, target->w, target->h}.contains(*viewport_))) target = nullptr;
  Frame frame{target, target ? target->w : 0, target ? target->h : 0, scaleX_, scaleY_,
              viewport_.value_or(PixelRect{}), clear};
  changed_.clear();
  const bool sameFrame = frame == cacheFrame_;
  cacheFrame_ = frame;
  bool partial = target && cacheValid_ && sameFrame && drawChanged(target);
  if (!partial) drawWhole(target, clear, barsDrawn_ && sameFrame);
  lastPartial_ = partial;
  freeDecodedThisFrame();
  previous_.swap(calls_);
}

std::size_t Renderer::firstNewCall() const {
  std::size_t i = 0;
  while (i < calls_.size() && i < previous_.size() && calls_[i].fingerprint == previous_[i].fingerprint) ++i;
  return i;
}

void Renderer::drawWhole(SDL_Surface* target, Color clear, bool barsStand) {
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  if (barsStand) {
    // The letter-box bars still show what the last whole frame cleared them to: only the content
    // area is cleared (and sent to the screen).
    fillContent();
    const PixelRect& v = cacheFrame_.viewport;
    changed_.push_back(SDL_Rect{v.x0, v.y0, v.x1 - v.x0, v.y1 - v.y0});
  } else {
    // With a logical size set, clearing fills the letter-box bars too; they take the same colour.
    SDL_RenderClear(renderer_);
    if (target) changed_.push_back(SDL_Rect{0, 0, target->w, target->h});
  }
  barsDrawn_ = target != nullptr;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // What stayed as it was since the last frame, from the back, is kept as the layer later frames
  // restore their changed boxes from.
  std::size_t keep = target && !previous_.empty() ? firstNewCall() : 0;
  for (std::size_t i = 0; i < keep; ++i) issue(calls_[i]);
  cacheValid_ = target != nullptr;
  cachedCalls_ = 0;
  if (keep > 0 && SDL_RenderFlush(renderer_) == 0 && snapshot(target)) cachedCalls_ = keep;
  // A layer that keeps nothing is let go: it is as large as the content area.
  if (cachedCalls_ == 0) dropKeptLayer();
  for (std::size_t i = keep; i < calls_.size(); ++i) issue(calls_[i]);
}

void Renderer::fillContent() {
  // A box a little larger than the content area, cut by SDL to the viewport and the clip: SDL's own
  // box of the whole viewport can lose a pixel to rounding.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_FRect all{-4, -4, Display::kContentWidth + 8, Display::kContentHeight + 8};
  SDL_RenderFillRectF(renderer_, &all);
}

void Renderer::dropKeptLayer() {
  if (cache_) SDL_FreeSurface(cache_), cache_ = nullptr;
  cachedCalls_ = 0;
}

std::size_t Renderer::keptLayerBytes() const {
  return cache_ ? static_cast<std::size_t>(cache_->pitch) * static_cast<std::size_t>(cache_->h) : 0;
}

bool Renderer::snapshot(SDL_Surface* target) {
  // The layer holds the content area only; the bars never change between whole frames.
  const PixelRect& v = cacheFrame_.viewport;
  const int w = v.x1 - v.x0, h = v.y1 - v.y0;
  if (cache_ && (cache_->w != w || cache_->h != h || cache_->format->format != target->format->format))
    SDL_FreeSurface(cache_), cache_ = nullptr;
  if (!cache_) cache_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, target->format->format);
  if (!cache_) return false;
  SDL_SetSurfaceBlendMode(target, SDL_BLENDMODE_NONE);
  SDL_SetSurfaceBlendMode(cache_, SDL_BLENDMODE_NONE);
  SDL_Rect content{v.x0, v.y0, w, h};
  return SDL_BlitSurface(target, &content, cache_, nullptr) == 0;
}

bool Renderer::drawChanged(SDL_Surface* target) {
  // The kept layer must still lie under this frame as it was taken.
  if (cachedCalls_ > calls_.size()) return false;
  for (std::size_t i = 0; i < cachedCalls_; ++i)
    if (calls_[i].fingerprint != previous_[i].fingerprint) return false;
  // Boxes are worked out in pixels of the content area, from its corner; SDL puts them on the
  // output past the bar on the left and the one on top, whole pixels.
  const PixelRect& viewport = cacheFrame_.viewport;
  const int originX = viewport.x0, originY = viewport.y0;
  const PixelRect output{0, 0, viewport.x1 - viewport.x0, viewport.y1 - viewport.y0};
  std::vector<PixelRect> rects = changedRegion(previous_, calls_, output);
  mergeRects(rects, kMaxChangedRects);
  // A box is drawn through a clip of whole content units: it grows to the pixels such a clip covers.
  std::vector<SDL_Rect> clips;
  for (int round = 0;; ++round) {
    if (round == 16) return false;
    holdWholeCalls(rects, calls_, cachedCalls_, output, kMaxChangedRects);
    clips.clear();
    bool grown = false;
    for (PixelRect& r : rects) {
      SDL_Rect units = unitsCovering(r, scaleX_, scaleY_);
      PixelRect covered = clipPixels(units, scaleX_, scaleY_).intersect(output);
      if (!(covered == r)) r = covered, grown = true;
      clips.push_back(units);
    }
    if (!grown) break;
    mergeRects(rects, kMaxChangedRects);
  }
  // Over a kept layer even a frame that changes most of the screen costs less than a whole one;
  // without one, a whole frame is drawn, and keeps what it can for the next.
  long long area = 0;
  for (const PixelRect& r : rects) area += r.area();
  if (cachedCalls_ == 0 && area * 10 > output.area() * kMostChangedTenths) return false;

  const Color clear = cacheFrame_.clear;
  for (std::size_t k = 0; k < rects.size(); ++k) {
    const PixelRect& r = rects[k];
    SDL_RenderSetClipRect(renderer_, &clips[k]);
    // Filling the box sets SDL's own clip on the surface: the pixels it covers are the ones the
    // kept layer is copied back into.
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    fillContent();
    SDL_RenderFlush(renderer_);
    SDL_Rect pixels = target->clip_rect;
    SDL_Rect box{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    if (pixels.x != r.x0 + originX || pixels.y != r.y0 + originY || pixels.w != box.w || pixels.h != box.h) {
      // SDL clipped elsewhere than worked out: this frame is drawn whole after all.
      SDL_RenderSetClipRect(renderer_, nullptr);
      changed_.clear();
      return false;
    }
    SDL_Rect to = pixels;  // the blit writes back what it drew
    if (cachedCalls_ > 0) SDL_BlitSurface(cache_, &box, target, &to);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (std::size_t i = cachedCalls_; i < calls_.size(); ++i)
      if (calls_[i].pixels.intersects(r)) issue(calls_[i]);
    changed_.push_back(pixels);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  return true;
}

bool Renderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  SDL_RenderFlush(renderer_);
  // SDL reads only between the letter-box bars: the output is read whole from its surface, where
  // there is one, or else the bars are filled in the colour the last whole frame cleared them to.
  SDL_Surface* target = target_ ? target_() : nullptr;
  if (target && target->w == width && target->h == height) {
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    return SDL_ConvertPixels(width, height, target->format->format, target->pixels, target->pitch,
                             SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
  }
  const Color bar = cacheFrame_.clear;
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = bar.r, rgba[i + 1] = bar.g, rgba[i + 2] = bar.b, rgba[i + 3] = 255;
  const SDL_Rect all{0, 0, width, height};
  return SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

bool Renderer::savePng(const std::string& path) {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  if (!readPixels(px, w, h)) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = eng::savePng(s, path);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
