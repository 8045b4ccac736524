#include "piece_art.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "style.hpp"

namespace assetgen::pieces {

namespace {

// Each direction's screen angle, 0 east and 90 south.
float angleOf(int bit) { return 45.f * float(bit); }

float angleDistance(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.f);
  return d > 180.f ? 360.f - d : d;
}

int directionCount(uint8_t directions) {
  int n = 0;
  for (int bit = 0; bit < 8; ++bit) n += (directions >> bit) & 1;
  return n;
}

// How much of the shaded edge lies at (x, y): 1 deep in a shaded notch, 0 away from any. Circles
// with few directions get wider notches.
float notchWeight(uint8_t directions, float x, float y, float cx, float cy, float r) {
  float dx = x - cx, dy = y - cy;
  float rho = std::sqrt(dx * dx + dy * dy) / r;
  float radial = smoothstep(0.5f, 0.9f, rho);
  if (radial <= 0) return 0;
  const float half = directionCount(directions) > 4 ? 15.f : 24.f;
  float phi = std::atan2(dy, dx) * 180.f / kPi;
  float best = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if (!(directions & (1u << bit))) continue;
    float d = angleDistance(phi, angleOf(bit));
    best = std::max(best, 1.f - smoothstep(half - 6.f, half + 3.f, d));
  }
  return best * radial;
}

void body(Canvas& c, Rgba colour, float cx, float cy, float r) {
  Sdf ball = circle(cx, cy, r);
  style::shadow(c, ball, 0, r * 0.07f, r * 0.12f, 0.55f);
  c.fill(ball, radial({cx - r * 0.32f, cy - r * 0.4f}, r * 1.75f,
                      {{0.f, shade(colour, 0.42f)}, {0.38f, colour}, {0.8f, shade(colour, -0.38f)}, {1.f, shade(colour, -0.55f)}}));
}

void gloss(Canvas& c, float cx, float cy, float r) {
  Sdf ball = circle(cx, cy, r);
  // Light bounced up from the board along the lower rim.
  c.fill(intersect(grow(ball, -r * 0.06f), ellipse(cx, cy + r * 0.62f, r * 0.62f, r * 0.3f)), rgb(255, 255, 255, 0.12f), r * 0.25f);
  // The window highlight and a small hot spot.
  c.fill(intersect(grow(ball, -r * 0.1f), ellipse(cx - r * 0.12f, cy - r * 0.5f, r * 0.58f, r * 0.34f)),
         linear({0, cy - r * 0.9f}, {0, cy - r * 0.15f}, rgb(255, 255, 255, 0.62f), rgb(255, 255, 255, 0.f)), r * 0.08f);
  c.fill(circle(cx - r * 0.38f, cy - r * 0.52f, r * 0.09f), rgb(255, 255, 255, 0.7f), r * 0.08f);
  // A crisp dark rim so that circles part cleanly on the dark board.
  c.fill(outline(grow(ball, -0.8f), 0.9f), rgb(0, 0, 0, 0.45f));
}

}  // namespace

const std::vector<Kind>& colourKinds() {
  static const std::vector<Kind> kinds{
      {"1", rgb(229, 57, 53), E | W},
      {"2", rgb(47, 125, 225), kDiagonals},
      {"3", rgb(67, 193, 90), N | S},
      {"4", rgb(238, 240, 243), kAllDirections},
      {"5", rgb(244, 205, 40), NE | SW},
      {"6", rgb(155, 77, 219), NW | SE},
      {"7", rgb(255, 111, 179), NE | NW | SW},
      {"8", rgb(35, 201, 217), NW | SE | SW},
      {"9", rgb(158, 106, 63), NE | SE | SW},
      {"10", rgb(168, 224, 60), NE | NW | SE},
      {"11", rgb(84, 88, 104), E | N | S},
      {"12", rgb(214, 36, 159), E | W | S},
      {"13", rgb(255, 138, 31), W | N | S},
      {"14", rgb(140, 203, 255), E | W | N},
  };
  return kinds;
}

const Kind& kind(const std::string& name) {
  for (auto& k : colourKinds())
    if (name == k.name) return k;
  throw std::invalid_argument("no circle kind " + name);
}

void circlePiece(Canvas& c, const Kind& k) {
  const float cx = float(c.width()) / 2, cy = float(c.height()) / 2 - 1.5f;
  const float r = float(c.width()) * 0.44f;
  body(c, k.colour, cx, cy, r);
  // Dark colours take light notches, light ones dark notches, so the shading always shows.
  const bool dark = luminance(k.colour) < 0.3f;
  const Rgba notch = dark ? shade(k.colour, 0.55f) : shade(k.colour, -0.72f);
  Sdf ball = circle(cx, cy, r);
  c.fill(grow(ball, -0.5f), [&](float x, float y) {
    float w = notchWeight(k.directions, x, y, cx, cy, r);
    return withAlpha(notch, 0.95f * w);
  });
  // In each notch a small pointer shows the way out of the cell.
  const Rgba pointer = dark ? rgb(20, 22, 28, 0.8f) : rgb(255, 255, 255, 0.85f);
  for (int bit = 0; bit < 8; ++bit) {
    if (!(k.directions & (1u << bit))) continue;
    float a = radians(angleOf(bit));
    float ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
    float tip = r * 0.9f, base = r * 0.72f, halfWidth = r * 0.11f;
    Sdf tri = grow(polygon({{cx + ux * tip, cy + uy * tip},
                            {cx + ux * base + vx * halfWidth, cy + uy * base + vy * halfWidth},
                            {cx + ux * base - vx * halfWidth, cy + uy * base - vy * halfWidth}}),
                   0.8f);
    c.fill(tri, pointer);
  }
  gloss(c, cx, cy, r);
}

void plainCircle(Canvas& c, Rgba colour, float radiusScale) {
  const float cx = float(c.width()) / 2, cy = float(c.height()) / 2 - 1.5f;
  const float r = float(c.width()) * 0.44f * radiusScale;
  body(c, colour, cx, cy, r);
  gloss(c, cx, cy, r);
}

}  // namespace assetgen::pieces
