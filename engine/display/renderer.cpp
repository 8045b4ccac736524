#include "engine/display/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/display/font_book.hpp"

namespace eng {

namespace {
SDL_Color vertexColor(Color c, float alpha) {
  return {c.r, c.g, c.b, static_cast<Uint8>(std::clamp(c.a * alpha, 0.0f, 255.0f))};
}

// Signed distance from (px, py) to a rounded box centred at the origin with half sizes hw, hh.
float roundedDistance(float px, float py, float hw, float hh, float r) {
  float qx = std::fabs(px) - (hw - r), qy = std::fabs(py) - (hh - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
}  // namespace

namespace {
bool isOpaque(SDL_Surface* s) {
  if (!s) return false;
  if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format)) return true;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool opaque = true;
  for (int y = 0; y < rgba->h && opaque; ++y) {
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
  }
  SDL_FreeSurface(rgba);
  return opaque;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, FontBook& fonts, Log& log, PathResolver resolve)
    : renderer_(renderer), fonts_(fonts), log_(log), resolve_(std::move(resolve)) {}

Renderer::~Renderer() {
  for (auto& [p, pic] : pictures_)
    if (pic.texture) SDL_DestroyTexture(pic.texture);
  for (auto& [k, t] : shared_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

SDL_Texture* Renderer::fromSurface(SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* Renderer::picture(const std::string& path, int* w, int* h) {
  auto it = pictures_.find(path);
  if (it == pictures_.end()) {
    Picture pic;
    SDL_Surface* s = IMG_Load(resolve_(path).c_str());
    if (!s && !missing_[path]) {
      log_.error("cannot draw missing picture " + path);
      missing_[path] = true;
    }
    pic.texture = fromSurface(s);
    // Opaque pictures (backgrounds) are copied without blending, which is much cheaper.
    if (pic.texture && isOpaque(s)) {
      opaque_.insert(pic.texture);
      SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_NONE);
    }
    if (s) pic.bytes = static_cast<std::size_t>(s->w) * s->h * 4, SDL_FreeSurface(s);
    it = pictures_.emplace(path, pic).first;
  }
  it->second.lastDrawn = frames_;
  SDL_Texture* tex = it->second.texture;
  if (tex && (w || h)) SDL_QueryTexture(tex, nullptr, nullptr, w, h);
  return tex;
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
  binding.shared->lastUsed = frames_;
  return binding.shared;
}

void Renderer::renderText(const Text& t, SharedTexture& out) {
  float scale = out.scale;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(t.fontSize() * scale)));
  TTF_Font* font = fonts_.font(t.face(), pixelSize);
  if (!font) return;
  const auto& lines = t.lines();
  int lineH = TTF_FontHeight(font);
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
  auto* px = static_cast<Uint8*>(s->pixels);
  float hw = w / 2.0f, hh = h / 2.0f;
  for (int yy = 0; yy < h; ++yy) {
    for (int xx = 0; xx < w; ++xx) {
      float d = roundedDistance(xx + 0.5f - hw, yy + 0.5f - hh, hw, hh, radius);
      float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
      float ring = strokeWidth > 0 ? std::clamp(0.5f - std::fabs(d + strokeWidth / 2) + strokeWidth / 2, 0.0f, 1.0f)
                                   : 0.0f;
      ring = std::min(ring, inside);
      float fa = hasFill ? inside * (fill.a / 255.0f) : 0;
      float sa = ring * (stroke.a / 255.0f);
      float a = sa + fa * (1 - sa);
      Uint8* p = px + yy * s->pitch + xx * 4;
      if (a <= 0) {
        p[0] = p[1] = p[2] = p[3] = 0;
        continue;
      }
      auto mix = [&](float sc, float fc) { return static_cast<Uint8>((sc * sa + fc * fa * (1 - sa)) / a); };
      p[0] = mix(stroke.r, fill.r), p[1] = mix(stroke.g, fill.g), p[2] = mix(stroke.b, fill.b);
      p[3] = static_cast<Uint8>(a * 255);
    }
  }
  out.texture = fromSurface(s);
  out.w = w, out.h = h;
  SDL_FreeSurface(s);
}

void Renderer::drawQuad(const Affine& m, const Bounds& b, SDL_Texture* tex, Color c, float u0, float v0, float u1,
                        float v1) {
  // Axis-aligned and rotated quads go through the blitter, which the software renderer does far
  // faster than general geometry; only skewed or mirrored ones need triangles.
  float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  bool conformal = sx > 0 && sy > 0 && std::fabs(m.a * m.c + m.b * m.d) < 1e-4f && (m.a * m.d - m.b * m.c) > 0;
  if (conformal) {
    Point centre = m.apply((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    float w = (b.xMax - b.xMin) * sx, h = (b.yMax - b.yMin) * sy;
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    double angle = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979;
    bool upright = std::fabs(angle) < 1e-3;
    if (!tex) {
      if (upright) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
      }
    } else {
      int tw = 0, th = 0;
      SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
      SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                   static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
      bool opaque = opaque_.count(tex) != 0;
      bool blend = !opaque || c.a < 255 || !upright;
      if (opaque && blend) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(tex, c.a);
      if (upright) SDL_RenderCopyF(renderer_, tex, &src, &dst);
      else SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      if (opaque && blend) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
      return;
    }
  }
  Point p0 = m.apply(b.xMin, b.yMin), p1 = m.apply(b.xMax, b.yMin), p2 = m.apply(b.xMax, b.yMax),
        p3 = m.apply(b.xMin, b.yMax);
  SDL_Color col{c.r, c.g, c.b, c.a};
  SDL_Vertex v[4] = {{{p0.x, p0.y}, col, {u0, v0}},
                     {{p1.x, p1.y}, col, {u1, v0}},
                     {{p2.x, p2.y}, col, {u1, v1}},
                     {{p3.x, p3.y}, col, {u0, v1}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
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
      if (SDL_Texture* t = picture(img.path())) drawQuad(m, box, t, {img.tint.r, img.tint.g, img.tint.b,
                                                                      static_cast<Uint8>(img.tint.a * a)});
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
      drawQuad(m, box, t, {sp.tint.r, sp.tint.g, sp.tint.b, static_cast<Uint8>(sp.tint.a * a)}, u0, v0, u1, v1);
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
        SDL_Vertex v[4] = {{{a0.x, a0.y}, c, {0, 0}}, {{a1.x, a1.y}, c, {0, 0}}, {{a2.x, a2.y}, c, {0, 0}},
                           {{a3.x, a3.y}, c, {0, 0}}};
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
      }
      break;
    }
  }
}

void Renderer::sweep(bool otherScales) {
  std::erase_if(bindings_, [](auto& b) { return b.second.owner.expired(); });
  for (auto it = shared_.begin(); it != shared_.end();) {
    if (frames_ - it->second.lastUsed > 60 || (otherScales && it->second.scale != scale_)) {
      for (auto& [o, b] : bindings_)
        if (b.shared == &it->second) b.shared = nullptr;
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = shared_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::releaseIdlePictures() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    Picture& pic = it->second;
    if (pic.texture && pic.bytes >= kLargePictureBytes && frames_ - pic.lastDrawn > kLargePictureFrames) {
      opaque_.erase(pic.texture);
      SDL_DestroyTexture(pic.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::draw(const Group& root, Color clear) {
  ++frames_;
  if (frames_ % 60 == 0) sweep();
  releaseIdlePictures();
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  float scale = std::min(sx, sy);
  scale = scale > 0 ? scale : 1.0f;
  // A window being resized passes through many scales: what was rendered for the last one goes now.
  if (scale != scale_) scale_ = scale, sweep(true);
  // With a logical size set, clearing fills the letter-box bars too; they take the same colour.
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  drawObject(root, Affine{}, 1.0f);
}

bool Renderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

bool Renderer::savePng(const std::string& path) {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  if (!readPixels(px, w, h)) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
