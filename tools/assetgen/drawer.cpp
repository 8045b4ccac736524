// The side drawer: its background, the shared entry picture, the entries' pressed pictures and the
// sound and music switches, all in "assets/themes/material/".

#include "asset_table.hpp"
#include "icon_shapes.hpp"
#include "style.hpp"

namespace assetgen {

namespace {

const std::string kFolder = "assets/themes/material/";
constexpr int kEntryW = 310, kEntryH = 78, kSwitchW = 150;

// An entry bar; lit when pressed, with the entry's icon at its left when it has one.
void entry(Canvas& c, bool pressed, const Sdf* icon, style::Tone tone = style::Tone::Teal) {
  float w = float(c.width()), h = float(c.height());
  Sdf bar = roundRect(3, 4, w - 6, h - 8, 14);
  if (pressed) {
    style::glow(c, bar, style::toneColour(tone), 5, 0.4f);
    c.fill(bar, linear({0, 4}, {0, h - 4}, shade(style::toneColour(tone), 0.3f), shade(style::toneColour(tone), -0.2f)));
    style::topHighlight(c, bar, 4, h * 0.55f, 0.3f);
  } else {
    c.fill(bar, linear({0, 4}, {0, h - 4}, rgb(255, 255, 255, 0.07f), rgb(255, 255, 255, 0.02f)));
    c.fill(outline(grow(bar, -0.75f), 0.75f), rgb(255, 255, 255, 0.12f));
    c.fill(roundRect(10, h / 2 - 14, 5, 28, 2.5f), withAlpha(style::toneColour(tone), 0.9f));
  }
  if (icon) style::icon(c, *icon, 44, h / 2, h * 0.5f, pressed ? style::kInk : style::iconColour(tone, false));
}

void background(Canvas& c) {
  style::backdrop(c, 77);
  // The strip the sliding screen uncovers, a shade lighter, with a hairline at its edge.
  c.fill(roundRect(-20, -20, 350, 1320, 0), linear({0, 0}, {350, 0}, rgb(40, 56, 80, 0.55f), rgb(28, 40, 58, 0.35f)));
  c.fill(roundRect(328, -10, 2, 1300, 0), withAlpha(style::kTeal, 0.5f));
  c.fill(roundRect(330, -10, 14, 1300, 0), linear({330, 0}, {344, 0}, rgb(0, 0, 0, 0.35f), rgb(0, 0, 0, 0.f)));
}

}  // namespace

void addDrawer(AssetTable& t) {
  t.image(kFolder + "static_background.png", 800, 1280, background);
  t.image(kFolder + "drawer_button.png", kEntryW, kEntryH, [](Canvas& c) { entry(c, false, nullptr); });

  const std::vector<std::pair<std::string, Sdf>> entries{
      {"home", icons::home()},         {"career", icons::trophy()},  {"challenge", icons::play()},
      {"tutorials", icons::question()}, {"extras", icons::gift()},   {"share", icons::share()},
      {"scores", icons::podium()},     {"games", icons::pips(5)},    {"credits", icons::star()},
  };
  for (auto& [name, icon] : entries) {
    t.image(kFolder + "drawer_" + name + "_button_over.png", kEntryW, kEntryH,
            [icon = icon](Canvas& c) { entry(c, true, &icon); });
    // Not named by the drawer, which gives every entry the one normal picture; kept beside it for a
    // drawer that wants to tell its entries apart before they are pressed.
    t.image(kFolder + "drawer_" + name + "_button.png", kEntryW, kEntryH,
            [icon = icon](Canvas& c) { entry(c, false, &icon); });
  }

  struct Switch {
    std::string name;
    Sdf icon;
    style::Tone tone;
  };
  const std::vector<Switch> switches{
      {"drawer_sound_button", icons::speakerWaves(), style::Tone::Teal},
      {"drawer_sound_dis_button", unite(icons::speaker(), place(icons::cross(), 0.74f, 0.5f, 0.42f)), style::Tone::Slate},
      {"drawer_music_button", icons::note(), style::Tone::Teal},
      {"drawer_music_dis_button", unite(subtract(icons::note(), grow(icons::slash(), 0.06f)), icons::slash()), style::Tone::Slate},
  };
  for (auto& s : switches) {
    for (bool pressed : {false, true}) {
      t.image(kFolder + s.name + (pressed ? "_over" : "") + ".png", kSwitchW, kEntryH, [s, pressed](Canvas& c) {
        float w = float(c.width()), h = float(c.height());
        style::buttonPlate(c, 0, 0, w, h, 18, s.tone, pressed);
        style::icon(c, s.icon, w / 2, h * 0.47f, h * 0.56f, style::iconColour(s.tone, pressed));
      });
    }
  }
}

}  // namespace assetgen
