/*
 * Paints emblems from layered fills whose measures are fractions of the given radius or size, so
 * one routine serves any scale. Each one builds its outline first, puts a shadow beneath it, then
 * adds the body and details on top. The order of the fills is the stacking order, and changing it
 * would bury details.
 */
#include "emblems.hpp"

#include <cmath>

#include "style.hpp"

namespace assetgen::emblems {

void zyncap(Canvas& c, float cx, float cy, float r) {
  // The star's tips lie at 0.97 r and growing adds 0.03 r, so the rounded teeth end at about r.
  Sdf crimp = grow(regularStar(cx, cy, r * 0.97f, r * 0.86f, 21), r * 0.03f);
  style::shadow(c, crimp, 0, r * 0.08f, r * 0.12f, 0.6f);
  c.fill(crimp, radial({cx - r * 0.35f, cy - r * 0.45f}, r * 1.7f,
                       {{0.f, rgb(255, 236, 150)}, {0.45f, rgb(232, 176, 40)}, {1.f, rgb(140, 88, 10)}}));
  Sdf face = circle(cx, cy, r * 0.7f);
  c.fill(outline(face, r * 0.05f), rgb(120, 72, 6, 0.7f));
  c.fill(face, radial({cx + r * 0.2f, cy + r * 0.3f}, r * 1.1f, rgb(250, 210, 90), rgb(196, 132, 20)));
  Sdf starShape = regularStar(cx, cy + r * 0.03f, r * 0.5f, r * 0.22f, 5);
  // A soft copy set slightly lower must come before the star, which then covers all but its lower
  // edge.
  c.fill(translate(starShape, 0, r * 0.04f), rgb(90, 50, 0, 0.5f), r * 0.06f);
  c.fill(starShape, linear({0, cy - r * 0.5f}, {0, cy + r * 0.5f}, style::kTealLight, style::kTealDark));
  c.fill(intersect(crimp, ellipse(cx - r * 0.15f, cy - r * 0.45f, r * 0.6f, r * 0.32f)),
         rgb(255, 255, 255, 0.35f), r * 0.25f);
}

void rewardPoints(Canvas& c, float cx, float cy, float r) {
  std::vector<Point> hex;
  // Starting at -90 degrees puts the first corner straight above the centre, as y runs down; the
  // others follow every 60 degrees.
  for (int i = 0; i < 6; ++i)
    hex.push_back({cx + r * 0.95f * std::cos(radians(60.f * float(i) - 90.f)), cy + r * 0.95f * std::sin(radians(60.f * float(i) - 90.f))});
  Sdf gem = grow(polygon(hex), r * 0.04f);
  style::shadow(c, gem, 0, r * 0.08f, r * 0.12f, 0.6f);
  c.fill(gem, linear({cx, cy - r}, {cx, cy + r}, rgb(120, 200, 255), rgb(20, 80, 190)));
  c.fill(outline(grow(gem, -r * 0.05f), r * 0.05f), rgb(200, 235, 255, 0.8f));
  Sdf starShape = regularStar(cx, cy + r * 0.04f, r * 0.55f, r * 0.24f, 5);
  c.fill(starShape, linear({0, cy - r * 0.5f}, {0, cy + r * 0.5f}, rgb(255, 255, 255), rgb(200, 224, 255)));
  c.fill(intersect(gem, ellipse(cx, cy - r * 0.55f, r * 0.8f, r * 0.35f)), rgb(255, 255, 255, 0.28f), r * 0.2f);
}

void padlock(Canvas& c, float cx, float cy, float size, Rgba colour) {
  float s = size;
  Sdf body = roundRect(cx - s * 0.36f, cy - s * 0.08f, s * 0.72f, s * 0.56f, s * 0.1f);
  // The half ring from 180 to 360 degrees is the upper one. Its legs run down to cy, 0.08 s into
  // the body, so no gap shows at the joint.
  Sdf shackle = unite({arc(cx, cy - s * 0.18f, s * 0.22f, s * 0.075f, 180.f, 360.f),
                       segment({cx - s * 0.22f, cy - s * 0.18f}, {cx - s * 0.22f, cy}, s * 0.075f),
                       segment({cx + s * 0.22f, cy - s * 0.18f}, {cx + s * 0.22f, cy}, s * 0.075f)});
  Sdf keyhole = unite(circle(cx, cy + s * 0.14f, s * 0.07f), segment({cx, cy + s * 0.14f}, {cx, cy + s * 0.3f}, s * 0.035f));
  // The keyhole is cut after the joining, so it stays a real hole, in the shadow copy as well.
  Sdf lock = subtract(unite(body, shackle), keyhole);
  c.fill(translate(lock, 0, s * 0.04f), rgb(0, 0, 0, 0.45f), s * 0.06f);
  c.fill(lock, linear({0, cy - s * 0.45f}, {0, cy + s * 0.5f}, shade(colour, 0.2f), shade(colour, -0.2f)));
}

}  // namespace assetgen::emblems
