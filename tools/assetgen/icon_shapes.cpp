/*
 * Composes icons out of distance functions: simple parts are joined, cut from each other and
 * turned, and the result is again a function that can be placed or combined further. No colour is
 * involved; whoever fills the shape chooses it, and cut-outs let the background show through. Some
 * icons reuse others, so a change to the person, play or speaker shape also alters those built on
 * it. Order matters where joins and cuts mix, because a part joined after a cut isn't touched by
 * it.
 */
#include "icon_shapes.hpp"

#include <cmath>

namespace assetgen::icons {

namespace {

constexpr float kStroke = 0.045f;  // half width of the icons' strokes

// As y runs down, 0 degrees is east and 90 is south, and growing angles go clockwise on screen.
// For example, radius 0.27 at 210 degrees around (0.5, 0.52) lands near (0.266, 0.385), up and to
// the left.
Point polar(float cx, float cy, float r, float deg) {
  return {cx + r * std::cos(radians(deg)), cy + r * std::sin(radians(deg))};
}

// An arrow head as a filled triangle pointing at `deg`, tip at `tip`.
Sdf head(Point tip, float deg, float size) {
  // The base lies `size` behind the tip and reaches 0.75 of `size` to either side. A tip at (0.9,
  // 0.3) with size 0.16 puts the base at x = 0.74, from y = 0.18 to 0.42.
  Point back = polar(tip.x, tip.y, size, deg + 180.f);
  return polygon({tip, polar(back.x, back.y, size * 0.75f, deg + 90.f), polar(back.x, back.y, size * 0.75f, deg - 90.f)});
}

// An arrow head whose base is centred on `base`, pointing at `deg`: it carries a curved stroke on.
Sdf headFrom(Point base, float deg, float size) {
  // Here the given point is the base and the tip is worked out, so the end of an arc can be passed
  // in directly.
  Point tip = polar(base.x, base.y, size, deg);
  return polygon({tip, polar(base.x, base.y, size * 0.75f, deg + 90.f), polar(base.x, base.y, size * 0.75f, deg - 90.f)});
}

}  // namespace

Sdf home() {
  Sdf roof = grow(polygon({{0.5f, 0.14f}, {0.88f, 0.5f}, {0.12f, 0.5f}}), 0.02f);
  Sdf body = roundRect(0.22f, 0.44f, 0.56f, 0.42f, 0.04f);
  // The door runs down to 0.9, past the body's lower edge at 0.86, so the cut opens at the floor
  // and leaves no sill.
  Sdf door = roundRect(0.42f, 0.6f, 0.16f, 0.3f, 0.05f);
  Sdf chimney = roundRect(0.66f, 0.18f, 0.09f, 0.2f, 0.02f);
  return subtract(unite({roof, body, chimney}), door);
}

Sdf gear() {
  // The teeth reach from 0.1 to 0.3 and the disc's top is at 0.23, so they overlap and join
  // without a seam.
  std::vector<Sdf> parts{circle(0.5f, 0.5f, 0.27f)};
  for (int i = 0; i < 8; ++i)
    parts.push_back(rotate(roundRect(0.43f, 0.1f, 0.14f, 0.2f, 0.03f), 0.5f, 0.5f, 45.f * float(i)));
  return subtract(unite(parts), circle(0.5f, 0.5f, 0.12f));
}

Sdf gift() {
  Sdf box = roundRect(0.18f, 0.45f, 0.64f, 0.4f, 0.04f);
  Sdf lid = roundRect(0.13f, 0.32f, 0.74f, 0.15f, 0.04f);
  // Two cuts in one: an upright ribbon, and a slit from 0.45 to 0.485 that parts the lid from the
  // box, which otherwise overlap by 0.02. The bows are joined afterwards, so the ribbon cut
  // doesn't split them.
  Sdf gap = unite(roundRect(0.46f, 0.3f, 0.08f, 0.6f, 0.0f), roundRect(0.1f, 0.45f, 0.8f, 0.035f, 0.f));
  Sdf bows = unite(outline(ellipse(0.38f, 0.24f, 0.11f, 0.07f), 0.035f), outline(ellipse(0.62f, 0.24f, 0.11f, 0.07f), 0.035f));
  return unite(subtract(unite(box, lid), gap), bows);
}

Sdf question() {
  // The sweep runs from the left over the top and past 360 to 40 degrees, ending near (0.63,
  // 0.45), close enough for the thick stem to overlap it.
  Sdf hook = arc(0.5f, 0.34f, 0.17f, 0.065f, 170.f, 400.f);
  Sdf stem = segment({0.55f, 0.49f}, {0.5f, 0.62f}, 0.065f);
  Sdf dot = circle(0.5f, 0.82f, 0.075f);
  return unite({hook, stem, dot});
}

Sdf person() {
  Sdf headShape = circle(0.5f, 0.33f, 0.16f);
  // The ellipse is centred on the clip's lower edge at 0.86, so just its upper half remains, with
  // a flat base.
  Sdf shoulders = intersect(ellipse(0.5f, 0.86f, 0.32f, 0.3f), roundRect(0.f, 0.f, 1.f, 0.86f, 0.f));
  return unite(headShape, shoulders);
}

Sdf people() {
  Sdf front = translate(place(person(), 0.5f, 0.5f, 0.8f), 0.12f, 0.08f);
  Sdf behind = translate(place(person(), 0.5f, 0.5f, 0.7f), -0.16f, -0.02f);
  // Cutting the rear figure with a slightly grown copy of the front one leaves a thin gap between
  // them; without it the two would merge into one blob.
  return unite(front, subtract(behind, grow(front, 0.04f)));
}

Sdf podium() {
  // Tops differ but the three blocks share a floor: 0.5 + 0.36, 0.3 + 0.56 and 0.6 + 0.26 all give
  // 0.86.
  return unite({roundRect(0.1f, 0.5f, 0.25f, 0.36f, 0.03f), roundRect(0.375f, 0.3f, 0.25f, 0.56f, 0.03f),
                roundRect(0.65f, 0.6f, 0.25f, 0.26f, 0.03f), regularStar(0.5f, 0.17f, 0.1f, 0.045f, 5)});
}

Sdf trophy() {
  // The clip slices the tall ellipse at 0.16 for a flat rim. Its bottom is at 0.62, so the stem
  // starting at 0.58 overlaps it.
  Sdf cup = intersect(ellipse(0.5f, 0.22f, 0.25f, 0.4f), roundRect(0.2f, 0.16f, 0.6f, 0.5f, 0.f));
  Sdf handles = unite(arc(0.26f, 0.34f, 0.11f, 0.035f, 90.f, 270.f), arc(0.74f, 0.34f, 0.11f, 0.035f, -90.f, 90.f));
  Sdf stem = roundRect(0.45f, 0.58f, 0.1f, 0.16f, 0.02f);
  Sdf base = roundRect(0.3f, 0.72f, 0.4f, 0.12f, 0.03f);
  return unite({cup, handles, stem, base});
}

Sdf cross() {
  return unite(segment({0.25f, 0.25f}, {0.75f, 0.75f}, 0.075f), segment({0.75f, 0.25f}, {0.25f, 0.75f}, 0.075f));
}

Sdf plus() {
  return unite(segment({0.5f, 0.2f}, {0.5f, 0.8f}, 0.08f), segment({0.2f, 0.5f}, {0.8f, 0.5f}, 0.08f));
}

Sdf check() { return polyline({{0.2f, 0.52f}, {0.42f, 0.74f}, {0.82f, 0.28f}}, 0.08f); }

// Drawn pointing east and then turned about the middle of the box, so a turned arrow keeps its
// centre.
Sdf arrow(float degrees) {
  Sdf shaft = segment({0.2f, 0.5f}, {0.58f, 0.5f}, 0.08f);
  Sdf tip = grow(polygon({{0.86f, 0.5f}, {0.52f, 0.22f}, {0.52f, 0.78f}}), 0.02f);
  return rotate(unite(shaft, tip), 0.5f, 0.5f, degrees);
}

Sdf chevron(float degrees) {
  return rotate(polyline({{0.38f, 0.2f}, {0.66f, 0.5f}, {0.38f, 0.8f}}, 0.085f), 0.5f, 0.5f, degrees);
}

Sdf doubleChevron(float degrees) {
  Sdf one = polyline({{0.26f, 0.22f}, {0.5f, 0.5f}, {0.26f, 0.78f}}, 0.075f);
  return rotate(unite(one, translate(one, 0.26f, 0.f)), 0.5f, 0.5f, degrees);
}

Sdf play() { return grow(polygon({{0.34f, 0.22f}, {0.8f, 0.5f}, {0.34f, 0.78f}}), 0.03f); }

Sdf pause() { return unite(roundRect(0.27f, 0.2f, 0.16f, 0.6f, 0.04f), roundRect(0.57f, 0.2f, 0.16f, 0.6f, 0.04f)); }

Sdf speaker() {
  Sdf box = roundRect(0.12f, 0.38f, 0.16f, 0.24f, 0.03f);
  Sdf cone = grow(polygon({{0.24f, 0.4f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.24f, 0.6f}}), 0.02f);
  return unite(box, cone);
}

Sdf speakerWaves() {
  // Both arcs are centred on the cone's wide edge at x = 0.5 and open to the east.
  return unite({speaker(), arc(0.5f, 0.5f, 0.15f, kStroke, -45.f, 45.f), arc(0.5f, 0.5f, 0.28f, kStroke, -50.f, 50.f)});
}

Sdf note() {
  Sdf heads = unite(ellipse(0.3f, 0.74f, 0.11f, 0.085f), ellipse(0.7f, 0.66f, 0.11f, 0.085f));
  // The stems stand just inside the right edge of each head, and their upper ends lie within the
  // slanted beam, which hides their round caps.
  Sdf stems = unite(segment({0.395f, 0.74f}, {0.395f, 0.26f}, 0.035f), segment({0.795f, 0.66f}, {0.795f, 0.18f}, 0.035f));
  Sdf beam = grow(polygon({{0.36f, 0.22f}, {0.83f, 0.12f}, {0.83f, 0.24f}, {0.36f, 0.34f}}), 0.01f);
  return unite({heads, stems, beam});
}

Sdf slash() { return segment({0.16f, 0.16f}, {0.84f, 0.84f}, 0.06f); }

Sdf padlockOpen() {
  Sdf body = roundRect(0.2f, 0.46f, 0.6f, 0.42f, 0.07f);
  Sdf shackle = unite(arc(0.5f, 0.34f, 0.19f, 0.06f, 180.f, 360.f), segment({0.69f, 0.34f}, {0.69f, 0.46f}, 0.06f));
  Sdf key = unite(circle(0.5f, 0.62f, 0.06f), segment({0.5f, 0.62f}, {0.5f, 0.76f}, 0.03f));
  // The shift moves the right leg from 0.69 to 0.5 and its end from 0.46 to 0.42. With the cap of
  // 0.06 it reaches 0.48, just into the body at 0.46, while the other end hangs free on the left.
  return subtract(unite(body, translate(shackle, -0.19f, -0.04f)), key);
}

Sdf replay() {
  Sdf ring = arc(0.5f, 0.52f, 0.27f, 0.06f, -40.f, 210.f);
  // The head continues the stroke along its tangent, 90 degrees on from the angle where the arc
  // ends: 210 + 90 = 300. Change the arc's end and both numbers here must follow.
  Sdf tip = headFrom(polar(0.5f, 0.52f, 0.27f, 210.f), 300.f, 0.2f);
  return unite({ring, tip, place(play(), 0.53f, 0.52f, 0.34f)});
}

Sdf reset() {
  Sdf ring = arc(0.5f, 0.52f, 0.28f, 0.065f, 60.f, 320.f);
  // The same rule as in replay: 320 + 90 = 410, which is 50 degrees.
  Sdf tip = headFrom(polar(0.5f, 0.52f, 0.28f, 320.f), 50.f, 0.22f);
  return unite(ring, tip);
}

Sdf magnifier() {
  return unite(outline(circle(0.42f, 0.42f, 0.22f), 0.06f), segment({0.58f, 0.58f}, {0.82f, 0.82f}, 0.08f));
}

Sdf cart() {
  Sdf frame = polyline({{0.1f, 0.22f}, {0.24f, 0.22f}, {0.34f, 0.66f}, {0.78f, 0.66f}}, kStroke);
  Sdf basket = grow(polygon({{0.27f, 0.32f}, {0.86f, 0.32f}, {0.78f, 0.56f}, {0.32f, 0.56f}}), 0.01f);
  return unite({frame, basket, circle(0.38f, 0.8f, 0.07f), circle(0.72f, 0.8f, 0.07f)});
}

Sdf receipt() {
  Sdf paper = roundRect(0.22f, 0.12f, 0.56f, 0.76f, 0.06f);
  Sdf lines = unite({roundRect(0.32f, 0.28f, 0.36f, 0.06f, 0.03f), roundRect(0.32f, 0.44f, 0.36f, 0.06f, 0.03f),
                     roundRect(0.32f, 0.6f, 0.24f, 0.06f, 0.03f)});
  // The text lines are holes, so they take the colour of whatever lies behind the icon.
  return subtract(paper, lines);
}

Sdf star() { return grow(regularStar(0.5f, 0.53f, 0.38f, 0.17f, 5), 0.015f); }

Sdf lightning() {
  return grow(polygon({{0.58f, 0.08f}, {0.24f, 0.56f}, {0.46f, 0.56f}, {0.38f, 0.92f}, {0.76f, 0.4f}, {0.53f, 0.4f}}), 0.015f);
}

Sdf shuffle() {
  Sdf a = polyline({{0.12f, 0.3f}, {0.34f, 0.3f}, {0.62f, 0.7f}, {0.76f, 0.7f}}, kStroke);
  Sdf b = polyline({{0.12f, 0.7f}, {0.34f, 0.7f}, {0.62f, 0.3f}, {0.76f, 0.3f}}, kStroke);
  // The heads' bases are at x = 0.74 and the strokes end at 0.76, so the two overlap.
  return unite({a, b, head({0.9f, 0.3f}, 0.f, 0.16f), head({0.9f, 0.7f}, 0.f, 0.16f)});
}

Sdf pips(int count) {
  std::vector<Sdf> dots;
  const float r = 0.085f;
  // Three lie along the diagonal; any other count, not just 5, gets the five-dot face.
  if (count == 3) {
    for (float t : {0.25f, 0.5f, 0.75f}) dots.push_back(circle(t, t, r));
  } else {
    for (Point p : std::vector<Point>{{0.26f, 0.26f}, {0.74f, 0.26f}, {0.5f, 0.5f}, {0.26f, 0.74f}, {0.74f, 0.74f}})
      dots.push_back(circle(p.x, p.y, r));
  }
  return subtract(roundRect(0.08f, 0.08f, 0.84f, 0.84f, 0.16f), unite(dots));
}

Sdf coins() {
  std::vector<Sdf> parts;
  for (int i = 0; i < 3; ++i) {
    float y = 0.72f - 0.16f * float(i);
    // Centres step upwards through 0.72, 0.56 and 0.4. Each groove is cut before the joining, so a
    // higher coin covers the part of the lower one's groove that it overlaps.
    parts.push_back(subtract(ellipse(0.5f, y, 0.3f, 0.11f), outline(ellipse(0.5f, y - 0.01f, 0.3f, 0.11f), 0.012f)));
  }
  return unite(parts);
}

Sdf swords() {
  auto sword = [](float deg) {
    Sdf blade = grow(polygon({{0.5f, 0.06f}, {0.57f, 0.16f}, {0.57f, 0.62f}, {0.43f, 0.62f}, {0.43f, 0.16f}}), 0.01f);
    Sdf guard = roundRect(0.3f, 0.62f, 0.4f, 0.08f, 0.04f);
    Sdf grip = unite(roundRect(0.45f, 0.68f, 0.1f, 0.16f, 0.03f), circle(0.5f, 0.88f, 0.065f));
    // Each sword is drawn upright and then leaned about the centre, so the pair crosses there.
    return rotate(unite({blade, guard, grip}), 0.5f, 0.5f, deg);
  };
  return unite(sword(40.f), sword(-40.f));
}

Sdf share() {
  Point a{0.28f, 0.5f}, b{0.72f, 0.26f}, c{0.72f, 0.74f};
  return unite({segment(a, b, kStroke), segment(a, c, kStroke), circle(a.x, a.y, 0.12f), circle(b.x, b.y, 0.12f),
                circle(c.x, c.y, 0.12f)});
}

Sdf reels() {
  Sdf frame = subtract(roundRect(0.08f, 0.2f, 0.84f, 0.6f, 0.08f),
                       unite({roundRect(0.15f, 0.28f, 0.2f, 0.44f, 0.04f), roundRect(0.4f, 0.28f, 0.2f, 0.44f, 0.04f),
                              roundRect(0.65f, 0.28f, 0.2f, 0.44f, 0.04f)}));
  Sdf marks = unite({circle(0.25f, 0.5f, 0.055f), circle(0.5f, 0.5f, 0.055f), circle(0.75f, 0.5f, 0.055f)});
  // The marks are joined after the windows are cut; joined earlier, they would be erased along
  // with them.
  return unite(frame, marks);
}

Sdf megaphone() {
  Sdf horn = grow(polygon({{0.22f, 0.4f}, {0.74f, 0.18f}, {0.74f, 0.82f}, {0.22f, 0.6f}}), 0.02f);
  Sdf mouth = roundRect(0.1f, 0.38f, 0.14f, 0.24f, 0.04f);
  Sdf handle = segment({0.34f, 0.62f}, {0.4f, 0.8f}, 0.05f);
  return unite({horn, mouth, handle, roundRect(0.76f, 0.3f, 0.08f, 0.4f, 0.04f)});
}

Sdf stopwatch() {
  Sdf ring = outline(circle(0.5f, 0.56f, 0.3f), 0.055f);
  Sdf crown = unite(roundRect(0.44f, 0.1f, 0.12f, 0.12f, 0.02f), roundRect(0.36f, 0.07f, 0.28f, 0.07f, 0.03f));
  Sdf hands = unite(segment({0.5f, 0.56f}, {0.5f, 0.38f}, 0.04f), segment({0.5f, 0.56f}, {0.63f, 0.62f}, 0.04f));
  return unite({ring, crown, hands});
}

Sdf scissors(float openDegrees) {
  // One blade points east with its finger loop below; the other is its mirror image across the pivot.
  const Point pivot{0.46f, 0.5f};
  Sdf edge = grow(polygon({{pivot.x, pivot.y - 0.04f}, {0.92f, pivot.y - 0.01f}, {pivot.x, pivot.y + 0.03f}}), 0.02f);
  Sdf arm = segment(pivot, {0.3f, 0.6f}, 0.035f);
  Sdf loop = outline(circle(0.2f, 0.66f, 0.1f), 0.035f);
  // Each half takes half of the opening. At 40 degrees this one turns by -20, lifting its blade
  // and dropping its loop, and the mirrored one does the opposite.
  Sdf lower = rotate(unite({edge, arm, loop}), pivot.x, pivot.y, -openDegrees / 2);
  // Mirrors by asking the first half about the reflected point: y = 0.3 is looked up at 0.7. A
  // reflection keeps distances, so edges stay equally sharp.
  Sdf upper = [lower, pivot](float x, float y) { return lower(x, 2 * pivot.y - y); };
  return unite({lower, upper, circle(pivot.x, pivot.y, 0.045f)});
}

Sdf fanBlades(float turnDegrees) {
  std::vector<Sdf> parts{circle(0.5f, 0.5f, 0.09f)};
  for (int i = 0; i < 3; ++i) {
    Sdf blade = ellipse(0.5f, 0.26f, 0.13f, 0.22f);
    // The inner turn tilts the blade about its own middle, then the outer one swings it round the
    // hub; swapped, the tilt would no longer be about the blade. Three blades 120 degrees apart
    // look the same again after a turn of 120.
    parts.push_back(rotate(rotate(blade, 0.5f, 0.26f, 20.f), 0.5f, 0.5f, turnDegrees + 120.f * float(i)));
  }
  return unite(parts);
}

Sdf hole() { return outline(circle(0.5f, 0.5f, 0.3f), 0.07f); }

Sdf back() {
  Sdf hook = unite(arc(0.52f, 0.5f, 0.24f, 0.07f, -90.f, 90.f), segment({0.52f, 0.74f}, {0.3f, 0.74f}, 0.07f));
  Sdf stem = segment({0.52f, 0.26f}, {0.36f, 0.26f}, 0.07f);
  // The tip at 0.14 plus the size 0.22 puts the base at x = 0.36, exactly where the upper stroke
  // ends.
  return unite({hook, stem, head({0.14f, 0.26f}, 180.f, 0.22f)});
}

Sdf bulb() {
  Sdf glass = unite(circle(0.5f, 0.4f, 0.24f), grow(polygon({{0.36f, 0.52f}, {0.64f, 0.52f}, {0.58f, 0.68f}, {0.42f, 0.68f}}), 0.01f));
  Sdf base = unite({roundRect(0.4f, 0.7f, 0.2f, 0.06f, 0.03f), roundRect(0.41f, 0.78f, 0.18f, 0.06f, 0.03f),
                    roundRect(0.45f, 0.85f, 0.1f, 0.05f, 0.025f)});
  return unite(glass, base);
}

Sdf menuBars() {
  // Tops are 0.19 apart and bars 0.1 high, which leaves gaps of 0.09; the radius of half the
  // height makes the ends fully round.
  return unite({roundRect(0.2f, 0.26f, 0.6f, 0.1f, 0.05f), roundRect(0.2f, 0.45f, 0.6f, 0.1f, 0.05f),
                roundRect(0.2f, 0.64f, 0.6f, 0.1f, 0.05f)});
}

}  // namespace assetgen::icons
