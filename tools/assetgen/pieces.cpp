// The board's cells: "assets/game/piece_" + kind + ".png", 128 x 128.

#include <cmath>

#include "asset_table.hpp"
#include "emblems.hpp"
#include "icon_shapes.hpp"
#include "noise.hpp"
#include "piece_art.hpp"
#include "style.hpp"

namespace assetgen {

namespace {

// The painters below use fixed coordinates for this size, such as the centre (64, 62.5), so
// changing it means redrawing them. Only the circles from piece_art scale with the canvas.
constexpr int kPieceSize = 128;
const std::string kPieceFolder = "assets/game/piece_";

// "15": an immovable grey stone with a carved X and four rivets.
void stonePiece(Canvas& c) {
  // Matches circlePiece on this canvas, where cy is 128 / 2 - 1.5 = 62.5 and r is 128 * 0.44 =
  // 56.32, so stone and circles line up.
  const float cx = 64, cy = 62.5f, r = 56;
  Sdf ball = circle(cx, cy, r);
  style::shadow(c, ball, 0, 4, 7, 0.55f);
  c.fill(ball, [&](float x, float y) {
    float n = fractalNoise(x / 9.f, y / 9.f, 4, 1515);
    // Brightness falls off from a point 18 left of and 22 above the centre: 1 there, and about
    // 0.16 at the far edge, from 1 - 84.4 / 100.8.
    float lit = 1.f - std::sqrt((x - cx + 18) * (x - cx + 18) + (y - cy + 22) * (y - cy + 22)) / (r * 1.8f);
    Rgba base = mix(rgb(70, 74, 82), rgb(168, 172, 178), clamp01(lit * 1.1f));
    return shade(base, (n - 0.5f) * 0.35f);
  });
  Sdf groove = unite(segment({cx - 26, cy - 26}, {cx + 26, cy + 26}, 7), segment({cx + 26, cy - 26}, {cx - 26, cy + 26}, 7));
  // Painted before the groove, which then covers all but a strip along the bottom.
  c.fill(translate(groove, 0, 2), rgb(255, 255, 255, 0.28f), 2.f);  // the lit lower lip of the cut
  c.fill(groove, linear({0, cy - 30}, {0, cy + 30}, rgb(28, 30, 34), rgb(52, 55, 60)));
  // The rivets sit on the axes and the groove on the diagonals, so they stay apart.
  for (float a : {0.f, 90.f, 180.f, 270.f}) {
    float rx = cx + 41 * std::cos(radians(a)), ry = cy + 41 * std::sin(radians(a));
    c.fill(circle(rx, ry + 1.5f, 6), rgb(0, 0, 0, 0.45f), 2.f);
    c.fill(circle(rx, ry, 5.5f), radial({rx - 2, ry - 2}, 8, rgb(236, 238, 240), rgb(110, 114, 120)));
  }
  c.fill(outline(grow(ball, -0.8f), 0.9f), rgb(0, 0, 0, 0.5f));
  c.fill(intersect(ball, ellipse(cx - 8, cy - 30, 34, 16)), rgb(255, 255, 255, 0.18f), 8.f);
}

// "16": a black bomb with a burning fuse.
void bombPiece(Canvas& c) {
  const float cx = 60, cy = 70, r = 45;
  Sdf ball = circle(cx, cy, r);
  style::shadow(c, ball, 0, 4, 7, 0.6f);
  c.fill(ball, radial({cx - 16, cy - 18}, r * 1.8f, {{0.f, rgb(96, 104, 120)}, {0.35f, rgb(38, 42, 52)}, {1.f, rgb(6, 7, 10)}}));
  c.fill(outline(grow(ball, -0.8f), 0.9f), rgb(0, 0, 0, 0.6f));
  // The pivot is the cap's own centre, (cx + 18 + 12, cy - 56 + 9), so the cap tilts 40 degrees
  // clockwise in place. Move the two together.
  Sdf cap = rotate(roundRect(cx + 18, cy - 56, 24, 18, 4), cx + 30, cy - 47, 40.f);
  c.fill(cap, linear({0, cy - 60}, {0, cy - 36}, rgb(150, 156, 168), rgb(60, 64, 74)));
  Sdf fuse = polyline({{cx + 34, cy - 50}, {cx + 42, cy - 58}, {cx + 52, cy - 60}, {cx + 58, cy - 54}}, 3.f);
  c.fill(fuse, rgb(196, 160, 108));
  // One pixel past the fuse's last point, so a change to the fuse's end must be repeated here.
  const Point spark{cx + 59, cy - 54};
  style::glow(c, circle(spark.x, spark.y, 5), rgb(255, 170, 40), 14, 0.9f);
  c.fill(regularStar(spark.x, spark.y, 13, 4.5f, 8, 10), rgb(255, 200, 70));
  c.fill(circle(spark.x, spark.y, 4), rgb(255, 250, 220));
  c.fill(intersect(ball, ellipse(cx - 12, cy - 22, 22, 12)), rgb(255, 255, 255, 0.35f), 6.f);
  c.fill(circle(cx - 20, cy - 24, 4), rgb(255, 255, 255, 0.6f), 3.f);
}

// "20": the blank cell of a pattern, a dashed hollow waiting to be filled.
void blankPiece(Canvas& c) {
  const float cx = 64, cy = 62.5f, r = 54;
  Sdf hollow = circle(cx, cy, r);
  c.fill(hollow, radial({cx, cy - 10}, r * 1.2f, rgb(255, 255, 255, 0.10f), rgb(255, 255, 255, 0.03f)));
  Sdf dashes = [=](float x, float y) {
    float ring = std::fabs(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r) - 2.2f;
    // fmod keeps its input's sign, so the added 360 lifts atan2's range to 180..540 and the dashes
    // stay even all round.
    float phi = std::atan2(y - cy, x - cx) * 180.f / kPi + 360.f;
    float along = std::fmod(phi, 22.5f) - 11.25f;  // 16 dashes
    // A dash covers 6.5 degrees either side of its sector's middle. The factor r * kPi / 180 turns
    // degrees into pixels along the ring, about 0.94 each, so that gap and ring can be compared:
    // dashes are about 12 long, the spaces about 9.
    float gap = (std::fabs(along) - 6.5f) * r * kPi / 180.f;
    return std::max(ring, gap);
  };
  c.fill(dashes, rgb(200, 220, 230, 0.6f));
  c.fill(circle(cx, cy, 6), rgb(200, 220, 230, 0.35f));
}

// "empty": the dark hollow a cleared cell leaves.
void emptyPiece(Canvas& c) {
  const float cx = 64, cy = 62.5f, r = 52;
  Sdf hollow = circle(cx, cy, r);
  c.fill(hollow, radial({cx, cy - 12}, r * 1.15f, rgb(0, 0, 0, 0.38f), rgb(0, 0, 0, 0.18f)));
  // The ellipse is centred on the hollow's lowest point, y = 114.5, and reaches up 31.2, so only
  // the rim below about y = 83 is lit.
  c.fill(intersect(outline(hollow, 1.2f), ellipse(cx, cy + r, r, r * 0.6f)), rgb(255, 255, 255, 0.1f), 1.5f);
}

// "glue": a sticky lime blob with drips and bubbles.
void gluePiece(Canvas& c) {
  const float cx = 64, cy = 58;
  Sdf blob = [=](float x, float y) {
    float a = std::atan2(y - cy, x - cx);
    // The radius swings between 42.5 and 53.5. The multipliers of a must be whole numbers, or the
    // outline would jump where atan2 wraps at due west.
    float wobble = 3.5f * std::sin(a * 5.f + 0.6f) + 2.f * std::sin(a * 9.f + 2.f);
    return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - (48.f + wobble);
  };
  // Each drip starts within the blob's smallest radius, the farthest about 40.5 from the centre,
  // so the wobble can't open a gap.
  Sdf drips = unite({segment({cx - 22, cy + 30}, {cx - 22, cy + 58}, 7.5f), segment({cx + 14, cy + 34}, {cx + 14, cy + 50}, 6.f),
                     segment({cx + 34, cy + 22}, {cx + 34, cy + 40}, 5.f)});
  Sdf goo = unite(blob, drips);
  style::shadow(c, goo, 0, 3, 6, 0.5f);
  c.fill(goo, radial({cx - 14, cy - 18}, 90, {{0.f, rgb(226, 255, 120, 0.95f)}, {0.5f, rgb(150, 214, 34, 0.9f)}, {1.f, rgb(70, 130, 10, 0.9f)}}));
  c.fill(outline(grow(goo, -1.f), 1.2f), rgb(40, 80, 0, 0.55f));
  // These are x, y and radius on the canvas, not offsets from cx and cy, so the bubbles don't
  // follow if the blob moves.
  for (auto [bx, by, br] : std::vector<std::tuple<float, float, float>>{{82, 70, 7}, {50, 78, 5}, {70, 40, 4}, {42, 52, 3}}) {
    c.fill(outline(circle(bx, by, br), 1.1f), rgb(255, 255, 220, 0.55f));
    c.fill(circle(bx - br * 0.35f, by - br * 0.35f, br * 0.3f), rgb(255, 255, 255, 0.7f));
  }
  c.fill(intersect(grow(blob, -6), ellipse(cx - 10, cy - 26, 26, 12)), rgb(255, 255, 255, 0.5f), 6.f);
  c.fill(circle(cx - 26, cy - 22, 4), rgb(255, 255, 255, 0.7f), 3.f);
}

// A filled pattern cell: the plain colour set into the pattern under a padlock.
void lockedPiece(Canvas& c, Rgba colour) {
  pieces::plainCircle(c, colour);
  // A light colour, such as the near-white "4", takes a dark padlock on a fainter disc; others
  // take a white one.
  bool light = luminance(colour) > 0.7f;
  c.fill(circle(64, 64, 25), rgb(0, 0, 0, light ? 0.22f : 0.3f), 4.f);
  emblems::padlock(c, 64, 64, 34, light ? rgb(60, 66, 78) : rgb(255, 255, 255, 0.95f));
}

// A power-up's emblem on a dark lens at the centre of a circle.
void powerupEmblem(Canvas& c, const std::string& powerup) {
  c.fill(circle(64, 62.5f, 28), rgb(8, 12, 20, 0.72f), 2.f);
  c.fill(outline(circle(64, 62.5f, 28), 1.2f), rgb(255, 255, 255, 0.5f));
  // The last branch takes every other name: "holepunch" relies on it, and a misspelt name would
  // also draw the hole instead of failing.
  Sdf shape = powerup == "scissors" ? icons::scissors(38.f)
              : powerup == "fan"    ? icons::fanBlades(10.f)
              : powerup == "speedup" ? icons::lightning()
                                     : icons::hole();
  Rgba colour = powerup == "speedup" ? style::kGold : style::kWhite;
  style::icon(c, shape, 64, 62.5f, 42, colour);
}

// A circle that carries a power-up or a Zyn cap.
void powerupPiece(Canvas& c, const pieces::Kind& k, const std::string& powerup) {
  pieces::circlePiece(c, k);
  // Handled first because powerupEmblem has no case for it and would draw the hole.
  if (powerup == "zyncap") {
    emblems::zyncap(c, 64, 62, 27);
    return;
  }
  powerupEmblem(c, powerup);
}

}  // namespace

void addPieces(AssetTable& table) {
  auto add = [&](const std::string& name, Painter paint) {
    table.image(kPieceFolder + name + ".png", kPieceSize, kPieceSize, std::move(paint));
  };
  for (const auto& k : pieces::colourKinds()) {
    // The reference stays valid after this function returns, since k is an element of the static
    // table in colourKinds.
    add(k.name, [&k](Canvas& c) { pieces::circlePiece(c, k); });
    add(std::string(k.name) + "_bw", [&k](Canvas& c) {
      pieces::circlePiece(c, k);
      c.desaturate();
    });
  }
  add("15", stonePiece);
  add("15_bw", [](Canvas& c) { stonePiece(c); c.desaturate(); });
  add("16", bombPiece);
  add("16_bw", [](Canvas& c) { bombPiece(c); c.desaturate(); });
  add("20", blankPiece);
  add("empty", emptyPiece);
  add("glue", gluePiece);
  // Patterns' wildcard: the all-way circle, in the yellow its rule line promises.
  static const pieces::Kind wildcard{"4", rgb(250, 212, 38), pieces::kAllDirections};
  // Being static, wildcard needs no capture and outlives this call. Its name "4" has no effect
  // here, as circlePiece reads just the colour and directions.
  add("wildcard", [](Canvas& c) { pieces::circlePiece(c, wildcard); });
  add("wildcard_locked", [](Canvas& c) { lockedPiece(c, wildcard.colour); });
  for (const char* name : {"1", "2", "3", "4"}) {
    const auto& k = pieces::kind(name);
    add(std::string(name) + "_locked", [&k](Canvas& c) { lockedPiece(c, k.colour); });
    for (const char* powerup : {"scissors", "fan", "speedup", "zyncap", "holepunch"})
      add(std::string(name) + "_" + powerup, [&k, p = std::string(powerup)](Canvas& c) { powerupPiece(c, k, p); });
    // The power-up circles of the black-and-white boards: the circle greyed, its emblem still lit.
    for (const char* powerup : {"scissors", "fan", "speedup"})
      add(std::string(name) + "_bw_" + powerup, [&k, p = std::string(powerup)](Canvas& c) {
        pieces::circlePiece(c, k);
        // Must come before the emblem, or the gold speedup bolt would turn grey too.
        c.desaturate();
        powerupEmblem(c, p);
      });
  }
}

}  // namespace assetgen
