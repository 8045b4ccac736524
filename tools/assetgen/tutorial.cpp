// The animated tutorial's pictures: direction arrows, line frames, the switch ring and the hand.

#include <cmath>

#include "asset_table.hpp"
#include "icon_shapes.hpp"
#include "piece_art.hpp"
#include "style.hpp"

namespace assetgen {

namespace {

void arrowPicture(Canvas& c, float degrees) {
  const float s = float(c.width());
  Sdf shape = place(icons::arrow(degrees), s / 2, s / 2, s * 0.92f);
  style::glow(c, shape, style::kTeal, 6, 0.8f);
  c.fill(translate(shape, 0, 2), rgb(0, 0, 0, 0.5f), 2.5f);
  c.fill(shape, linear({0, 0}, {0, s}, rgb(255, 255, 255), rgb(200, 240, 230)));
}

// A glowing frame round a run of cells: a capsule from `a` to `b`.
void lineFrame(Canvas& c, Point a, Point b, float radius, Rgba colour) {
  Sdf band = outline(segment(a, b, radius), 4.5f);
  style::glow(c, band, colour, 8, 0.8f);
  c.fill(band, shade(colour, 0.2f));
  c.fill(outline(segment(a, b, radius), 1.2f), rgb(255, 255, 255, 0.7f));
}

void switchRing(Canvas& c) {
  const float s = float(c.width()), cx = s / 2, cy = s / 2;
  Sdf ring = outline(circle(cx, cy, s * 0.43f), 5.f);
  style::glow(c, ring, style::kGold, 10, 0.9f);
  c.fill(ring, rgb(255, 220, 110));
}

// A hand with its index finger pointing to the top-left corner, where the touch lands.
void hand(Canvas& c) {
  Sdf finger = segment({26, 24}, {62, 60}, 11);
  Sdf palm = rotate(roundRect(50, 58, 56, 54, 20), 78, 85, -45.f);
  Sdf fingers = unite({segment({64, 52}, {90, 78}, 10.5f), segment({74, 66}, {100, 92}, 10.f), segment({82, 82}, {104, 104}, 9.f)});
  Sdf thumb = segment({46, 84}, {66, 96}, 10);
  Sdf shape = unite({finger, palm, fingers, thumb});
  style::shadow(c, shape, 3, 5, 6, 0.5f);
  c.fill(grow(shape, 3.f), rgb(20, 28, 40));
  c.fill(shape, radial({40, 40}, 110, rgb(255, 255, 255), rgb(210, 220, 232)));
  c.fill(circle(24, 22, 6), rgb(23, 181, 148, 0.7f), 6.f);
}

// The career home's first rule in one picture: the four first kinds side by side, each with small
// arrows out of the edges it may move across.
void directionsPicture(Canvas& c) {
  const float cell = float(c.width()) / 4, cy = float(c.height()) / 2, size = 110;
  for (int i = 0; i < 4; ++i) {
    const pieces::Kind& kind = pieces::kind(std::to_string(i + 1));
    Canvas ball{int(size), int(size)};
    pieces::circlePiece(ball, kind);
    const float cx = cell * (float(i) + 0.5f);
    c.draw(ball, int(cx - size / 2), int(cy - size / 2));
    for (int d = 0; d < 8; ++d) {
      if (!(kind.directions & (1u << d))) continue;
      const float degrees = 45.f * float(d), rad = degrees * 3.14159265f / 180.f;
      Sdf arrow = place(icons::arrow(degrees), cx + std::cos(rad) * 70, cy + std::sin(rad) * 70, 30);
      c.fill(arrow, rgb(255, 255, 255, 0.9f));
    }
  }
}

}  // namespace

void addTutorial(AssetTable& t) {
  t.image("assets/themes/material/help-dot-direction.png", 640, 180, directionsPicture);
  const std::vector<std::pair<std::string, float>> arrows{{"east", 0.f},       {"se", 45.f},  {"south", 90.f},
                                                          {"sw", 135.f},       {"west", 180.f}, {"nw", 225.f},
                                                          {"north", 270.f},    {"ne", 315.f}};
  for (auto& [name, deg] : arrows)
    t.themeImage("intro_" + name + "_arrow", 90, 90, [deg = deg](Canvas& c) { arrowPicture(c, deg); });
  // The frames enclose cells 118 units apart on the tutorial's board.
  t.themeImage("intro_two_dots", 142, 260, [](Canvas& c) { lineFrame(c, {71, 71}, {71, 189}, 62, style::kGold); });
  t.themeImage("intro_three_diag", 444, 444, [](Canvas& c) { lineFrame(c, {104, 104}, {340, 340}, 70, style::kRed); });
  t.themeImage("intro_four_dots", 520, 142, [](Canvas& c) { lineFrame(c, {71, 71}, {449, 71}, 62, style::kGreen); });
  t.themeImage("intro_drop_border", 215, 215, switchRing);
  t.themeImage("drag_gesture", 128, 128, hand);
}

}  // namespace assetgen
