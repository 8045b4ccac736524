// Buttons: the menu button pair, the board's switches, the navigation and store buttons.

#include <string>
#include <tuple>

#include "asset_table.hpp"
#include "button_art.hpp"
#include "emblems.hpp"
#include "icon_shapes.hpp"

namespace assetgen {

namespace {

using buttons::iconPill;
using buttons::iconTile;
using buttons::labelPlate;
using buttons::normalLook;
using buttons::roundIcon;
using style::Tone;

// The Zyn-cap buttons: a cap at the left, the action's icon at the right.
PressPainter zyncapPill(Sdf actionIcon) {
  // The cap and the icon stand equally far from their ends, 0.62 of the height: at 250 x 70 their
  // centres are at 43.4 and 206.6, which leaves the middle free.
  return [actionIcon](Canvas& c, bool pressed) {
    float w = float(c.width()), h = float(c.height());
    style::buttonPlate(c, 0, 0, w, h, -1.f, Tone::Gold, pressed);
    emblems::zyncap(c, h * 0.62f, h * 0.47f, h * 0.3f);
    style::icon(c, actionIcon, w - h * 0.62f, h * 0.47f, h * 0.46f, style::iconColour(Tone::Gold, pressed));
  };
}

// A tick box: empty when normal, lit with a tick when pressed.
PressPainter checkBox() {
  return [](Canvas& c, bool pressed) {
    float s = float(c.width());
    style::buttonPlate(c, 0, 0, s, s, s * 0.2f, Tone::Teal, pressed);
    // Here the pressed look stands for the ticked state, so the "_over" picture is the one with
    // the tick.
    if (pressed) style::icon(c, icons::check(), s / 2, s * 0.47f, s * 0.62f, style::kInk);
  };
}

// The small "go" buttons of the Use Zyn Caps rows.
PressPainter goButton() {
  return [](Canvas& c, bool pressed) {
    float w = float(c.width()), h = float(c.height());
    style::buttonPlate(c, 0, 0, w, h, -1.f, Tone::Teal, pressed);
    // With no label to leave room for, the chevrons stand in the middle of the plate.
    style::icon(c, icons::doubleChevron(0), w / 2, h * 0.47f, h * 0.5f, style::iconColour(Tone::Teal, pressed));
  };
}

}  // namespace

// The form of the call decides how a picture is found: themePair and themeImage add a theme key
// with each picture, while image adds the path alone. Calls without a path put the file in the
// material folder under its key.
void addButtons(AssetTable& t) {
  // Fixed places.
  t.themePair("menu_button", "assets/themes/material/menu_button.png", "assets/themes/material/menu_button_over.png",
              371, 98, labelPlate(Tone::Teal, 28.f));
  // This file lies outside the material folder, so both paths are spelled out; the short form
  // would derive them from the key.
  t.themePair("back_button", "assets/back_button.png", "assets/back_button_over.png", 95, 95,
              roundIcon(icons::back(), Tone::Teal, 0.52f));
  // The `true` raises the icon to leave room for the label. The help page's picture below repeats
  // these arguments, so a change to this look has to be made there too.
  t.themePair("drop_button", "assets/drop_button.png", "assets/drop_button_over.png", 148, 148,
              iconTile(icons::padlockOpen(), Tone::Gold, true, 0.56f));
  t.themePair("pause_button", "assets/pause_button.png", "assets/pause_button_over.png", 148, 148,
              iconTile(icons::pause(), Tone::Teal, true, 0.5f));
  t.themePair("music_enabled_button", "assets/music_enabled_button.png", "assets/music_enabled_button_over.png", 100, 100,
              roundIcon(icons::note(), Tone::Teal, 0.5f));
  // A slash slightly thicker than the visible one is first cut out of the note, then the thin
  // slash is laid in the cut. The gap left on both sides keeps it readable, as icon and slash
  // share one colour.
  t.themePair("music_disabled_button", "assets/music_disabled_button.png", "assets/music_disabled_button_over.png", 100,
              100, roundIcon(unite(subtract(icons::note(), grow(icons::slash(), 0.06f)), icons::slash()), Tone::Slate, 0.5f));
  t.themePair("sound_enabled_button", "assets/sound_enabled_button.png", "assets/sound_enabled_button_over.png", 100, 100,
              roundIcon(icons::speakerWaves(), Tone::Teal, 0.52f));
  // The cross is placed in the icon's own units, before the button scales it, so it keeps its
  // position beside the speaker at any size.
  t.themePair("sound_disabled_button", "assets/sound_disabled_button.png", "assets/sound_disabled_button_over.png", 100,
              100, roundIcon(unite(icons::speaker(), place(icons::cross(), 0.74f, 0.5f, 0.42f)), Tone::Slate, 0.52f));
  // No theme key is added here, so this picture is known by its path alone.
  t.image("assets/themes/material/top_menu.png", 80, 80, normalLook(roundIcon(icons::menuBars(), Tone::Teal, 0.5f)));
  // The help page's picture of the Unlock Switch: the board's own switch, at rest.
  t.themeImage("help_switch", "assets/themes/skyscrapers/help_switch.png", 148, 148,
               normalLook(iconTile(icons::padlockOpen(), Tone::Gold, true, 0.56f)));

  // Small round buttons.
  t.themePair("back_small_button", 70, 70, roundIcon(icons::back(), Tone::Teal, 0.52f));
  // The chevron's angle is in degrees with y growing downwards: 0 points right for next, 180 left
  // for previous, -90 up and 90 down.
  t.themePair("up_button", 60, 60, roundIcon(icons::chevron(-90.f), Tone::Teal, 0.5f));
  t.themePair("down_button", 60, 60, roundIcon(icons::chevron(90.f), Tone::Teal, 0.5f));
  t.themePair("next_button", 75, 75, roundIcon(icons::chevron(0.f), Tone::Teal, 0.5f));
  t.themePair("prev_button", 75, 75, roundIcon(icons::chevron(180.f), Tone::Teal, 0.5f));
  t.themePair("mini_cancel", 60, 60, roundIcon(icons::cross(), Tone::Red, 0.5f));
  t.themePair("mini_cancel_green", 73, 73, roundIcon(icons::cross(), Tone::Green, 0.5f));
  t.themePair("helper_switch", 64, 64, roundIcon(icons::bulb(), Tone::Gold, 0.56f));
  t.themePair("roll_button", 200, 200, roundIcon(icons::reset(), Tone::Red, 0.5f));
  t.themeImage("video_play_button", 140, 140, normalLook(roundIcon(icons::play(), Tone::Red, 0.48f)));
  // A mark, not a button: it shows lit.
  t.themeImage("mini_checked", 50, 50, [p = roundIcon(icons::check(), Tone::Green, 0.56f)](Canvas& c) { p(c, true); });
  // Painted by width alone, so the box has to be square.
  t.themePair("perk_check", 50, 50, checkBox());

  // Square tiles without a label.
  t.themePair("header_add_button", 140, 140, iconTile(icons::plus(), Tone::Teal, false));
  t.themePair("header_leaderboards_small", 140, 140, iconTile(icons::podium(), Tone::Teal, false));
  // A blank plate with a corner radius of 26, close to the 25.2 that iconTile gives its neighbours
  // at this size (0.18 of 140).
  t.themePair("header_small_empty", 140, 140, labelPlate(Tone::Teal, 26.f));
  t.themePair("header_top_10", 140, 140, iconTile(icons::trophy(), Tone::Gold, false));
  t.themePair("menu_back_med_button", 140, 140, iconTile(icons::back(), Tone::Teal, false));
  t.themePair("menu_cancel_button", 140, 140, iconTile(icons::cross(), Tone::Red, false));
  t.themePair("nav_menu_settings", 140, 140, iconTile(icons::gear(), Tone::Teal, false));
  t.themeImage("nav_menu_rewards", 140, 140, normalLook(iconTile(icons::gift(), Tone::Gold, false)));
  t.themePair("promo_button", 140, 140, iconTile(icons::megaphone(), Tone::Gold, false));
  t.themePair("rs_add_button", 140, 140, iconTile(icons::plus(), Tone::Green, false));
  t.themePair("rs_transaction_button", 80, 80, iconTile(icons::receipt(), Tone::Teal, false));

  // The board's third switch: 148 x 148 with its label under the centre.
  t.themePair("reset_button", 148, 148, iconTile(icons::reset(), Tone::Teal, true, 0.5f));

  // The 240 x 240 boxes, labelled 60 below their centre by the screens.
  auto box = [&](const std::string& key, Sdf icon, Tone tone) { t.themePair(key, 240, 240, iconTile(icon, tone, true, 0.52f)); };
  // At 240 the icon is about 112 across and centred at 96, so it ends near 152, clear of the label
  // at 180.
  box("nav_menu_big_home", icons::home(), Tone::Teal);
  box("nav_the_helper", icons::question(), Tone::Blue);
  box("menu_choose_profile_button", icons::person(), Tone::Blue);
  box("menu_leaderboards_button", icons::podium(), Tone::Teal);
  // The navigation pane's "Main Menu" box: a picture of its own (the podium is the rankings').
  auto paneBox = [&](const std::string& stem, Sdf icon, Tone tone) {
    // The same look as `box`, but added through image, so no theme keys arise. The stem is a whole
    // path without its ending, where `box` takes just a key.
    PressPainter paint = iconTile(icon, tone, true, 0.52f);
    t.image(stem + ".png", 240, 240, [paint](Canvas& c) { paint(c, false); });
    t.image(stem + "_over.png", 240, 240, [paint](Canvas& c) { paint(c, true); });
  };
  paneBox("assets/themes/material/nav_menu_big_menu", icons::menuBars(), Tone::Teal);
  box("menu_quickplay_button", icons::play(), Tone::Teal);
  box("menu_play_with_friends", icons::share(), Tone::Blue);
  box("menu_reward_store_button", icons::gift(), Tone::Gold);
  box("large_find_button", icons::magnifier(), Tone::Teal);
  box("multi_widget_button", icons::people(), Tone::Blue);
  box("solo_widget_button", icons::person(), Tone::Teal);
  box("multi_dmatch_button", icons::swords(), Tone::Red);
  // The number of pips is what tells this box from the next one, along with the tone.
  box("multi_bthree_button", icons::pips(3), Tone::Teal);
  box("multi_bfive_button", icons::pips(5), Tone::Blue);
  box("multi_buyin_button", icons::coins(), Tone::Gold);
  box("replay_button", icons::replay(), Tone::Teal);

  // Plates for the screens' own labels.
  t.themePair("med_widget_button", 225, 78, labelPlate(Tone::Teal, 24.f));
  // No radius is given, so the default of -1 makes this a pill, unlike the plate above with its
  // corners of 24.
  t.themePair("rs_details_button", 150, 50, labelPlate(Tone::Blue));
  t.themePair("rs_purchase_button", 200, 60, labelPlate(Tone::Green));
  t.themeImage("fb_login", 300, 80, normalLook(iconPill(icons::share(), Tone::Blue)));

  // Zyn caps.
  t.themePair("get_zyncaps_button", 250, 70, zyncapPill(icons::plus()));
  // The same pill as the one above, so the two differ just in the icon at the right.
  t.themePair("use_zyncaps_button", 250, 70, zyncapPill(icons::cart()));
  for (const char* key : {"use_roll_button", "use_speed_button", "use_power_button", "use_shuffle_button"})
    t.themePair(key, 160, 70, goButton());
  // The Get Zyn Caps offers, their label drawn by the screen under the icon.
  const std::string offers = "assets/themes/material/getzyncaps/";
  // Both tuples must come out as the same type for the list to compile: a text, an icon and a
  // tone.
  for (auto [name, icon, tone] : {std::tuple{"video_offer", icons::play(), Tone::Blue},
                                  std::tuple{"wall_offer", icons::gift(), Tone::Green}}) {
    // The shorter side sets the icon's size: 258 x 0.5 x 0.9 is about 116. The painter is made
    // once and copied into both rows, so the closures hold nothing from the loop.
    PressPainter paint = iconTile(icon, tone, true, 0.5f);
    t.image(offers + name + ".png", 300, 258, [paint](Canvas& c) { paint(c, false); });
    t.image(offers + name + "_over.png", 300, 258, [paint](Canvas& c) { paint(c, true); });
  }
}

}  // namespace assetgen
