// The Credits screen's backdrop and the pictures of the maker's games page: one 150 x 150 icon per
// game of the built-in list, shown when its icon cannot be downloaded, and a plain placeholder.

#include <cmath>
#include <string>

#include "asset_table.hpp"
#include "style.hpp"

namespace assetgen {

namespace {

// Paints one tall menu backdrop and a set of square icons, and registers them with the asset
// table. addSideScreens hands over a path, a size and a painter for each picture. The icon
// painters go through appIcon, which lays down the plate, calls the motif it was given on the same
// canvas, then adds gloss and rim. Motifs use fixed pixel positions made for a 150 pixel square,
// so kIcon cannot change alone.
constexpr int kIcon = 150;

// The menu screens' backdrop with its header band, with a quiet column for the credit lines.
void blankMenu(Canvas& c) {
  style::backdrop(c, 131);
  const float w = float(c.width());
  // Starting at -10 and running 10 past the right side keeps the band's soft edges off the canvas;
  // its bottom lands on 120, where the gradient ends.
  c.fill(roundRect(-10, -10, w + 20, 130, 0), linear({0, 0}, {0, 120}, rgb(0, 0, 0, 0.35f), rgb(0, 0, 0, 0.12f)));
  c.fill(roundRect(0, 119, w, 1.5f, 0), linear({0, 0}, {w, 0}, {{0.f, withAlpha(style::kTeal, 0.1f)}, {0.3f, withAlpha(style::kTeal, 0.6f)}, {1.f, withAlpha(style::kTeal, 0.05f)}}));
  style::panel(c, 20, 128, w - 40, 1000, 28, 0.45f, true);
}

// A rounded app icon: a coloured plate with a gloss and a motif.
void appIcon(Canvas& c, Rgba top, Rgba bottom, const std::function<void(Canvas&)>& motif) {
  // The size comes from kIcon and not from the canvas, so an icon must be registered at kIcon by
  // kIcon.
  const float s = float(kIcon);
  auto plate = roundRect(4, 4, s - 8, s - 8, 30);
  style::shadow(c, plate, 0, 3, 5, 0.5f);
  c.fill(plate, linear({0, 0}, {0, s}, top, bottom));
  // The motif is not clipped to the plate and has to stay inside it by its own coordinates.
  motif(c);
  style::topHighlight(c, plate, 4, s * 0.5f, 0.2f);
  c.fill(outline(plate, 1.5f), rgb(255, 255, 255, 0.35f));
}

void circles(Canvas& c, Rgba a, Rgba b) {
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) {
      // Centres fall at 42, 75 and 108, so the grid is centred on 75 with 7 pixels between
      // circles.
      float cx = 42.f + 33.f * col, cy = 42.f + 33.f * r;
      c.fill(circle(cx, cy, 13), (r + col) % 2 ? a : b);
    }
}

}  // namespace

void addSideScreens(AssetTable& t) {
  t.image("assets/themes/material/blankmenu_background.png", 800, 1280, blankMenu);

  t.image("assets/other/ourgames_lintrel.png", kIcon, kIcon, [](Canvas& c) {
    appIcon(c, rgb(30, 200, 164), rgb(10, 96, 80), [](Canvas& k) { circles(k, style::kWhite, style::kGold); });
  });
  t.image("assets/other/ourgames_lintrel_pro.png", kIcon, kIcon, [](Canvas& c) {
    appIcon(c, rgb(60, 70, 96), rgb(16, 20, 32), [](Canvas& k) {
      circles(k, style::kTealLight, style::kGold);
      k.fill(regularStar(124, 26, 13, 6, 5), style::kGold);
    });
  });
  t.image("assets/other/ourgames_quarrow.png", kIcon, kIcon, [](Canvas& c) {
    appIcon(c, rgb(240, 120, 60), rgb(150, 40, 30), [](Canvas& k) {
      for (int i = 0; i < 3; ++i) {
        float y = 46.f + 29.f * i;
        // Arrowheads are 40 high but rows are 29 apart, so neighbouring heads overlap slightly
        // near x = 88.
        k.fill(polygon({{38, y - 10}, {88, y - 10}, {88, y - 20}, {114, y}, {88, y + 20}, {88, y + 10}, {38, y + 10}}),
               rgb(255, 244, 230, 0.95f - 0.2f * i));
      }
    });
  });
  t.image("assets/other/ourgames_tessly.png", kIcon, kIcon, [](Canvas& c) {
    appIcon(c, rgb(90, 120, 240), rgb(36, 40, 140), [](Canvas& k) {
      const Rgba tones[4] = {style::kGold, style::kWhite, style::kTealLight, rgb(255, 140, 170)};
      for (int i = 0; i < 4; ++i)
        k.fill(roundRect(34.f + 43.f * (i % 2), 34.f + 43.f * (i / 2), 38, 38, 8), tones[i]);
    });
  });
  t.image("assets/other/ourgames_brimwork.png", kIcon, kIcon, [](Canvas& c) {
    appIcon(c, rgb(180, 80, 200), rgb(70, 20, 100), [](Canvas& k) {
      k.fill(polygon({{45, 36}, {105, 36}, {96, 116}, {54, 116}}), rgb(255, 255, 255, 0.3f));
      // The top corners follow the vessel's slanted sides: at y = 70 the left wall is at 45 + 9 *
      // 34 / 80, about 49.
      k.fill(polygon({{49, 70}, {101, 70}, {96, 116}, {54, 116}}), style::kGold);
      k.fill(circle(75, 58, 6), style::kWhite);
    });
  });
  t.image("assets/other/ourgames_placeholder.png", kIcon, kIcon, [](Canvas& c) {
    appIcon(c, rgb(70, 80, 96), rgb(30, 36, 46), [](Canvas& k) {
      k.fill(outline(roundRect(40, 40, 70, 70, 12), 3), rgb(200, 210, 220, 0.8f));
      k.fill(circle(60, 62, 8), rgb(200, 210, 220, 0.8f));
      k.fill(polygon({{46, 104}, {70, 78}, {84, 92}, {94, 82}, {106, 104}}), rgb(200, 210, 220, 0.8f));
    });
  });
}

}  // namespace assetgen
