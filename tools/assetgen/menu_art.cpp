// The main menu's own pictures: its two further backgrounds, the four door tiles (each with a
// pressed twin) and the news page's close button and emblem.

#include "asset_table.hpp"
#include "button_art.hpp"
#include "icon_shapes.hpp"
#include "style.hpp"

namespace assetgen {

namespace {

const std::string kMaterial = "assets/themes/material/";

// The night backdrop under a header band, with a few soft rings drifting through the lower half so
// the four menu backgrounds tell apart.
Painter ringedBackdrop(uint32_t seed, Point ringA, Point ringB) {
  return [=](Canvas& c) {
    style::backdrop(c, seed);
    const float w = float(c.width());
    c.fill(roundRect(-10, -10, w + 20, 130, 0), linear({0, 0}, {0, 120}, rgb(0, 0, 0, 0.32f), rgb(0, 0, 0, 0.1f)));
    c.fill(roundRect(0, 119, w, 1.5f, 0),
           linear({0, 0}, {w, 0}, {{0.f, withAlpha(style::kTeal, 0.05f)}, {0.6f, withAlpha(style::kTeal, 0.55f)},
                                   {1.f, withAlpha(style::kTeal, 0.1f)}}));
    for (auto [centre, r] : {std::pair{ringA, 260.f}, std::pair{ringB, 170.f}}) {
      c.fill(outline(circle(centre.x, centre.y, r), 1.2f), rgb(88, 226, 193, 0.10f), 2.f);
      c.fill(circle(centre.x, centre.y, r), radial(centre, r, rgb(23, 181, 148, 0.05f), rgb(23, 181, 148, 0.f)));
    }
  };
}

// A door of the menu: a coloured tile with its icon in the upper part and a darker strip at the foot
// where the screen writes the label. Pressed, it sinks into a deeper shade.
PressPainter doorTile(Sdf icon, Rgba colour) {
  return [=](Canvas& c, bool pressed) {
    const float w = float(c.width()), h = float(c.height());
    const float inset = 10, radius = 34;
    Sdf body = roundRect(inset, inset * 0.7f, w - 2 * inset, h - 2 * inset, radius);
    style::shadow(c, body, 0, 6, 12, 0.6f);
    Rgba top = shade(colour, pressed ? -0.18f : 0.1f), foot = shade(colour, pressed ? -0.55f : -0.35f);
    c.fill(body, linear({0, inset}, {0, h - inset}, top, foot));
    // A broad diagonal sheen and the icon again, large and faint, in the lower right corner.
    c.fill(intersect(body, polygon({{0, 0}, {w * 0.58f, 0}, {w * 0.3f, h}, {0, h}})), rgb(255, 255, 255, 0.06f));
    c.fill(intersect(body, place(icon, w * 0.8f, h * 0.62f, h * 0.72f)), rgb(255, 255, 255, 0.07f));
    c.fill(intersect(body, roundRect(0, h * 0.7f, w, h, 0)), rgb(0, 0, 0, 0.2f));
    c.fill(outline(grow(body, -1.5f), 1.5f), withAlpha(shade(colour, 0.5f), pressed ? 0.5f : 0.85f));
    style::topHighlight(c, grow(body, -3.f), inset, inset + h * 0.4f, pressed ? 0.08f : 0.2f);
    style::icon(c, icon, w / 2, h * 0.38f, h * 0.34f, pressed ? shade(style::kWhite, -0.2f) : style::kWhite);
  };
}

void doorPair(AssetTable& t, const std::string& name, int w, int h, PressPainter paint) {
  t.image(kMaterial + name + ".png", w, h, [paint](Canvas& c) { paint(c, false); });
  t.image(kMaterial + name + "_over.png", w, h, [paint](Canvas& c) { paint(c, true); });
}

}  // namespace

void addMenuArt(AssetTable& t) {
  t.image(kMaterial + "menu_background2.png", 800, 1280, ringedBackdrop(131, {660, 900}, {140, 1150}));
  t.image(kMaterial + "menu_background3.png", 800, 1280, ringedBackdrop(137, {120, 760}, {690, 1120}));

  // Wide doors 430 x 360, narrow ones 290 x 360.
  doorPair(t, "red2_button", 430, 360, doorTile(icons::person(), rgb(214, 56, 62)));
  doorPair(t, "blue2_button", 290, 360, doorTile(icons::trophy(), rgb(40, 126, 222)));
  doorPair(t, "yellow2_button", 290, 360, doorTile(icons::star(), rgb(222, 150, 28)));
  doorPair(t, "green4_button", 430, 360, doorTile(icons::lightning(), rgb(36, 168, 96)));

  // The career home's large buttons, lower than the menu's doors: 463 or 229 wide, 196 high.
  doorPair(t, "red3_button", 463, 196, doorTile(icons::play(), rgb(214, 56, 62)));
  doorPair(t, "blue3_button", 229, 196, doorTile(icons::receipt(), rgb(40, 126, 222)));
  // The two lower pictures serve both editions (Store or Tutorial, Share With Friends or Get Power-Ups).
  doorPair(t, "yellow3_button", 229, 196, doorTile(icons::star(), rgb(222, 150, 28)));
  doorPair(t, "green2_button", 463, 196, doorTile(icons::gift(), rgb(36, 168, 96)));

  auto close = buttons::roundIcon(icons::cross(), style::Tone::Green, 0.46f);
  t.image(kMaterial + "news_close.png", 80, 80, [close](Canvas& c) { close(c, false); });
  t.image(kMaterial + "news_close_over.png", 80, 80, [close](Canvas& c) { close(c, true); });
  t.image(kMaterial + "news_emblem.png", 140, 140, buttons::normalLook(buttons::roundIcon(icons::megaphone(), style::Tone::Green, 0.5f)));
}

}  // namespace assetgen
