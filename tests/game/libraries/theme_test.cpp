/*
 * Checks the table that gives screens the path of each picture, first as plain data and then
 * through the module that serves it. The data tests call lintrel::skyscrapersTheme() directly and
 * need no app, though one of them needs a finished asset build because it looks for the files
 * under LINTREL_BUILD_DIR. The ThemeModule tests make an app for each test and call fill() or
 * use() before they look keys up, since the module starts out empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/core/app.hpp"
#include "game/libraries/theme.hpp"

namespace {

namespace fs = std::filesystem;

// The keys screens read whose paths are the game's own choice.
const char* const kChosenKeys =
    "back_small_button back_small_button_over down_button down_button_over drag_gesture fan_sheet "
    "fb_blank fb_login game_modal_no_border get_zyncaps_button get_zyncaps_button_over header_add_button "
    "header_add_button_over header_leaderboards_small header_leaderboards_small_over header_small_empty "
    "header_small_empty_over header_top_10 header_top_10_over helper_pointer helper_pointer_border "
    "helper_switch helper_switch_over holepunch intro_drop_border intro_east_arrow intro_four_dots "
    "intro_ne_arrow intro_north_arrow intro_nw_arrow intro_se_arrow intro_south_arrow intro_sw_arrow "
    "intro_three_diag intro_two_dots intro_west_arrow large_find_button large_find_button_over "
    "med_widget_button med_widget_button_over menu_back_med_button menu_back_med_button_over "
    "menu_cancel_button menu_cancel_button_over menu_choose_profile_button "
    "menu_choose_profile_button_over menu_leaderboards_button menu_leaderboards_button_over "
    "menu_play_with_friends menu_play_with_friends_over menu_quickplay_button menu_quickplay_button_over "
    "menu_reward_store_button menu_reward_store_button_over mini_cancel mini_cancel_over "
    "mini_cancel_green mini_cancel_green_over mini_checked multi_bfive_button multi_bfive_button_over "
    "multi_bthree_button multi_bthree_button_over multi_buyin_button multi_buyin_button_over "
    "multi_dmatch_button multi_dmatch_button_over multi_widget_button multi_widget_button_over "
    "nav_menu_big_home nav_menu_big_home_over nav_menu_rewards nav_menu_settings nav_menu_settings_over "
    "nav_the_helper nav_the_helper_over next_button next_button_over perk_check perk_check_over zyncap "
    "prev_button prev_button_over promo_button promo_button_over replay_button replay_button_over "
    "reset_button reset_button_over reward_points roll_button roll_button_over rs_add_button "
    "rs_add_button_over rs_balance_selected rs_details_button rs_details_button_over rs_purchase_button "
    "rs_purchase_button_over rs_transaction_button rs_transaction_button_over scissors_east_sheet "
    "scissors_north_sheet scissors_south_sheet scissors_west_sheet slot_window solo_widget_button "
    "solo_widget_button_over speedup_sheet swap_target swap_target_highlight up_button up_button_over "
    "use_2xexp_small use_morph use_morph_small use_zyncaps_button use_zyncaps_button_over "
    "use_power_button use_power_button_over use_powerup_small use_powerups use_roll_button "
    "use_roll_button_over use_shuffle_button use_shuffle_button_over use_slots use_speed_button "
    "use_speed_button_over use_speedup use_speedup_small video_play_button ";

// Splits at runs of white space, so the space that ends kChosenKeys gives no empty word. The
// literals of that list are joined without a separator: a row that lost its last space would fuse
// two keys into one, and the count of 132 would no longer hold.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST(SkyscrapersTheme, HoldsEveryKeyTheScreensRead) {
  const auto& table = lintrel::skyscrapersTheme();
  auto chosen = words(kChosenKeys);
  // Stops the test when the list itself is broken, before its words are used as keys.
  ASSERT_EQ(chosen.size(), 132u);
  for (auto& key : chosen) EXPECT_TRUE(table.count(key)) << key;
  // The 151 are the 132 chosen keys, the 5 rows with fixed places and the 7 older buttons with
  // their pressed forms (14), all tested in this file. A key added to the table therefore has to
  // be entered here as well.
  EXPECT_EQ(table.size(), 151u);
}

TEST(SkyscrapersTheme, KeepsThePicturesThatHaveFixedPlaces) {
  struct Row {
    const char* key;
    const char* path;
  };
  const Row rows[] = {
      {"game_modal", "assets/themes/material/game_modal.png"},
      {"help_switch", "assets/themes/skyscrapers/help_switch.png"},
      {"help_background", "assets/themes/skyscrapers/help_background.png"},
      {"menu_button", "assets/themes/material/menu_button.png"},
      {"menu_button_over", "assets/themes/material/menu_button_over.png"},
  };
  const auto& table = lintrel::skyscrapersTheme();
  // at() throws for a key the table lacks, so a missing row fails the test instead of comparing an
  // empty path.
  for (auto& row : rows) EXPECT_EQ(table.at(row.key), row.path) << row.key;
  // The older buttons sit at the top of assets/ under their own key.
  for (const char* key : {"back_button", "drop_button", "music_disabled_button", "music_enabled_button", "pause_button",
                          "sound_disabled_button", "sound_enabled_button"}) {
    // Both forms follow one pattern: back_button must be at assets/back_button.png and
    // back_button_over at assets/back_button_over.png.
    for (std::string name : {std::string(key), std::string(key) + "_over"})
      EXPECT_EQ(table.at(name), "assets/" + name + ".png") << name;
  }
}

TEST(SkyscrapersTheme, PressedPicturesHaveTheirNormalOnesAndAllArePngs) {
  const auto& table = lintrel::skyscrapersTheme();
  const std::string over = "_over";
  for (auto& [key, path] : table) {
    // The rule runs one way only: a pressed picture needs its normal one, while a normal picture
    // such as zyncap may have no pressed form.
    if (key.ends_with(over)) {
      // Cuts the five characters of the ending: menu_button_over has 16, and the first 11 leave
      // menu_button.
      EXPECT_TRUE(table.count(key.substr(0, key.size() - over.size()))) << key;
    }
    EXPECT_TRUE(path.starts_with("assets/") && path.ends_with(".png")) << key << " -> " << path;
  }
}

// The asset build draws every picture; a path without a file is a picture no screen could show.
TEST(SkyscrapersTheme, EveryPicturePathExistsAfterABuild) {
  // Collected first, so that a run without built pictures gives one failure listing them all and
  // not one failure per picture.
  std::vector<std::string> missing;
  for (auto& [key, path] : lintrel::skyscrapersTheme())
    if (!fs::is_regular_file(fs::path(LINTREL_BUILD_DIR) / path)) missing.push_back(key + " -> " + path);
  std::string list;
  for (auto& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << missing.size() << " pictures missing:" << list;
}

// The documents folder has a fixed name and is shared by the tests of this fixture, so none of
// them may rely on what is in it. Sound and log echo are off because no test here looks at them.
struct ThemeModule : ::testing::Test {
  std::unique_ptr<eng::App> app;
  void SetUp() override {
    eng::AppConfig config;
    config.documentsDir = (fs::temp_directory_path() / "lintrel-theme-test").string();
    config.audio = false;
    config.echoLog = false;
    app = std::make_unique<eng::App>(config);
  }
  lintrel::Theme& theme() { return app->module<lintrel::Theme>(); }
};

TEST_F(ThemeModule, StartUpPutsTheMaterialLookInForce) {
  EXPECT_TRUE(theme().entries().empty()) << "nothing before start-up fills it";
  theme().fill("material");
  // Compares whole tables, so an entry that fill() dropped, added or changed would show.
  EXPECT_EQ(theme().entries(), lintrel::skyscrapersTheme());
  EXPECT_EQ(theme()["menu_button"], "assets/themes/material/menu_button.png");
}

// A build theme of another name is no error and gets no substitute: the table just stays empty.
TEST_F(ThemeModule, OnlyTheMaterialBuildThemeFillsIt) {
  theme().fill("arcade");
  EXPECT_TRUE(theme().entries().empty());
}

TEST_F(ThemeModule, AnotherTableCanTakeOver) {
  theme().fill("material");
  // Called after fill(), so both tables hold the key and the later one must win.
  theme().use({{"menu_button", "assets/themes/other/menu_button.png"}});
  EXPECT_EQ(theme()["menu_button"], "assets/themes/other/menu_button.png");
}

TEST_F(ThemeModule, AnUnknownKeyGivesNoPathAndOneError) {
  theme().fill("material");
  // Asked twice on purpose: the second miss must give the same empty path without logging again.
  EXPECT_EQ(theme()["no_such_picture"], "");
  EXPECT_EQ(theme()["no_such_picture"], "");
  int errors = 0;
  // The comparison adds 0 or 1 per log line, so a line that names the key twice still counts once.
  for (auto& line : app->log().lines()) errors += line.find("no_such_picture") != std::string::npos;
  EXPECT_EQ(errors, 1);
  // A lookup that stored an empty entry for the unknown key, as operator[] of a standard map does,
  // would fail here.
  EXPECT_FALSE(theme().has("no_such_picture"));
}

}  // namespace
