// The Challenge Mode tiles: one 220 x 220 plate per mode with a small picture of what makes the
// mode, and room at the foot for the label the page draws (white, black on the lit pressed look);
// and the round info button that sits on each tile's corner.

#include <cmath>
#include <string>
#include <vector>

#include "asset_table.hpp"
#include "button_art.hpp"
#include "emblems.hpp"
#include "icon_shapes.hpp"
#include "piece_art.hpp"
#include "style.hpp"

namespace assetgen {

namespace {

using style::Tone;
using Motif = std::function<void(Canvas&)>;

const std::string kMaterial = "assets/themes/material/";
constexpr int kTile = 220;
// The picture stands above the label, which the page centres 75 below the tile's centre.
constexpr float kMotifX = kTile / 2.f, kMotifY = 84.f;

// A circle of a kind, `size` pixels wide, centred at (cx, cy).
void piece(Canvas& c, const std::string& kind, float cx, float cy, float size, float opacity = 1.f) {
  int s = int(std::lround(size));
  Canvas ball(s, s);
  pieces::circlePiece(ball, pieces::kind(kind));
  c.draw(ball, int(std::lround(cx - size / 2)), int(std::lround(cy - size / 2)), opacity);
}

// A blank cell of a pattern: a dashed-looking ring waiting for a circle.
void blank(Canvas& c, float cx, float cy, float size) {
  float r = size * 0.4f;
  c.fill(circle(cx, cy, r), rgb(0, 0, 0, 0.3f));
  for (int i = 0; i < 8; ++i) {
    float from = i * 45.f + 8.f;
    c.fill(arc(cx, cy, r, 1.8f, from, from + 28.f), withAlpha(style::kTealLight, 0.85f));
  }
}

// Rows of kinds ("" leaves a cell empty, "_" is a pattern's blank) centred on the motif's place.
void miniBoard(Canvas& c, const std::vector<std::vector<std::string>>& rows, float cell,
               const std::vector<float>& opacities = {}, float centreX = kMotifX) {
  float h = cell * float(rows.size());
  size_t n = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    float w = cell * float(rows[r].size());
    for (size_t col = 0; col < rows[r].size(); ++col, ++n) {
      float cx = centreX - w / 2 + cell * (float(col) + 0.5f);
      float cy = kMotifY - h / 2 + cell * (float(r) + 0.5f);
      const std::string& k = rows[r][col];
      if (k.empty()) continue;
      if (k == "_") {
        blank(c, cx, cy, cell);
        continue;
      }
      piece(c, k, cx, cy, cell * 0.96f, n < opacities.size() ? opacities[n] : 1.f);
    }
  }
}

// A small lit badge with an icon: what the mode adds to the board. It stands at the well's lower
// right unless told otherwise, clear of the info button on the tile's upper right corner.
constexpr float kBadgedBoardX = 92;
void badge(Canvas& c, Sdf icon, Tone tone, float cx = 180, float cy = 128) {
  const float r = 21;
  style::shadow(c, circle(cx, cy, r), 0, 2, 4, 0.6f);
  Rgba accent = style::toneColour(tone);
  c.fill(circle(cx, cy, r), radial({cx - 6, cy - 8}, r * 1.6f, shade(accent, 0.35f), shade(accent, -0.3f)));
  c.fill(outline(circle(cx, cy, r - 1), 1.2f), rgb(255, 255, 255, 0.6f));
  style::icon(c, icon, cx, cy, r * 1.25f, style::kInk);
}

const std::vector<std::vector<std::string>> kClassicRows{{"3", "2", "4"}, {"1", "1", "1"}, {"2", "4", "3"}};

// A frame round a group of cells, to show which circles clear together.
void frame(Canvas& c, float x, float y, float w, float h) {
  Sdf box = roundRect(x, y, w, h, 14);
  style::glow(c, outline(box, 1.5f), style::kGold, 6, 0.5f);
  c.fill(outline(box, 2.f), style::kGold);
}

struct TileArt {
  const char* file;
  Tone tone;
  Motif motif;
};

std::vector<TileArt> tileArt() {
  const float cell = 44;
  const float ox = kMotifX - cell * 1.5f, oy = kMotifY - cell * 1.5f;  // a 3 x 3 board's top-left
  return {
      {"quick_play_patterns", Tone::Red,
       [=](Canvas& c) { miniBoard(c, {{"_", "4", "_"}, {"4", "_", "4"}, {"_", "4", "_"}}, cell); }},
      {"quick_play_superg", Tone::Teal,
       [=](Canvas& c) {
         miniBoard(c, {{"1", "2", "3"}, {"5", "6", "8"}}, 44, {}, kBadgedBoardX);
         badge(c, icons::padlockOpen(), Tone::Gold);
       }},
      {"quick_play_crazyg", Tone::Red,
       [=](Canvas& c) {
         miniBoard(c, {{"1", "5", "6", "7"}, {"8", "9", "10", "11"}, {"12", "13", "14", "2"}}, 34, {}, kBadgedBoardX);
         badge(c, icons::padlockOpen(), Tone::Gold);
       }},
      {"quick_play_classic", Tone::Teal,
       [=](Canvas& c) {
         miniBoard(c, kClassicRows, cell);
         frame(c, ox - 2, oy + cell - 2, cell * 3 + 4, cell + 4);
       }},
      {"quick_play_speedrun", Tone::Gold,
       [=](Canvas& c) {
         style::icon(c, icons::stopwatch(), kBadgedBoardX + 6, kMotifY + 2, 116, style::kWhite);
         badge(c, icons::lightning(), Tone::Gold);
       }},
      {"quick_play_endless", Tone::Green,
       [=](Canvas& c) {
         Sdf loop = unite(outline(circle(kMotifX - 30, kMotifY, 27), 7), outline(circle(kMotifX + 30, kMotifY, 27), 7));
         style::glow(c, loop, style::kGreen, 8, 0.5f);
         c.fill(loop, linear({0, kMotifY - 34}, {0, kMotifY + 34}, shade(style::kGreen, 0.45f), shade(style::kGreen, -0.1f)));
         piece(c, "4", kMotifX - 30, kMotifY, 30);
         piece(c, "1", kMotifX + 30, kMotifY, 30);
       }},
      {"quick_play_expert", Tone::Red,
       [=](Canvas& c) {
         miniBoard(c, {{"3", "2", "1"}, {"1", "", "3"}, {"2", "3", "1"}}, cell);
         c.fill(circle(kMotifX, kMotifY, cell * 0.42f), radial({kMotifX - 6, kMotifY - 8}, cell * 0.7f, rgb(120, 128, 140), rgb(40, 44, 52)));
         c.fill(outline(circle(kMotifX, kMotifY, cell * 0.42f - 1), 1.f), rgb(0, 0, 0, 0.6f));
         emblems::padlock(c, kMotifX, kMotifY + 1, cell * 0.55f, style::kWhite);
       }},
      {"quick_play_flux", Tone::Blue,
       [=](Canvas& c) {
         miniBoard(c, kClassicRows, 42, {1.f, 0.35f, 1.f, 1.f, 0.15f, 1.f, 0.55f, 1.f, 0.25f}, kBadgedBoardX);
         badge(c, icons::stopwatch(), Tone::Blue);
       }},
      {"quick_play_morph", Tone::Blue,
       [=](Canvas& c) {
         piece(c, "1", kMotifX - 62, kMotifY + 12, 40);
         piece(c, "5", kMotifX, kMotifY + 12, 40);
         piece(c, "3", kMotifX + 62, kMotifY + 12, 40);
         for (float x : {kMotifX - 31, kMotifX + 31})
           style::icon(c, icons::chevron(0), x, kMotifY + 12, 18, style::kTealLight);
         badge(c, icons::shuffle(), Tone::Blue, kMotifX, 40);
       }},
      {"quick_play_colorless", Tone::Red,
       [=](Canvas& c) {
         Canvas grey(kTile, kTile);
         miniBoard(grey, kClassicRows, cell);
         grey.desaturate();
         c.draw(grey);
       }},
      {"quick_play_blocks", Tone::Green,
       [=](Canvas& c) {
         miniBoard(c, {{"3", "3", "1"}, {"3", "3", "2"}, {"2", "1", "4"}}, cell);
         frame(c, ox - 2, oy - 2, cell * 2 + 4, cell * 2 + 4);
       }},
      {"quick_play_rowlumns", Tone::Gold,
       [=](Canvas& c) {
         miniBoard(c, {{"1", "5", "3"}, {"5", "5", "5"}, {"2", "5", "1"}}, cell);
         frame(c, ox - 2, oy + cell - 2, cell * 3 + 4, cell + 4);
       }},
      {"quick_play_turbo6", Tone::Teal,
       [=](Canvas& c) {
         miniBoard(c, {{"1", "2", "3"}, {"5", "6", "8"}}, 44, {}, kBadgedBoardX);
         badge(c, icons::doubleChevron(0), Tone::Gold);
       }},
      {"quick_play_turbo14", Tone::Red,
       [=](Canvas& c) {
         miniBoard(c, {{"7", "1", "5", "6"}, {"12", "8", "9", "10"}, {"2", "13", "14", "11"}}, 34, {}, kBadgedBoardX);
         badge(c, icons::doubleChevron(0), Tone::Gold);
       }},
  };
}

PressPainter tile(Tone tone, Motif motif) {
  return [tone, motif](Canvas& c, bool pressed) {
    const float w = float(c.width()), h = float(c.height());
    style::buttonPlate(c, 0, 0, w, h, w * 0.13f, tone, pressed);
    // A quiet well under the picture, and a band under the label.
    c.fill(roundRect(18, 16, w - 36, 138, 18), rgb(0, 0, 0, pressed ? 0.22f : 0.28f), 3.f);
    if (!pressed) c.fill(roundRect(14, 162, w - 28, 42, 14), rgb(0, 0, 0, 0.22f), 3.f);
    motif(c);
  };
}

// The letter "i" in the unit box.
Sdf infoMark() { return unite(circle(0.5f, 0.2f, 0.11f), roundRect(0.4f, 0.38f, 0.2f, 0.5f, 0.07f)); }

}  // namespace

void addQuickPlayTiles(AssetTable& t) {
  for (const TileArt& art : tileArt()) {
    std::string name = kMaterial + art.file;
    t.image(name + ".png", kTile, kTile, [p = tile(art.tone, art.motif)](Canvas& c) { p(c, false); });
    t.image(name + "_over.png", kTile, kTile, [p = tile(art.tone, art.motif)](Canvas& c) { p(c, true); });
  }
  auto info = buttons::roundIcon(infoMark(), Tone::Blue, 0.5f);
  t.image(kMaterial + "quick_play_info.png", 64, 64, [info](Canvas& c) { info(c, false); });
  t.image(kMaterial + "quick_play_info_over.png", 64, 64, [info](Canvas& c) { info(c, true); });
}

}  // namespace assetgen
