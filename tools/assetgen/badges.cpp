// Profile badges (240 x 240, small 140 x 140, each also pressed) and the badge border rings.

#include <cmath>

#include "asset_table.hpp"
#include "icon_shapes.hpp"
#include "style.hpp"

namespace assetgen {

namespace {

const std::string kFolder = "assets/badges/";

// The medallion every badge stands on; returns the radius left for its picture.
float medallion(Canvas& c, bool pressed, Rgba rim) {
  // All measures are fractions of the width, so one painter serves both sizes: at 240 the disc's
  // radius is 110.4, the ring 8.4 and the returned radius 102; at 140 they are 64.4, 4.9 and 59.5.
  // The height is taken to equal the width.
  const float s = float(c.width()), cx = s / 2, cy = s / 2, r = s * 0.46f;
  Sdf disc = circle(cx, cy - s * 0.01f, r);
  style::shadow(c, disc, 0, s * 0.02f, s * 0.04f, 0.6f);
  // The glow goes down before the disc, which then covers its inner part and leaves the light
  // around the rim.
  if (pressed) style::glow(c, disc, rim, s * 0.05f, 0.6f);
  c.fill(disc, radial({cx - r * 0.3f, cy - r * 0.5f}, r * 1.7f, pressed ? rgb(58, 80, 110) : rgb(42, 58, 82), rgb(12, 18, 28)));
  float ring = s * 0.035f;
  // The disc is shrunk by half the ring's width first, so the ring lies along the inside of the
  // edge and not across it. The returned radius leaves the ring's full width out.
  c.fill(outline(grow(disc, -ring / 2), ring / 2), linear({0, cy - r}, {0, cy + r}, shade(rim, pressed ? 0.5f : 0.2f), shade(rim, -0.3f)));
  return r - ring;
}

void baseball(Canvas& c, bool pressed) {
  const float s = float(c.width()), cx = s / 2, cy = s / 2 - s * 0.01f;
  float r = medallion(c, pressed, style::kTeal) * 0.74f;
  Sdf ball = circle(cx, cy, r);
  style::shadow(c, ball, 0, r * 0.06f, r * 0.1f, 0.55f);
  c.fill(ball, radial({cx - r * 0.35f, cy - r * 0.4f}, r * 1.8f, rgb(255, 255, 252), rgb(170, 170, 162)));
  // Two seams curving in from the sides, with their stitches.
  for (int side : {-1, 1}) {
    // The seam's circle is centred outside the ball, 1.25 r to the side with radius 0.78 r, so it
    // comes within 0.47 r of the middle. Its ends, 50 degrees either way, lie about 0.96 r from
    // the ball's centre, just inside the edge, and so the arc needs no clipping.
    float ax = cx + float(side) * r * 1.25f;
    c.fill(arc(ax, cy, r * 0.78f, r * 0.025f, side < 0 ? -50.f : 130.f, side < 0 ? 50.f : 230.f), rgb(200, 40, 40));
    for (int i = -4; i <= 4; ++i) {
      // Nine stitches 11 degrees apart, from -44 to 44 around the seam's middle, which keeps them
      // within the arc's 50. The right seam is seen from the other side, hence the 180.
      float a = radians((side < 0 ? 0.f : 180.f) + float(i) * 11.f);
      float px = ax + std::cos(a) * r * 0.78f, py = cy + std::sin(a) * r * 0.78f;
      // (tx, ty) runs along the seam and (nx, ny) across it. Both strokes end on the seam and
      // start l to either side and half of l back, which makes a V.
      float tx = -std::sin(a), ty = std::cos(a);
      float nx = std::cos(a), ny = std::sin(a);
      float l = r * 0.09f;
      c.fill(segment({px - nx * l - tx * l * 0.5f, py - ny * l - ty * l * 0.5f}, {px, py}, r * 0.018f), rgb(210, 50, 50));
      c.fill(segment({px + nx * l - tx * l * 0.5f, py + ny * l - ty * l * 0.5f}, {px, py}, r * 0.018f), rgb(210, 50, 50));
    }
  }
  // Painted last, so that the highlight also lies over the seams and stitches.
  c.fill(intersect(ball, ellipse(cx - r * 0.15f, cy - r * 0.55f, r * 0.6f, r * 0.3f)), rgb(255, 255, 255, 0.5f), r * 0.2f);
}

// A lit ball on the medallion; returns its centre and radius for the markings.
struct Ball {
  float cx, cy, r;
};
Ball ballOn(Canvas& c, bool pressed, Rgba rim, Rgba lit, Rgba dark) {
  const float s = float(c.width()), cx = s / 2, cy = s / 2 - s * 0.01f;
  float r = medallion(c, pressed, rim) * 0.74f;
  Sdf ball = circle(cx, cy, r);
  style::shadow(c, ball, 0, r * 0.06f, r * 0.1f, 0.55f);
  // The light sits up and to the left, about 0.53 r from the centre. The far edge is then 1.53 r
  // from it, within the gradient's 1.8 r, so the ball nears the dark colour without quite reaching
  // it.
  c.fill(ball, radial({cx - r * 0.35f, cy - r * 0.4f}, r * 1.8f, lit, dark));
  return {cx, cy, r};
}

// To be called after the markings, since the highlight has to lie over them as well as over the
// ball.
void gloss(Canvas& c, const Ball& b) {
  c.fill(intersect(circle(b.cx, b.cy, b.r), ellipse(b.cx - b.r * 0.15f, b.cy - b.r * 0.55f, b.r * 0.6f, b.r * 0.3f)),
         rgb(255, 255, 255, 0.35f), b.r * 0.2f);
}

void basketball(Canvas& c, bool pressed) {
  Ball b = ballOn(c, pressed, style::kGold, rgb(255, 160, 70), rgb(170, 70, 10));
  const float w = b.r * 0.045f;
  Sdf ball = circle(b.cx, b.cy, b.r);
  Rgba seam = rgb(40, 20, 10);
  // The straight seams run from edge to edge; the intersection trims whatever their thickness
  // would add beyond the outline.
  c.fill(intersect(ball, segment({b.cx, b.cy - b.r}, {b.cx, b.cy + b.r}, w)), seam);
  c.fill(intersect(ball, segment({b.cx - b.r, b.cy}, {b.cx + b.r, b.cy}, w)), seam);
  // The two curved seams that make it a basketball.
  c.fill(intersect(ball, outline(circle(b.cx - b.r * 1.2f, b.cy, b.r * 0.9f), w)), seam);
  // The circle's centre is 1.2 r away and its radius 0.9 r, so the seam passes 0.3 r from the
  // middle. Much of the circle lies off the ball, and the intersection keeps just the part on it.
  c.fill(intersect(ball, outline(circle(b.cx + b.r * 1.2f, b.cy, b.r * 0.9f), w)), seam);
  gloss(c, b);
}

void soccer(Canvas& c, bool pressed) {
  Ball b = ballOn(c, pressed, style::kGreen, rgb(255, 255, 255), rgb(150, 156, 160));
  Sdf ball = circle(b.cx, b.cy, b.r);
  Rgba patch = rgb(24, 26, 30);
  // 0.809 is the cosine of 36 degrees: with that inner radius the star's inner points fall on the
  // straight lines between its tips, and the five-pointed star becomes a pentagon.
  auto pentagon = [&](float x, float y, float size, float turn) { return regularStar(x, y, size, size * 0.809f, 5, turn); };
  c.fill(pentagon(b.cx, b.cy, b.r * 0.3f, 0), patch);
  // Five patches around the middle one, cut off by the ball's edge, joined by seams.
  for (int i = 0; i < 5; ++i) {
    // The angles are -90, -18, 54, 126 and 198 degrees; y grows downwards, so the first patch is
    // at the top.
    float a = radians(-90.f + 72.f * float(i));
    float px = b.cx + std::cos(a) * b.r * 0.88f, py = b.cy + std::sin(a) * b.r * 0.88f;
    // The patch reaches out to 1.18 r and has to be clipped. A pentagon looks the same after 72
    // degrees, the step between patches, so one turn of 36 suits all five.
    c.fill(intersect(ball, pentagon(px, py, b.r * 0.3f, 36.f)), patch);
    // The seam runs from 0.3 r, the middle patch's radius, to 0.6 r, slightly past the 0.58 r at
    // which an outer patch can begin, so no gap shows.
    float sx = b.cx + std::cos(a) * b.r * 0.3f, sy = b.cy + std::sin(a) * b.r * 0.3f;
    c.fill(segment({sx, sy}, {b.cx + std::cos(a) * b.r * 0.6f, b.cy + std::sin(a) * b.r * 0.6f}, b.r * 0.025f), patch);
  }
  gloss(c, b);
}

void rocket(Canvas& c, bool pressed) {
  const float s = float(c.width()), cx = s / 2, cy = s / 2 - s * 0.01f;
  float r = medallion(c, pressed, style::kRed);
  // Each part turns about the same point, the medallion's centre, so parts laid out upright stay
  // together once tilted.
  auto tilted = [&](Sdf shape) { return rotate(shape, cx, cy, 45.f); };
  // Drawn upright, then turned to fly to the upper right.
  const float h = r * 1.3f, w = r * 0.36f;
  Sdf flame = tilted(polygon({{cx - w * 0.5f, cy + h * 0.32f}, {cx + w * 0.5f, cy + h * 0.32f}, {cx, cy + h * 0.62f}}));
  c.fill(flame, linear({cx, cy + h * 0.3f}, {cx, cy + h * 0.6f}, rgb(255, 230, 120), rgb(255, 90, 20, 0.6f)), r * 0.05f);
  Sdf fins = tilted(unite(polygon({{cx - w * 0.5f, cy + h * 0.05f}, {cx - w * 1.1f, cy + h * 0.38f}, {cx - w * 0.5f, cy + h * 0.3f}}),
                          polygon({{cx + w * 0.5f, cy + h * 0.05f}, {cx + w * 1.1f, cy + h * 0.38f}, {cx + w * 0.5f, cy + h * 0.3f}})));
  c.fill(fins, rgb(210, 44, 50));
  // The rectangle ends at cy + 0.32 h and cuts the ellipse flat there, at the height where the
  // flame starts. Change both together, or the flame comes away from the hull.
  Sdf body = tilted(intersect(ellipse(cx, cy, w * 0.55f, h * 0.5f), roundRect(cx - w, cy - h, w * 2, h * 1.32f, 0)));
  style::shadow(c, body, 0, r * 0.04f, r * 0.08f, 0.5f);
  c.fill(body, linear({cx - w, cy}, {cx + w, cy}, rgb(250, 250, 252), rgb(160, 168, 180)));
  // The same ellipse as the body, kept just above cy - 0.34 h, so the red tip follows the hull's
  // outline exactly.
  Sdf nose = tilted(intersect(ellipse(cx, cy, w * 0.55f, h * 0.5f), roundRect(cx - w, cy - h, w * 2, h * 0.66f, 0)));
  c.fill(nose, rgb(220, 52, 58));
  Sdf window = tilted(circle(cx, cy - h * 0.02f, w * 0.26f));
  // The frame is the window grown by 0.07 w, painted first; the glass then covers all but that
  // rim.
  c.fill(grow(window, w * 0.07f), rgb(90, 100, 116));
  c.fill(window, radial({cx - w * 0.1f, cy - h * 0.08f}, w * 0.4f, rgb(160, 220, 255), rgb(30, 90, 170)));
}

void starBadge(Canvas& c, bool pressed) {
  const float s = float(c.width()), cx = s / 2, cy = s / 2 - s * 0.01f;
  float r = medallion(c, pressed, style::kGold);
  Sdf star = regularStar(cx, cy + r * 0.04f, r * 0.8f, r * 0.36f, 5);
  style::shadow(c, star, 0, r * 0.05f, r * 0.08f, 0.55f);
  c.fill(star, radial({cx - r * 0.2f, cy - r * 0.4f}, r * 1.2f, rgb(255, 240, 150), rgb(220, 140, 10)));
  // A bevel: the star's right half a little darker.
  c.fill(intersect(star, roundRect(cx, cy - r, r, r * 2, 0)), rgb(160, 90, 0, 0.25f));
}

void crown(Canvas& c, bool pressed) {
  const float s = float(c.width()), cx = s / 2, cy = s / 2 - s * 0.01f;
  float r = medallion(c, pressed, rgb(150, 90, 220));
  const float w = r * 0.72f, top = cy - r * 0.42f, base = cy + r * 0.3f;
  // The points and the band are united before painting, so they share one shadow and one gradient
  // with no line between them.
  Sdf shape = unite(polygon({{cx - w, top + r * 0.1f}, {cx - w * 0.55f, cy - r * 0.02f}, {cx, top - r * 0.06f}, {cx + w * 0.55f, cy - r * 0.02f},
                             {cx + w, top + r * 0.1f}, {cx + w * 0.82f, base}, {cx - w * 0.82f, base}}),
                    roundRect(cx - w * 0.86f, base - r * 0.02f, w * 1.72f, r * 0.2f, r * 0.04f));
  style::shadow(c, shape, 0, r * 0.05f, r * 0.08f, 0.55f);
  c.fill(shape, linear({cx, top}, {cx, base + r * 0.2f}, rgb(255, 226, 110), rgb(200, 130, 20)));
  // The heights repeat the tips of the outline above: the middle one at top - 0.06 r, the outer
  // ones at top + 0.1 r. Move a tip and its bead must follow. Comparing with 0 is exact here, as
  // px comes from a literal.
  for (float px : {-w, 0.f, w}) c.fill(circle(cx + px, (px == 0 ? top - r * 0.06f : top + r * 0.1f), r * 0.09f), rgb(255, 236, 150));
  const std::pair<float, Rgba> jewels[] = {{-0.5f, rgb(220, 40, 60)}, {0.f, rgb(40, 120, 230)}, {0.5f, rgb(40, 190, 110)}};
  // The band runs from base - 0.02 r to base + 0.18 r, so base + 0.08 r is its middle.
  for (auto [at, colour] : jewels) c.fill(circle(cx + w * at, base + r * 0.08f, r * 0.06f), colour);
}

void lightningBadge(Canvas& c, bool pressed) {
  const float s = float(c.width());
  float r = medallion(c, pressed, rgb(38, 140, 236));
  Sdf bolt = place(icons::lightning(), s / 2, s / 2 - s * 0.01f, r * 1.5f);
  style::shadow(c, bolt, 0, r * 0.05f, r * 0.08f, 0.55f);
  c.fill(bolt, linear({0, s * 0.2f}, {0, s * 0.8f}, rgb(255, 250, 170), rgb(250, 180, 20)));
}

void iconBadge(Canvas& c, bool pressed, const Sdf& icon, Rgba rim, Rgba colour, float alpha) {
  const float s = float(c.width());
  float r = medallion(c, pressed, rim);
  style::icon(c, icon, s / 2, s / 2 - s * 0.01f, r * 1.2f, withAlpha(colour, alpha));
}

void border(Canvas& c, Rgba colour, bool pressed) {
  const float s = float(c.width()), cx = s / 2, cy = s / 2, r = s * 0.46f;
  Sdf ring = outline(circle(cx, cy, r - s * 0.03f), s * 0.035f);
  style::shadow(c, ring, 0, s * 0.01f, s * 0.03f, 0.5f);
  if (pressed) style::glow(c, ring, colour, s * 0.05f, 0.7f);
  c.fill(ring, linear({0, cy - r}, {0, cy + r}, shade(colour, pressed ? 0.55f : 0.3f), shade(colour, -0.3f)));
  c.fill(outline(circle(cx, cy, r - s * 0.03f), s * 0.006f), rgb(255, 255, 255, 0.5f));
  // Four studs on the ring.
  for (float a : {45.f, 135.f, 225.f, 315.f}) {
    // The studs sit on the ring's centre line, 0.43 of the width from the middle: at 240 the 45
    // degree stud is at about (193, 193), lower right.
    float px = cx + (r - s * 0.03f) * std::cos(radians(a)), py = cy + (r - s * 0.03f) * std::sin(radians(a));
    c.fill(circle(px, py, s * 0.03f), radial({px - s * 0.01f, py - s * 0.01f}, s * 0.05f, shade(colour, 0.7f), shade(colour, -0.2f)));
  }
}

// A badge in its four pictures: large and small, each plain and pressed.
void badgeSet(AssetTable& t, const std::string& name, std::function<void(Canvas&, bool)> paint) {
  // The same painter draws both sizes, so it must take its measures from the canvas and use no
  // fixed pixel values.
  t.image(kFolder + name + ".png", 240, 240, [paint](Canvas& c) { paint(c, false); });
  t.image(kFolder + name + "_over.png", 240, 240, [paint](Canvas& c) { paint(c, true); });
  t.image(kFolder + name + "_small.png", 140, 140, [paint](Canvas& c) { paint(c, false); });
  t.image(kFolder + name + "_small_over.png", 140, 140, [paint](Canvas& c) { paint(c, true); });
}

}  // namespace

// Nine badges of four pictures and four borders of two make 44 image rows. They are added by path
// alone, without theme keys.
void addBadges(AssetTable& t) {
  badgeSet(t, "baseball_badge", baseball);
  badgeSet(t, "basketball_badge", basketball);
  badgeSet(t, "soccer_badge", soccer);
  badgeSet(t, "rocket_badge", rocket);
  badgeSet(t, "star_badge", starBadge);
  badgeSet(t, "crown_badge", crown);
  badgeSet(t, "lightning_badge", lightningBadge);
  badgeSet(t, "unknown_badge", [](Canvas& c, bool p) { iconBadge(c, p, icons::question(), style::toneColour(style::Tone::Slate), style::kWhite, 0.55f); });
  badgeSet(t, "add_profile_badge", [](Canvas& c, bool p) { iconBadge(c, p, icons::plus(), style::kTeal, style::kTealLight, 1.f); });
  const std::vector<std::pair<std::string, Rgba>> borders{
      {"yellow", style::kGold}, {"red", style::kRed}, {"green", style::kGreen}, {"blue", rgb(38, 140, 236)}};
  for (auto& [name, colour] : borders) {
    // The painters run after this function has returned, so each keeps its own copy of the colour;
    // a reference into the local list would dangle.
    t.image(kFolder + "decorations/" + name + "_badge_border.png", 240, 240, [colour = colour](Canvas& c) { border(c, colour, false); });
    t.image(kFolder + "decorations/" + name + "_badge_border_over.png", 240, 240, [colour = colour](Canvas& c) { border(c, colour, true); });
  }
}

}  // namespace assetgen
