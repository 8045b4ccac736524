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
  const float s = float(c.width()), cx = s / 2, cy = s / 2, r = s * 0.46f;
  Sdf disc = circle(cx, cy - s * 0.01f, r);
  style::shadow(c, disc, 0, s * 0.02f, s * 0.04f, 0.6f);
  if (pressed) style::glow(c, disc, rim, s * 0.05f, 0.6f);
  c.fill(disc, radial({cx - r * 0.3f, cy - r * 0.5f}, r * 1.7f, pressed ? rgb(58, 80, 110) : rgb(42, 58, 82), rgb(12, 18, 28)));
  float ring = s * 0.035f;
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
    float ax = cx + float(side) * r * 1.25f;
    c.fill(arc(ax, cy, r * 0.78f, r * 0.025f, side < 0 ? -50.f : 130.f, side < 0 ? 50.f : 230.f), rgb(200, 40, 40));
    for (int i = -4; i <= 4; ++i) {
      float a = radians((side < 0 ? 0.f : 180.f) + float(i) * 11.f);
      float px = ax + std::cos(a) * r * 0.78f, py = cy + std::sin(a) * r * 0.78f;
      float tx = -std::sin(a), ty = std::cos(a);
      float nx = std::cos(a), ny = std::sin(a);
      float l = r * 0.09f;
      c.fill(segment({px - nx * l - tx * l * 0.5f, py - ny * l - ty * l * 0.5f}, {px, py}, r * 0.018f), rgb(210, 50, 50));
      c.fill(segment({px + nx * l - tx * l * 0.5f, py + ny * l - ty * l * 0.5f}, {px, py}, r * 0.018f), rgb(210, 50, 50));
    }
  }
  c.fill(intersect(ball, ellipse(cx - r * 0.15f, cy - r * 0.55f, r * 0.6f, r * 0.3f)), rgb(255, 255, 255, 0.5f), r * 0.2f);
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
    float px = cx + (r - s * 0.03f) * std::cos(radians(a)), py = cy + (r - s * 0.03f) * std::sin(radians(a));
    c.fill(circle(px, py, s * 0.03f), radial({px - s * 0.01f, py - s * 0.01f}, s * 0.05f, shade(colour, 0.7f), shade(colour, -0.2f)));
  }
}

// A badge in its four pictures: large and small, each plain and pressed.
void badgeSet(AssetTable& t, const std::string& name, std::function<void(Canvas&, bool)> paint) {
  t.image(kFolder + name + ".png", 240, 240, [paint](Canvas& c) { paint(c, false); });
  t.image(kFolder + name + "_over.png", 240, 240, [paint](Canvas& c) { paint(c, true); });
  t.image(kFolder + name + "_small.png", 140, 140, [paint](Canvas& c) { paint(c, false); });
  t.image(kFolder + name + "_small_over.png", 140, 140, [paint](Canvas& c) { paint(c, true); });
}

}  // namespace

void addBadges(AssetTable& t) {
  badgeSet(t, "baseball_badge", baseball);
  badgeSet(t, "unknown_badge", [](Canvas& c, bool p) { iconBadge(c, p, icons::question(), style::toneColour(style::Tone::Slate), style::kWhite, 0.55f); });
  badgeSet(t, "add_profile_badge", [](Canvas& c, bool p) { iconBadge(c, p, icons::plus(), style::kTeal, style::kTealLight, 1.f); });
  const std::vector<std::pair<std::string, Rgba>> borders{
      {"yellow", style::kGold}, {"red", style::kRed}, {"green", style::kGreen}, {"blue", rgb(38, 140, 236)}};
  for (auto& [name, colour] : borders) {
    t.image(kFolder + "decorations/" + name + "_badge_border.png", 240, 240, [colour = colour](Canvas& c) { border(c, colour, false); });
    t.image(kFolder + "decorations/" + name + "_badge_border_over.png", 240, 240, [colour = colour](Canvas& c) { border(c, colour, true); });
  }
}

}  // namespace assetgen
