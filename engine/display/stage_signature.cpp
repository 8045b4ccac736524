/*
 * Walks the display list depth first and feeds one running hash with the clear colour, then each
 * shown object's address, placement, revision and the fields its kind draws with. The order of
 * adding is part of the result, so restacked children give another signature. A drawn field that
 * is neither added here nor counted by revision() could change without the signature changing.
 */
#include "engine/display/stage_signature.hpp"

#include "engine/display/fingerprint.hpp"

namespace eng {

namespace {
using Hasher = Fingerprint;

void visit(const DisplayObject& o, Hasher& h) {
  // What the renderer skips draws nothing, whatever else it holds.
  if (!o.visible || o.alpha <= 0.001f) return;
  // The address tells apart objects with equal fields, and makes a signature comparable only
  // within one run of the program.
  h.add(&o);
  h.add(o.kind());
  h.add(o.x), h.add(o.y), h.add(o.alpha), h.add(o.rotation), h.add(o.xScale), h.add(o.yScale);
  h.add(o.anchorX), h.add(o.anchorY);
  h.add(o.revision());
  switch (o.kind()) {
    case ObjectKind::Group: {
      auto& g = static_cast<const Group&>(o);
      h.add(g.numChildren());
      for (auto& c : g.children()) visit(*c, h);
      return;  // a group's size is its children's
    }
    case ObjectKind::Sprite:
      h.add(static_cast<const Sprite&>(o).sheetFrame());
      // A sprite is an Image too, so its path and tint are added after its frame.
      [[fallthrough]];
    case ObjectKind::Image: {
      auto& img = static_cast<const Image&>(o);
      h.add(img.path());
      h.add(img.tint);
      break;
    }
    case ObjectKind::Text: {
      auto& t = static_cast<const Text&>(o);
      h.add(t.text()), h.add(t.color), h.add(t.align), h.add(t.fontSize()), h.add(t.wrapWidth), h.add(t.wrapHeight);
      break;
    }
    case ObjectKind::Rect: {
      auto& r = static_cast<const Rect&>(o);
      h.add(r.fill), h.add(r.stroke), h.add(r.strokeWidth);
      break;
    }
    case ObjectKind::RoundedRect: {
      auto& r = static_cast<const RoundedRect&>(o);
      h.add(r.fill), h.add(r.stroke), h.add(r.strokeWidth), h.add(r.radius), h.add(r.hasFill);
      break;
    }
    case ObjectKind::Circle: h.add(static_cast<const Circle&>(o).fill); break;
    case ObjectKind::Line: {
      auto& l = static_cast<const Line&>(o);
      h.add(l.color), h.add(l.strokeWidth), h.add(l.points.size());
      for (auto& p : l.points) h.add(p.x), h.add(p.y);
      break;
    }
  }
  h.add(o.width()), h.add(o.height());
}
}  // namespace

std::uint64_t stageSignature(const Group& root, Color clear) {
  Hasher h;
  h.add(clear);
  visit(root, h);
  return h.value();
}

}  // namespace eng
