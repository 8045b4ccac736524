// Sprite sheets: frames side by side, left to right and then row by row.

#include <cmath>

#include "asset_table.hpp"
#include "icon_shapes.hpp"
#include "noise.hpp"
#include "style.hpp"

namespace assetgen {

namespace {

// Paints `count` frames of `frame` pixels into a sheet `columns` frames wide.
Painter sheet(int frame, int count, int columns, std::function<void(Canvas&, int index)> paintFrame) {
  return [=](Canvas& c) {
    for (int i = 0; i < count; ++i) {
      // A fresh canvas for each frame keeps glows and shadows from spilling into the neighbouring
      // cells.
      Canvas f(frame, frame);
      paintFrame(f, i);
      // Frame 7 in a sheet of 5 columns with 128 pixel frames goes to column 2, row 1, at (256,
      // 128).
      c.draw(f, (i % columns) * frame, (i / columns) * frame);
    }
  };
}

// Layers go from back to front: a soft shadow 3 pixels lower, a dark rim 2 pixels wider than the
// shape, then the metal. The dull middle stop between two bright ones gives the sheen.
void metalShape(Canvas& c, const Sdf& shape) {
  float s = float(c.width());
  c.fill(translate(shape, 0, 3), rgb(0, 0, 0, 0.55f), 4.f);
  c.fill(grow(shape, 2.f), rgb(20, 28, 40));
  c.fill(shape, linear({0, s * 0.3f}, {0, s * 0.7f}, {{0.f, rgb(255, 255, 255)}, {0.5f, rgb(170, 184, 200)}, {1.f, rgb(230, 236, 244)}}));
}

void scissorsFrame(Canvas& c, int frame, float degrees) {
  float s = float(c.width());
  // Speed lines trail behind the cutter.
  for (int i = 0; i < 3; ++i) {
    float y = s * (0.38f + 0.12f * float(i));
    // At 0 degrees the lines lie in the left part of the frame, behind a cutter heading east. They
    // turn about the frame's centre by the same angle as the blades and so stay behind them.
    Sdf line = rotate(segment({s * 0.02f, y}, {s * 0.3f, y}, 2.f), s / 2, s / 2, degrees);
    c.fill(line, rgb(255, 255, 255, 0.35f), 2.f);
  }
  // The shape is turned before metalShape shades it, so shadow and sheen fall the same way in all
  // four directions.
  Sdf blade = rotate(place(icons::scissors(frame == 0 ? 46.f : 10.f), s / 2, s / 2, s * 0.9f), s / 2, s / 2, degrees);
  metalShape(c, blade);
}

void fanFrame(Canvas& c, int frame) {
  float s = float(c.width());
  Sdf guard = outline(circle(s / 2, s / 2, s * 0.44f), 3.f);
  c.fill(circle(s / 2, s / 2, s * 0.44f), rgb(150, 220, 255, 0.15f));
  c.fill(guard, rgb(210, 236, 250, 0.8f));
  // Swept air behind the blades.
  c.fill(arc(s / 2, s / 2, s * 0.33f, 3.f, float(frame) * 40.f, float(frame) * 40.f + 70.f), rgb(255, 255, 255, 0.4f), 3.f);
  // Blades and arc both advance 40 degrees a frame, which keeps the arc in the same place behind
  // the blades.
  metalShape(c, place(icons::fanBlades(float(frame) * 40.f), s / 2, s / 2, s * 0.86f));
}

void speedupFrame(Canvas& c, int frame) {
  float s = float(c.width());
  // The two frames differ in size and glow, so playing them in turn makes the bolt pulse.
  Sdf bolt = place(icons::lightning(), s / 2, s / 2, s * (frame == 0 ? 0.72f : 0.8f));
  style::glow(c, bolt, rgb(255, 200, 40), frame == 0 ? 10.f : 18.f, 0.9f);
  c.fill(grow(bolt, 2.f), rgb(120, 70, 0));
  c.fill(bolt, linear({0, 0}, {0, s}, rgb(255, 250, 200), rgb(255, 170, 20)));
}

// A tumbling rock: the same lump turned a little further each frame.
void rock(Canvas& c, int frame, uint32_t seed, Rgba hot) {
  float s = float(c.width()), cx = s / 2, cy = s / 2, r = s * 0.32f;
  // Nineteen frames of 19 degrees end at 342, so the step back to the first is 18 degrees and the
  // loop looks even.
  float turn = float(frame) * 19.f;
  Sdf lump = [=](float x, float y) {
    float a = std::atan2(y - cy, x - cx) - radians(turn);
    // The factors 3 and 5 must be whole numbers, or the outline would break where atan2 jumps from
    // pi to -pi.
    float wobble = 0.12f * std::sin(a * 3.f + 1.f) + 0.07f * std::sin(a * 5.f + 2.f);
    return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r * (1.f + wobble);
  };
  style::glow(c, lump, hot, s * 0.12f, 0.55f);
  c.fill(lump, [=](float x, float y) {
    // Turning the pixel back by the frame's angle makes the texture tumble with the lump. The
    // light below uses the unturned position and stays at the upper left.
    float ca = std::cos(radians(-turn)), sa = std::sin(radians(-turn));
    float u = (x - cx) * ca - (y - cy) * sa, v = (x - cx) * sa + (y - cy) * ca;
    float n = fractalNoise(u / (s * 0.08f), v / (s * 0.08f), 4, seed);
    float lit = clamp01(1.f - std::sqrt((x - cx + r * 0.4f) * (x - cx + r * 0.4f) + (y - cy + r * 0.4f) * (y - cy + r * 0.4f)) / (r * 2.f));
    return shade(mix(rgb(70, 58, 50), rgb(170, 150, 130), lit), (n - 0.5f) * 0.5f);
  });
}

void blackHole(Canvas& c) {
  float s = float(c.width()), cx = s / 2, cy = s / 2;
  c.fillAll([=](float x, float y) {
    // Stretching y by 1.8 makes the swirl a flat ellipse, while the hole painted over it stays
    // round.
    float dx = x - cx, dy = (y - cy) * 1.8f;
    float d = std::sqrt(dx * dx + dy * dy) / (s * 0.5f);
    float a = std::atan2(dy, dx);
    float swirl = 0.5f + 0.5f * std::sin(a * 3.f + d * 14.f);
    // A bright disc hugging the hole and a wide dim swirl around it, so it reads as a hole at any size.
    float disc = std::exp(-std::pow((d - 0.5f) / 0.2f, 2.f)) * (0.6f + 0.4f * swirl);
    float halo = std::exp(-std::pow((d - 0.75f) / 0.25f, 2.f)) * (0.25f + 0.25f * swirl);
    return withAlpha(mix(rgb(255, 120, 40), rgb(255, 230, 170), disc), clamp01(disc * 1.4f + halo));
  });
  c.fill(circle(cx, cy, s * 0.27f), rgb(0, 0, 0), s * 0.05f);
  c.fill(outline(circle(cx, cy, s * 0.28f), 1.5f), rgb(255, 220, 160, 0.8f), 2.f);
}

// The board's warning that an event is on its way: an amber sign with a bold mark.
void eventWarning(Canvas& c) {
  float s = float(c.width());
  // Growing a distance shape rounds its corners, here by 0.05 of the size, about 3 pixels at 64.
  Sdf sign = grow(polygon({{s * 0.5f, s * 0.14f}, {s * 0.88f, s * 0.82f}, {s * 0.12f, s * 0.82f}}), s * 0.05f);
  style::glow(c, sign, rgb(255, 150, 30), s * 0.1f, 0.55f);
  c.fill(sign, linear({0, s * 0.1f}, {0, s * 0.9f}, rgb(255, 214, 90), rgb(236, 120, 20)));
  c.fill(outline(sign, 1.2f), rgb(120, 50, 0));
  c.fill(segment({s * 0.5f, s * 0.38f}, {s * 0.5f, s * 0.6f}, s * 0.055f), rgb(40, 16, 0));
  c.fill(circle(s * 0.5f, s * 0.71f, s * 0.06f), rgb(40, 16, 0));
}

}  // namespace

void addSprites(AssetTable& t) {
  const std::vector<std::pair<std::string, float>> cutters{{"west", 180.f}, {"east", 0.f}, {"north", 270.f}, {"south", 90.f}};
  // A sheet's size must equal its columns and rows times the frame: two 128 pixel frames side by
  // side need 256 by 128.
  for (auto& [dir, deg] : cutters)
    t.themeImage("scissors_" + dir + "_sheet", 256, 128, sheet(128, 2, 2, [deg = deg](Canvas& c, int i) { scissorsFrame(c, i, deg); }));
  t.themeImage("fan_sheet", 384, 128, sheet(128, 3, 3, fanFrame));
  t.themeImage("speedup_sheet", 256, 128, sheet(128, 2, 2, speedupFrame));

  // The career board's falling events.
  const std::string events = "assets/themes/skyscrapers/events/";
  // Five columns and four rows make 20 cells for 19 frames, so the last cell stays blank.
  t.image(events + "asteroid_sprite.png", 640, 512, sheet(128, 19, 5, [](Canvas& c, int i) { rock(c, i, 301, rgb(255, 140, 60)); }));
  t.image(events + "meteor_sprite.png", 200, 160, sheet(40, 19, 5, [](Canvas& c, int i) { rock(c, i, 302, rgb(255, 90, 40)); }));
  t.image(events + "black_hole.png", 256, 256, blackHole);
  t.image(events + "event_warning.png", 64, 64, eventWarning);
}

}  // namespace assetgen
