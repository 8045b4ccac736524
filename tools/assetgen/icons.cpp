// Standalone pictures: currency marks, bonus icons, store previews, the Helper's pointer, the slot
// machine's window and other small theme pictures.

#include <cmath>

#include "asset_table.hpp"
#include "button_art.hpp"
#include "emblems.hpp"
#include "icon_shapes.hpp"
#include "style.hpp"

namespace assetgen {

namespace {

using style::Tone;

// A small lit disc with an icon: the next-game bonus marks.
Painter smallDisc(Sdf icon, Tone tone) {
  // The icon and tone are captured by value, so the painter stays valid after this function
  // returns. It sizes everything from the width and therefore expects a square canvas.
  return [icon, tone](Canvas& c) {
    float s = float(c.width());
    Sdf disc = circle(s / 2, s / 2, s * 0.46f);
    c.fill(disc, radial({s * 0.35f, s * 0.3f}, s * 0.8f, shade(style::toneColour(tone), 0.3f), shade(style::toneColour(tone), -0.35f)));
    c.fill(outline(grow(disc, -0.8f), 0.9f), rgb(255, 255, 255, 0.55f));
    style::icon(c, icon, s / 2, s / 2, s * 0.6f, style::kWhite);
  };
}

// The store's preview tiles: a rounded square of colour with a picture.
Painter preview(Tone tone, std::function<void(Canvas&)> picture) {
  // The picture is painted between the tile and the rim, so the border and the gloss lie over it.
  // It isn't clipped to the tile, so it must keep inside by itself.
  return [tone, picture](Canvas& c) {
    float w = float(c.width()), h = float(c.height());
    // The margins are uneven to leave room for the shadow: on a 120 pixel tile there are 3 pixels
    // above and 5 below.
    Sdf tile = roundRect(4, 3, w - 8, h - 8, 22);
    style::shadow(c, tile, 0, 3, 5, 0.55f);
    Rgba base = style::toneColour(tone);
    c.fill(tile, linear({0, 0}, {w * 0.4f, h}, shade(base, 0.1f), shade(base, -0.55f)));
    c.fill(tile, radial({w * 0.5f, h * 0.45f}, w * 0.6f, rgb(255, 255, 255, 0.22f), rgb(255, 255, 255, 0.f)));
    picture(c);
    c.fill(outline(grow(tile, -1.f), 1.2f), rgb(255, 255, 255, 0.4f));
    style::topHighlight(c, tile, 3, h * 0.45f, 0.18f);
  };
}

void helperPointer(Canvas& c) {
  const float s = float(c.width()), cx = s / 2, cy = s / 2;
  style::shadow(c, circle(cx, cy, s * 0.4f), 0, 3, 6, 0.6f);
  c.fill(circle(cx, cy, s * 0.4f), radial({cx - 15, cy - 20}, s * 0.7f, rgb(70, 150, 255), rgb(10, 50, 140)));
  // Four ticks just inside the disc's edge. At 136 pixels their ends lie about 39 and 53 from the
  // centre, and the disc's radius is 54.4.
  for (float a : {0.f, 90.f, 180.f, 270.f}) {
    float ux = std::cos(radians(a)), uy = std::sin(radians(a));
    c.fill(segment({cx + ux * s * 0.29f, cy + uy * s * 0.29f}, {cx + ux * s * 0.39f, cy + uy * s * 0.39f}, 2.5f), rgb(255, 255, 255, 0.8f));
  }
  style::icon(c, icons::question(), cx, cy, s * 0.46f, style::kWhite);
  c.fill(intersect(circle(cx, cy, s * 0.4f), ellipse(cx, cy - s * 0.22f, s * 0.28f, s * 0.14f)), rgb(255, 255, 255, 0.25f), 8.f);
}

void helperPointerBorder(Canvas& c) {
  const float s = float(c.width()), cx = s / 2, cy = s / 2;
  // At 136 pixels the ring's radius is about 59.8 against the pointer disc's 54.4, so with the two
  // pictures aligned it runs around the disc.
  Sdf ring = outline(circle(cx, cy, s * 0.44f), 3.5f);
  style::glow(c, ring, rgb(255, 80, 170), 8, 0.8f);
  c.fill(ring, rgb(255, 120, 190));
}

void holepunch(Canvas& c) {
  const float s = float(c.width()), cx = s / 2, cy = s / 2;
  style::glow(c, circle(cx, cy, s * 0.3f), style::kTealLight, 18, 0.5f);
  // A circle whose radius wavers with the angle: at 128 pixels it is 38.4, give or take at most
  // 6.5. Both multipliers of the angle must be whole numbers, or the edge would jump where atan2
  // wraps from pi to -pi. The distance is measured along the ray from the centre, so it is
  // approximate on the slopes of the teeth.
  Sdf jag = [=](float x, float y) {
    float a = std::atan2(y - cy, x - cx);
    float r = s * 0.3f + 4.f * std::sin(a * 11.f) + 2.5f * std::sin(a * 7.f + 1.f);
    return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r;
  };
  // The grown copy goes down first; the dark hole then covers its middle and leaves a pale torn
  // rim.
  c.fill(grow(jag, 5), rgb(230, 250, 245, 0.9f));
  c.fill(jag, radial({cx, cy}, s * 0.32f, rgb(0, 0, 0), rgb(16, 26, 38)));
  c.fill(outline(circle(cx, cy + 3, s * 0.24f), 2.f), rgb(255, 255, 255, 0.08f));
}

void slotWindow(Canvas& c) {
  const float w = float(c.width()), h = float(c.height());
  Sdf frame = roundRect(4, 4, w - 8, h - 8, 22);
  style::shadow(c, frame, 0, 4, 8, 0.6f);
  c.fill(frame, linear({0, 0}, {0, h}, rgb(250, 214, 110), rgb(150, 100, 20)));
  Sdf glass = roundRect(16, 16, w - 32, h - 32, 14);
  // Dark at both ends and bright halfway, which makes the flat glass look like a rounded drum. At
  // 260 pixels high the bright line is at y = 130.
  c.fill(glass, linear({0, 16}, {0, h - 16}, {{0.f, rgb(30, 36, 48)}, {0.5f, rgb(236, 240, 246)}, {1.f, rgb(30, 36, 48)}}));
  c.fill(intersect(glass, roundRect(16, 16, w - 32, h * 0.25f, 0)), rgb(255, 255, 255, 0.18f));
  c.fill(outline(glass, 1.5f), rgb(90, 60, 10, 0.8f));
}

void balanceMarker(Canvas& c) {
  const float w = float(c.width()), h = float(c.height());
  // Two corners on the left and one halfway down the right side, so the marker points right.
  // Growing it rounds the corners, and the insets of 6 and 8 leave space for that and for the
  // glow.
  Sdf tri = grow(polygon({{6, 8}, {w - 6, h / 2}, {6, h - 8}}), 2);
  style::glow(c, tri, style::kGold, 5, 0.6f);
  c.fill(tri, linear({0, 0}, {0, h}, rgb(255, 226, 120), rgb(220, 150, 20)));
}

void blankAvatar(Canvas& c) {
  const float s = float(c.width());
  Sdf tile = roundRect(3, 3, s - 6, s - 6, s * 0.14f);
  c.fill(tile, linear({0, 0}, {0, s}, rgb(120, 134, 154), rgb(70, 82, 100)));
  c.fill(intersect(tile, place(icons::person(), s / 2, s * 0.58f, s * 0.86f)), rgb(210, 218, 228));
  c.fill(outline(grow(tile, -0.8f), 1.f), rgb(255, 255, 255, 0.4f));
}

}  // namespace

// Each entry ties a name and a pixel size to a painter. Painters that read the canvas size follow
// a change of size here, but those with fixed coordinates don't and must be changed with it.
void addIcons(AssetTable& t) {
  // The centre is one pixel above the middle because the shadow falls about 2.3 pixels (29 * 0.08)
  // below the cap.
  t.themeImage("zyncap", 64, 64, [](Canvas& c) { emblems::zyncap(c, 32, 31, 29); });
  t.themeImage("reward_points", 64, 64, [](Canvas& c) { emblems::rewardPoints(c, 32, 31, 29); });
  t.themeImage("holepunch", 128, 128, holepunch);
  t.themeImage("helper_pointer", 136, 136, helperPointer);
  t.themeImage("helper_pointer_border", 136, 136, helperPointerBorder);
  t.themeImage("slot_window", 200, 260, slotWindow);
  t.themeImage("rs_balance_selected", 40, 60, balanceMarker);
  t.themeImage("fb_blank", 100, 100, blankAvatar);

  // The Use Zyn Caps rows' tiles and the small next-game bonus marks.
  t.themeImage("use_slots", 140, 140, buttons::normalLook(buttons::iconTile(icons::reels(), Tone::Gold, false, 0.6f)));
  t.themeImage("use_speedup", 140, 140, buttons::normalLook(buttons::iconTile(icons::lightning(), Tone::Blue, false, 0.55f)));
  t.themeImage("use_powerups", 140, 140, buttons::normalLook(buttons::iconTile(icons::star(), Tone::Teal, false, 0.55f)));
  t.themeImage("use_morph", 140, 140, buttons::normalLook(buttons::iconTile(icons::shuffle(), Tone::Red, false, 0.55f)));
  // The chevrons point east by default, so -90 turns them upwards.
  t.themeImage("use_2xexp_small", 50, 50, smallDisc(icons::doubleChevron(-90.f), Tone::Green));
  t.themeImage("use_speedup_small", 50, 50, smallDisc(icons::lightning(), Tone::Blue));
  t.themeImage("use_powerup_small", 50, 50, smallDisc(icons::star(), Tone::Teal));
  t.themeImage("use_morph_small", 50, 50, smallDisc(icons::shuffle(), Tone::Red));

  // The store promo tiles' pictures.
  const std::string previews = "assets/previews/";
  // Offsets and radii are all scaled by the height, so the group looks the same on the square and
  // the wide tile and is merely centred differently: the left cap is at x = 36 on 120 pixels and
  // at 101 on 250.
  auto caps = [](Canvas& c) {
    float w = float(c.width()), h = float(c.height());
    // The last cap is the largest and is drawn over the other two, so it appears in front.
    for (auto [dx, dy, r] : std::vector<std::tuple<float, float, float>>{{-0.2f, 0.08f, 0.2f}, {0.18f, 0.1f, 0.2f}, {0.f, -0.08f, 0.24f}})
      emblems::zyncap(c, w / 2 + dx * h, h / 2 + dy * h, r * h);
  };
  t.image(previews + "zyncaps50_small.png", 120, 120, preview(Tone::Gold, caps));
  t.image(previews + "zyncaps50_wide.png", 250, 120, preview(Tone::Gold, caps));
  // This and the pictures below use pixel positions meant for a 120 pixel tile, whose plate is
  // centred on (60, 59).
  t.image(previews + "twox_boost_small.png", 120, 120, preview(Tone::Green, [](Canvas& c) {
    style::icon(c, icons::doubleChevron(-90.f), 60, 58, 72, style::kWhite);
  }));
  t.image(previews + "krane_small.png", 120, 120, preview(Tone::Blue, [](Canvas& c) {
    style::icon(c, icons::pips(5), 60, 58, 66, style::kWhite);
  }));
  t.image(previews + "qp_subscription_small.png", 120, 120, preview(Tone::Teal, [](Canvas& c) {
    style::icon(c, icons::play(), 62, 58, 66, style::kWhite);
  }));
}

}  // namespace assetgen
