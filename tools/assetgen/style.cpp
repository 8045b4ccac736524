/*
 * Paints the shared dark look onto a canvas as stacks of translucent and solid fills. The plate
 * and panel routines shape one body from the given box or radius, then lay down shadow, face, rim
 * and highlight in that order, because each layer partly covers the one before. Pressed plates add
 * a glow between shadow and face. No state is kept between calls, so the caller's drawing order
 * decides what ends up on top, and a plate has to come before its icon.
 */
#include "style.hpp"

#include <cmath>

#include "noise.hpp"

namespace assetgen::style {

void shadow(Canvas& c, const Sdf& shape, float dx, float dy, float blur, float opacity) {
  // The grown, shifted copy shows only where it reaches past the face painted over it later, so
  // callers draw the shadow first.
  c.fill(translate(grow(shape, blur * 0.15f), dx, dy), rgb(0, 0, 0), blur * 2.f, opacity);
}

void glow(Canvas& c, const Sdf& shape, Rgba colour, float radius, float opacity) {
  c.fill(grow(shape, radius * 0.4f), colour, radius * 2.f, opacity);
}

void topHighlight(Canvas& c, const Sdf& shape, float top, float bottom, float strength) {
  Sdf inner = grow(shape, -2.f);
  c.fill(inner, linear({0, top}, {0, bottom}, rgb(255, 255, 255, strength), rgb(255, 255, 255, 0.f)));
}

Rgba toneColour(Tone tone) {
  switch (tone) {
    case Tone::Teal: return kTeal;
    case Tone::Blue: return rgb(38, 140, 236);
    case Tone::Red: return kRed;
    case Tone::Green: return kGreen;
    case Tone::Gold: return kGold;
    case Tone::Slate: return rgb(120, 140, 166);
  }
  return kTeal;
}

void buttonPlate(Canvas& c, float x, float y, float w, float h, float radius, Tone tone, bool pressed) {
  const Rgba accent = toneColour(tone);
  // The inset leaves room inside the given box for shadow and glow. A 200 by 100 box gets 5, a
  // shorter side under 60 gets the minimum of 3.
  const float inset = std::max(3.f, std::min(w, h) * 0.05f);
  // Only 0.7 of the inset goes above the body, leaving 1.3 below where the shadow falls: with
  // inset 5 that is 3.5 above and 6.5 below.
  const float bx = x + inset, by = y + inset * 0.7f, bw = w - 2 * inset, bh = h - 2 * inset;
  const float r = radius < 0 ? bh / 2 : radius;
  Sdf body = roundRect(bx, by, bw, bh, r);
  shadow(c, body, 0, inset * 0.45f, inset * 0.9f, 0.6f);
  if (pressed) {
    glow(c, body, accent, inset * 1.2f, 0.45f);
    c.fill(body, linear({0, by}, {0, by + bh}, shade(accent, 0.35f), shade(accent, -0.15f)));
  } else {
    c.fill(body, linear({0, by}, {0, by + bh}, rgb(44, 60, 84), rgb(20, 28, 42)));
  }
  // A rim in the accent colour, brighter along the top.
  float rim = std::max(2.f, std::min(bw, bh) * 0.035f);
  // The body is shrunk by half the rim before outlining, which keeps the rim's centre line inside
  // the plate's edge.
  c.fill(outline(grow(body, -rim / 2), rim / 2),
         linear({0, by}, {0, by + bh}, shade(accent, pressed ? 0.55f : 0.2f), shade(accent, pressed ? 0.f : -0.35f)));
  topHighlight(c, grow(body, -rim), by, by + bh * 0.55f, pressed ? 0.35f : 0.16f);
}

void roundPlate(Canvas& c, float cx, float cy, float r, Tone tone, bool pressed) {
  const Rgba accent = toneColour(tone);
  const float inset = std::max(3.f, r * 0.08f);
  const float br = r - inset;
  // Raising the centre by 0.3 of the inset gives the same 0.7 above and 1.3 below split as the
  // rectangular plate.
  Sdf body = circle(cx, cy - inset * 0.3f, br);
  shadow(c, body, 0, inset * 0.5f, inset, 0.6f);
  if (pressed) {
    glow(c, body, accent, inset * 1.2f, 0.45f);
    c.fill(body, radial({cx - br * 0.3f, cy - br * 0.5f}, br * 1.6f, shade(accent, 0.4f), shade(accent, -0.2f)));
  } else {
    c.fill(body, radial({cx - br * 0.3f, cy - br * 0.5f}, br * 1.6f, rgb(52, 70, 96), rgb(16, 23, 35)));
  }
  float rim = std::max(2.f, br * 0.07f);
  c.fill(outline(grow(body, -rim / 2), rim / 2),
         linear({0, cy - br}, {0, cy + br}, shade(accent, pressed ? 0.55f : 0.2f), shade(accent, pressed ? 0.f : -0.35f)));
  // The gloss is an ellipse in the upper half, clipped to the shrunken body so that it cannot run
  // over the rim.
  c.fill(intersect(grow(body, -rim * 1.5f), ellipse(cx, cy - br * 0.45f, br * 0.7f, br * 0.42f)),
         linear({0, cy - br}, {0, cy - br * 0.1f}, rgb(255, 255, 255, pressed ? 0.35f : 0.16f), rgb(255, 255, 255, 0.f)),
         br * 0.2f);
}

Rgba iconColour(Tone tone, bool pressed) {
  // Every tone turns dark here, since the pressed plate itself is lit in the tone's colour.
  if (pressed) return kInk;
  return tone == Tone::Slate ? kWhite : shade(toneColour(tone), 0.25f);
}

void icon(Canvas& c, const Sdf& unitShape, float cx, float cy, float size, Rgba colour) {
  Sdf shape = place(unitShape, cx, cy, size);
  // The blur has a floor of 1.5, which applies below size 50; at size 40 the shadow drops by 1.
  c.fill(translate(shape, 0, size * 0.025f), rgb(0, 0, 0, 0.5f), std::max(1.5f, size * 0.03f));
  c.fill(shape, linear({0, cy - size / 2}, {0, cy + size / 2}, shade(colour, 0.12f), shade(colour, -0.12f)));
}

void panel(Canvas& c, float x, float y, float w, float h, float radius, float opacity, bool rim) {
  Sdf body = roundRect(x, y, w, h, radius);
  // Opacity scales the shadow and face, while the rim and highlight below keep fixed strengths.
  shadow(c, body, 0, 6, 18, 0.5f * opacity);
  c.fill(body, linear({0, y}, {0, y + h}, rgb(28, 39, 57, opacity), rgb(15, 21, 32, opacity)));
  if (rim) {
    c.fill(outline(grow(body, -1.5f), 1.5f), linear({0, y}, {0, y + h}, withAlpha(kTeal, 0.85f), withAlpha(kTealDark, 0.5f)));
    topHighlight(c, grow(body, -3.f), y, y + std::min(h * 0.2f, 120.f), 0.07f);
  }
}

void backdrop(Canvas& c, uint32_t seed, float opacity) {
  const float w = float(c.width()), h = float(c.height());
  c.fillAll(
      [=](float x, float y) {
        // Deep night at the foot, a little lighter and bluer at the top, with a teal bloom up right.
        float t = y / h;
        Rgba base = mix(rgb(24, 36, 56), rgb(9, 13, 22), smoothstep(0.f, 1.f, t));
        // Bloom is 1 at its centre and falls to about 0.37 at 0.59 of the width away; both axes
        // divide by the width, so it stays round on any canvas shape.
        float bloom = std::exp(-(((x - w * 0.85f) * (x - w * 0.85f)) + (y - h * 0.1f) * (y - h * 0.1f)) / (w * w * 0.35f));
        base = mix(base, rgb(18, 86, 84), bloom * 0.35f);
        float cloud = fractalNoise(x / 260.f, y / 260.f, 4, seed);
        base = shade(base, (cloud - 0.5f) * 0.18f);
        // The offset seed gives the grain a different pattern from the clouds.
        float grain = valueNoise(x * 0.9f, y * 0.9f, seed + 7) - 0.5f;
        base = shade(base, grain * 0.025f);
        // A vignette pulls the corners into the dark.
        float vx = (x / w - 0.5f) * 2.f, vy = (y / h - 0.5f) * 2.f;
        // The darkening starts at distance 0.6. A corner has vx and vy of 1 in size, giving a
        // distance of 1.14 and a shade of about -0.2.
        base = shade(base, -0.35f * smoothstep(0.6f, 1.6f, std::sqrt(vx * vx * 0.8f + vy * vy * 0.5f)));
        return withAlpha(base, opacity);
      },
      1.f);
}

}  // namespace assetgen::style
