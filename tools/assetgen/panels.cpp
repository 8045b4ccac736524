// Full-screen backgrounds, modal panels, overlays and the board's cell marks.

#include <cmath>

#include "asset_table.hpp"
#include "icon_shapes.hpp"
#include "style.hpp"

namespace assetgen {

namespace {

const std::string kMaterial = "assets/themes/material/";
const std::string kSkyscrapers = "assets/themes/skyscrapers/";

// The board screens place their 825-wide pictures 25 units left of the screen, so the screen's
// centre lies 400 units in from the picture's right edge.
float screenCentreX(const Canvas& c) { return float(c.width()) - 400.f; }

// The band behind the title line of a screen, closed by a teal rule at y 119.
void titleBand(Canvas& c) {
  const float w = float(c.width());
  c.fill(roundRect(-10, -10, w + 20, 130, 0), linear({0, 0}, {0, 120}, rgb(0, 0, 0, 0.35f), rgb(0, 0, 0, 0.12f)));
  c.fill(roundRect(0, 119, w, 1.5f, 0), linear({0, 0}, {w, 0}, {{0.f, withAlpha(style::kTeal, 0.1f)}, {0.3f, withAlpha(style::kTeal, 0.6f)}, {1.f, withAlpha(style::kTeal, 0.05f)}}));
}

// The boards: the title band (the clock bar runs just below its rule), a lighter stage behind where
// the board stands, so the circles lift off the night, and the control strip at the foot.
void boardBackdrop(Canvas& c) {
  style::backdrop(c, 11);
  titleBand(c);
  const float cx = screenCentreX(c), cy = 505;
  c.fill(roundRect(cx - 390, 120, 780, 770, 60), radial({cx, cy}, 560, rgb(90, 140, 170, 0.16f), rgb(90, 140, 170, 0.f)), 80.f);
  // The control strip at the foot, under the Unlock Switch and the Pause button.
  c.fill(roundRect(-40, 920, float(c.width()) + 80, 420, 0), linear({0, 920}, {0, 1280}, rgb(0, 0, 0, 0.f), rgb(0, 0, 0, 0.35f)));
  c.fill(roundRect(cx - 300, 925, 600, 1.5f, 0), linear({cx - 300, 0}, {cx + 300, 0},
                                                     {{0.f, withAlpha(style::kTeal, 0.f)}, {0.5f, withAlpha(style::kTeal, 0.45f)}, {1.f, withAlpha(style::kTeal, 0.f)}}));
}

// Menu screens: the backdrop with a header band under the title line.
void menuBackdrop(Canvas& c, uint32_t seed, bool header) {
  style::backdrop(c, seed);
  if (header) titleBand(c);
}

// The summary's panel: a deep shade over the board with a glow where the title stands.
void summaryModal(Canvas& c) {
  const float w = float(c.width()), h = float(c.height());
  c.fillAll(linear({0, 0}, {0, h}, {{0.f, rgb(8, 12, 20, 0.94f)}, {0.5f, rgb(10, 16, 26, 0.88f)}, {1.f, rgb(6, 9, 15, 0.95f)}}));
  const float cx = screenCentreX(c);
  c.fill(roundRect(0, 0, w, h, 0), radial({cx, 250}, 420, rgb(23, 181, 148, 0.16f), rgb(23, 181, 148, 0.f)));
  style::panel(c, cx - 340, 140, 680, 980, 44, 0.55f, true);
}

void timeUpCover(Canvas& c) {
  const float w = float(c.width()), h = float(c.height());
  c.fillAll(linear({0, 0}, {0, h}, rgb(6, 9, 15, 0.7f), rgb(6, 9, 15, 0.82f)));
  c.fill(roundRect(0, 0, w, h, 0), radial({w / 2, 200}, 500, rgb(220, 52, 58, 0.12f), rgb(220, 52, 58, 0.f)));
}

// The career screens' backdrop: translucent, so the space picture behind the scenes shows.
void careerBackdrop(Canvas& c) {
  const float w = float(c.width()), h = float(c.height());
  c.fillAll(linear({0, 0}, {0, h}, {{0.f, rgb(8, 12, 22, 0.78f)}, {0.2f, rgb(10, 16, 28, 0.55f)}, {0.8f, rgb(10, 16, 28, 0.5f)}, {1.f, rgb(6, 9, 16, 0.8f)}}));
  c.fill(roundRect(-10, -10, w + 20, 230, 0), linear({0, 0}, {0, 220}, rgb(0, 0, 0, 0.35f), rgb(0, 0, 0, 0.f)));
}

// Laid over the space pictures: darkens the edges so that any picture sits quietly behind screens.
void spaceOverlay(Canvas& c) {
  const float w = float(c.width()), h = float(c.height());
  c.fillAll([=](float x, float y) {
    float vx = (x / w - 0.5f) * 2.f, vy = (y / h - 0.5f) * 2.f;
    float edge = smoothstep(0.35f, 1.45f, std::sqrt(vx * vx + vy * vy));
    float bands = std::max(smoothstep(0.22f, 0.f, y / h), smoothstep(0.8f, 1.f, y / h));
    return rgb(4, 7, 14, clamp01(0.18f + 0.5f * edge + 0.3f * bands));
  });
}

void cellTile(Canvas& c) {
  const float s = float(c.width());
  Sdf tile = roundRect(s * 0.06f, s * 0.06f, s * 0.88f, s * 0.88f, s * 0.16f);
  c.fill(tile, linear({0, 0}, {0, s}, rgb(150, 190, 220, 0.16f), rgb(150, 190, 220, 0.07f)));
  c.fill(outline(grow(tile, -1.f), 1.f), rgb(190, 220, 240, 0.22f));
  c.fill(grow(tile, -s * 0.18f), rgb(0, 0, 0, 0.12f), s * 0.2f);
}

// The swap marks stand with their top-left corner near the neighbour's centre, so the mark is
// drawn into the picture's top-left corner.
void swapMark(Canvas& c, bool highlight) {
  const float cx = 30, cy = 30, r = 21;
  Rgba colour = highlight ? style::kGold : style::kTealLight;
  if (highlight) style::glow(c, circle(cx, cy, r), colour, 10, 0.7f);
  style::shadow(c, circle(cx, cy, r), 0, 2, 4, 0.6f);
  c.fill(circle(cx, cy, r), rgb(8, 12, 20, 0.85f));
  c.fill(outline(circle(cx, cy, r - 1.5f), 1.8f), colour);
  style::icon(c, highlight ? icons::star() : icons::shuffle(), cx, cy, r * 1.45f, colour);
}

void timeWarning(Canvas& c) {
  const float s = float(c.width());
  style::glow(c, circle(s / 2, s / 2, s * 0.36f), style::kRed, s * 0.1f, 0.5f);
  c.fill(circle(s / 2, s / 2, s * 0.42f), radial({s * 0.4f, s * 0.35f}, s * 0.6f, rgb(250, 96, 90), rgb(150, 20, 26)));
  c.fill(outline(circle(s / 2, s / 2, s * 0.42f - 1), 1.2f), rgb(255, 200, 190, 0.8f));
  style::icon(c, icons::stopwatch(), s / 2, s / 2, s * 0.62f, style::kWhite);
}

}  // namespace

void addPanels(AssetTable& t) {
  t.image(kMaterial + "qplay_background.png", 825, 1280, boardBackdrop);
  t.image(kMaterial + "play_background.png", 800, 1280, boardBackdrop);
  t.image(kMaterial + "summary_modal.png", 825, 1280, summaryModal);
  // Opaque: the dialogs stand over bright menu doors and board texts, which must not show through
  // their words.
  t.themeImage("game_modal", kMaterial + "game_modal.png", 700, 700, [](Canvas& c) {
    style::panel(c, 14, 10, float(c.width()) - 28, float(c.height()) - 28, 44, 1.f, true);
  });
  t.themeImage("game_modal_no_border", 802, 1280, timeUpCover);
  t.themeImage("help_background", kSkyscrapers + "help_background.png", 800, 1280, careerBackdrop);
  t.image(kMaterial + "help_background.png", 800, 1280, careerBackdrop);
  t.image(kSkyscrapers + "static_background.png", 800, 1280, spaceOverlay);
  t.image(kSkyscrapers + "time_warning.png", 64, 64, timeWarning);
  t.image(kMaterial + "cell_image.png", 149, 149, cellTile);
  t.themeImage("swap_target", 150, 150, [](Canvas& c) { swapMark(c, false); });
  t.themeImage("swap_target_highlight", 150, 150, [](Canvas& c) { swapMark(c, true); });

  // The menu-level screens' full-screen pictures.
  uint32_t seed = 100;
  for (const char* name : {"menu_background1", "menu_background4", "scores_background", "smallmenu_background",
                           "submenutop_background", "submenu_background", "tinymenu_background", "fullmenu_background", "fourmenu_background"})
    t.image(kMaterial + name + ".png", 800, 1280, [s = seed++](Canvas& c) { menuBackdrop(c, s, true); });
  t.image(kMaterial + "slots/slots_background.png", 800, 1280, [](Canvas& c) {
    menuBackdrop(c, 120, true);
    c.fill(roundRect(0, 0, 800, 1280, 0), radial({400, 420}, 520, rgb(246, 196, 58, 0.12f), rgb(246, 196, 58, 0.f)));
  });
}

}  // namespace assetgen
