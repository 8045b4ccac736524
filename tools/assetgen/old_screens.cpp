// The older side screens' pictures: the help page's two moving pictures, drawn as sheets of frames in
// one row (the engine plays sheets, not animated pictures), and the theme chooser's three other
// looks: a backdrop for the side screens and a menu button pair each; and the promoted game's icon.

#include <algorithm>
#include <cmath>
#include <string>

#include "asset_table.hpp"
#include "piece_art.hpp"
#include "style.hpp"

namespace assetgen {

namespace {

constexpr int kFrameW = 400, kFrameH = 140, kFrames = 8;
constexpr float kCell = 110, kBall = 100;

// A row of cells on a dark well, centred in a frame whose left edge is at `left`.
void well(Canvas& c, float left, int cells) {
  float w = kCell * float(cells) + 16;
  float x = left + (kFrameW - w) / 2, y = (kFrameH - kCell - 16) / 2;
  c.fill(roundRect(x, y, w, kCell + 16, 18), rgb(8, 14, 22, 0.7f));
  c.fill(outline(roundRect(x, y, w, kCell + 16, 18), 1.2f), withAlpha(style::kTealLight, 0.6f));
}

float cellX(float left, int cells, float index) {
  return left + kFrameW / 2.f - kCell * float(cells) / 2.f + kCell * (index + 0.5f);
}

void ball(Canvas& c, const std::string& kind, float cx, float cy, float scale = 1.f, float opacity = 1.f) {
  int s = std::max(1, int(std::lround(kBall * scale)));
  Canvas b(s, s);
  pieces::circlePiece(b, pieces::kind(kind));
  c.draw(b, int(std::lround(cx - s / 2.f)), int(std::lround(cy - s / 2.f)), opacity);
}

// How far a move has gone at a frame: two frames at rest, four on the way, two at rest.
float moveAt(int frame) { return std::clamp((float(frame) - 1.5f) / 4.f, 0.f, 1.f); }

// A west-east circle trades places with its east neighbour; both stay on their row.
void dotDirection(Canvas& c) {
  for (int f = 0; f < kFrames; ++f) {
    float left = float(f * kFrameW), cy = kFrameH / 2.f;
    well(c, left, 3);
    float t = moveAt(f);
    float ease = t * t * (3 - 2 * t);
    ball(c, "4", cellX(left, 3, 0), cy);
    ball(c, "3", cellX(left, 3, 1) + kCell * ease, cy);
    ball(c, "1", cellX(left, 3, 2) - kCell * ease, cy);
  }
}

// Three of a colour in a row shrink away and leave their cells empty.
void dotsClear(Canvas& c) {
  for (int f = 0; f < kFrames; ++f) {
    float left = float(f * kFrameW), cy = kFrameH / 2.f;
    well(c, left, 3);
    float t = moveAt(f);
    for (int i = 0; i < 3; ++i) {
      if (t < 1.f) ball(c, "3", cellX(left, 3, float(i)), cy, 1.f - 0.6f * t, 1.f - t);
      if (t > 0.f) c.fill(circle(cellX(left, 3, float(i)), cy, 30 + 20 * t), withAlpha(style::kGold, 0.5f * (1 - t)), 6);
    }
  }
}

// A look of the theme chooser: its folder, the backdrop's colours and the buttons' rim.
struct Look {
  const char* folder;
  Rgba top, bottom, glow;
  style::Tone tone;
};
const Look kLooks[] = {
    {"arcade", rgb(40, 12, 58), rgb(8, 4, 20), rgb(246, 196, 58, 0.22f), style::Tone::Gold},
    {"crimson", rgb(58, 8, 14), rgb(14, 2, 6), rgb(220, 52, 58, 0.25f), style::Tone::Red},
    {"coldspace", rgb(10, 30, 58), rgb(2, 6, 18), rgb(150, 210, 255, 0.22f), style::Tone::Blue},
};

// A deep gradient with a soft glow behind the head and a few faint stars.
void backdrop(Canvas& c, const Look& look) {
  const float w = float(c.width()), h = float(c.height());
  c.fillAll(linear({0, 0}, {0, h}, look.top, look.bottom));
  c.fill(ellipse(w / 2, 60, w * 0.7f, 260), look.glow, 220);
  uint32_t seed = 0x9e3779b9u;
  for (int i = 0; i < 60; ++i) {
    seed = seed * 1664525u + 1013904223u;
    float x = float(seed % 800u);
    seed = seed * 1664525u + 1013904223u;
    float y = float(seed % 1280u);
    c.fillWithin({int(x) - 4, int(y) - 4, int(x) + 5, int(y) + 5}, circle(x, y, 1.3f),
                 [](float, float) { return rgb(255, 255, 255, 0.35f); });
  }
}

// The promoted game's icon: a charged grid of circles under a bolt on a deep violet plate.
void voltraneIcon(Canvas& c) {
  const float s = float(c.width());
  Sdf plate = roundRect(6, 6, s - 12, s - 12, s * 0.2f);
  c.fill(grow(plate, 3), rgb(0, 0, 0, 0.5f), 8);
  c.fill(plate, linear({0, 0}, {s, s}, rgb(84, 40, 150), rgb(20, 10, 48)));
  c.fill(outline(plate, 2.f), withAlpha(style::kTealLight, 0.8f));
  const char* kinds[3][3] = {{"1", "3", "2"}, {"3", "3", "3"}, {"2", "1", "4"}};
  const float cell = s * 0.24f, x0 = s / 2 - cell, y0 = s / 2 - cell;
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) {
      int b = int(cell * 0.92f);
      Canvas piece(b, b);
      pieces::circlePiece(piece, pieces::kind(kinds[r][col]));
      c.draw(piece, int(x0 + cell * float(col) - b / 2.f), int(y0 + cell * float(r) - b / 2.f), r == 1 ? 1.f : 0.75f);
    }
  Sdf bolt = polygon({{s * 0.56f, s * 0.12f}, {s * 0.3f, s * 0.54f}, {s * 0.47f, s * 0.54f},
                      {s * 0.4f, s * 0.88f}, {s * 0.7f, s * 0.42f}, {s * 0.53f, s * 0.42f}});
  c.fill(grow(bolt, 5), rgb(0, 0, 0, 0.45f), 6);
  c.fill(bolt, linear({0, s * 0.1f}, {0, s * 0.9f}, rgb(255, 240, 150), style::kGold));
}

}  // namespace

void addOldScreens(AssetTable& table) {
  table.image("assets/themes/material/our_games_qdw.png", 240, 240, voltraneIcon);
  for (const Look& look : kLooks) {
    const std::string folder = std::string("assets/themes/") + look.folder + "/";
    table.image(folder + "help_background.png", 800, 1280, [look](Canvas& c) { backdrop(c, look); });
    for (bool pressed : {false, true})
      table.image(folder + (pressed ? "menu_button_over.png" : "menu_button.png"), 371, 98, [look, pressed](Canvas& c) {
        style::buttonPlate(c, 2, 2, 367, 94, 22, look.tone, pressed);
      });
  }
  table.image("assets/help_dot_direction_sheet.png", kFrameW * kFrames, kFrameH, dotDirection);
  table.image("assets/help_dots_sheet.png", kFrameW * kFrames, kFrameH, dotsClear);
}

}  // namespace assetgen
