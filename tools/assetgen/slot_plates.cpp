// The slot machine's reel plates: a Zyn cap or the double-experience mark above the prize's number,
// drawn in seven-segment figures like an old machine's counter.
#include <string>

#include "asset_table.hpp"
#include "emblems.hpp"
#include "icon_shapes.hpp"
#include "style.hpp"

namespace assetgen {

namespace {
using style::Tone;

// Draws square reel plates: a card with a coloured rim, an emblem in the upper part and a number
// below. addSlotPlates registers one painter per prize, made by plate, which asks number for the
// digits as a single shape. number in turn places one figure per character, and figure builds it
// from capsule segments looked up in kSegments. Sizes on the plate are fractions of the canvas
// width, apart from a few fixed pixel margins and strokes.
const std::string kPlates = "assets/themes/material/slots/plates/";

// Segments a..g of each figure, as the usual seven-segment letters.
const char* kSegments[10] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};

Sdf figure(int digit, float x, float y, float w, float h, float stroke) {
  const float half = h / 2;
  // A one has just the right-hand segments, so moving it left by half a width puts them on the
  // centre line.
  if (digit == 1) x -= w / 2;  // a one stands in the middle of its place
  std::vector<Sdf> parts;
  for (const char* s = kSegments[digit]; *s; ++s) {
    Point a, b;
    switch (*s) {
      case 'a': a = {x, y}, b = {x + w, y}; break;
      case 'b': a = {x + w, y}, b = {x + w, y + half}; break;
      case 'c': a = {x + w, y + half}, b = {x + w, y + h}; break;
      case 'd': a = {x, y + h}, b = {x + w, y + h}; break;
      case 'e': a = {x, y + half}, b = {x, y + h}; break;
      case 'f': a = {x, y}, b = {x, y + half}; break;
      default: a = {x, y + half}, b = {x + w, y + half}; break;
    }
    parts.push_back(segment(a, b, stroke));
  }
  // One united shape lets the shadow and fill treat touching segment ends as a single area.
  return unite(parts);
}

// The number, centred at (cx, top + h / 2).
Sdf number(const std::string& text, float cx, float top, float h) {
  const float w = h * 0.5f, gap = h * 0.22f, stroke = h * 0.075f;
  // There is one gap fewer than figures: "100" at h = 54 takes 3 * 27 + 2 * 11.88 = 104.76 pixels.
  // The text must not be empty.
  const float total = float(text.size()) * w + float(text.size() - 1) * gap;
  std::vector<Sdf> parts;
  float x = cx - total / 2;
  for (char ch : text) {
    // The character less '0' indexes kSegments, so the text may hold decimal digits only.
    parts.push_back(figure(ch - '0', x, top, w, h, stroke));
    x += w + gap;
  }
  return unite(parts);
}

Painter plate(const std::string& amount, bool caps, Tone tone) {
  // The amount is captured by copy because the painter outlives the reference passed in.
  return [amount, caps, tone](Canvas& c) {
    const float s = float(c.width());
    Sdf card = roundRect(4, 4, s - 8, s - 8, s * 0.12f);
    Rgba base = style::toneColour(tone);
    c.fill(card, linear({0, 0}, {0, s}, rgb(250, 248, 240), rgb(214, 210, 198)));
    // Shrinking by 3 and then taking 3 either side puts the rim's outer edge on the card's edge.
    c.fill(outline(grow(card, -3), 3.f), base);
    if (caps) emblems::zyncap(c, s / 2, s * 0.3f, s * 0.2f);
    else {
      c.fill(circle(s / 2, s * 0.3f, s * 0.2f), base);
      style::icon(c, icons::doubleChevron(-90.f), s / 2, s * 0.3f, s * 0.28f, style::kWhite);
    }
    Sdf digits = number(amount, s / 2, s * 0.58f, s * 0.3f);
    style::shadow(c, digits, 0, 2, 3, 0.35f);
    c.fill(digits, caps ? rgb(40, 44, 56) : base);
  };
}
}  // namespace

void addSlotPlates(AssetTable& t) {
  constexpr int kSize = 180;
  for (const char* amount : {"5", "20", "50", "100", "200", "500"})
    t.image(kPlates + amount + "_caps.png", kSize, kSize, plate(amount, true, Tone::Gold));
  t.image(kPlates + "2game_2x_exp.png", kSize, kSize, plate("2", false, Tone::Blue));
  t.image(kPlates + "5game_2x_exp.png", kSize, kSize, plate("5", false, Tone::Green));
  t.image(kPlates + "10game_2x_exp.png", kSize, kSize, plate("10", false, Tone::Red));
}

}  // namespace assetgen
