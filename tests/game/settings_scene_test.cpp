/*
 * Checks the theme chooser from three sides: which button is marked, what prefs.json holds and
 * which theme table is in force. A test stores the preferences and loads them, opens the screen
 * from the menu, presses rows and compares. The three need not agree, since at start-up the Sky
 * Scrapers table is in force whatever theme is stored. A choice rebuilds the screen, so buttons
 * and scene are fetched anew at each use.
 */
#include "game/settings.hpp"

#include <filesystem>

#include "engine/widget/button.hpp"
#include "game/libraries/prefs/prefs.hpp"
#include "game/libraries/theme.hpp"
#include "tests/game/old_screens_device.hpp"

namespace {

using lintrel::themeRows;

struct SettingsSceneTest : ::testing::Test {
  SettingsSceneTest() {
    lintrel::registerSettingsScene(device.app());
    for (const char* key : {"help", "leaderboards", "play"}) device.addScene(key, oldscreens::Kind::Plain);
  }
  lintrel::Prefs& prefs() { return device.app().module<lintrel::Prefs>(); }
  lintrel::Theme& theme() { return device.app().module<lintrel::Theme>(); }
  lintrel::SettingsScene& screen() { return device.screen<lintrel::SettingsScene>("settings"); }
  eng::Button& button(std::size_t row) { return *screen().themeButton(row); }
  // The rows whose button is marked: disabled, on the pressed picture.
  std::vector<std::size_t> marked() {
    std::vector<std::size_t> rows;
    for (std::size_t r = 0; r < themeRows.size(); ++r)
      if (!button(r).isEnabled()) rows.push_back(r);
    return rows;
  }
  // Writes the file and then loads it, so the preferences in memory match it. A test may delete
  // the file afterwards and still have the stored theme in memory.
  void storePrefs(const nlohmann::json& doc) {
    std::ofstream(device.documentPath("prefs.json")) << doc.dump();
    prefs().loadAtStartup();
  }
  // The wait gives a choice time to reopen the screen before the next check looks it up.
  void press(std::size_t row) {
    device.tapCentre(button(row));
    device.wait(400);
  }
  oldscreens::OldScreensDevice device;
};

TEST_F(SettingsSceneTest, ShowsTheTitleTheLineAndFourButtonsInOrder) {
  storePrefs({{"theme", "crimson"}});
  device.openFromMenu("settings");
  auto& view = screen().view();
  EXPECT_NE(shelltest::findText(view, "Settings"), nullptr);
  EXPECT_NE(shelltest::findText(view, "Choose your favorite visual theme. This will not affect gameplay, just change "
                                      "the way the game looks."),
            nullptr);
  for (std::size_t r = 0; r < themeRows.size(); ++r) {
    EXPECT_EQ(button(r).label(), themeRows[r].label);
    if (r > 0) {
      // A smaller y is higher up, so the buttons must run down the screen in the order of the
      // rows.
      EXPECT_LT(button(r - 1).y, button(r).y);
    }
  }
  device.shoot("settings");
  press(3);
  device.shoot("settings_coldspace");
  press(0);
  device.shoot("settings_arcade");
}

TEST_F(SettingsSceneTest, PrefsWithoutAThemeMarkArcadeAndStoreIt) {
  // A theme that is no text is a damaged field: it reads as the default.
  for (const nlohmann::json& prefs : {nlohmann::json{{"sound", true}}, nlohmann::json{{"sound", true}, {"theme", 42}}}) {
    SCOPED_TRACE(prefs.dump());
    storePrefs(prefs);
    // Drops the screen built in the previous round; otherwise the second case could be judged on
    // buttons made for the first.
    device.app().scenes().purgeScene("settings");
    device.openFromMenu("settings");
    EXPECT_EQ(marked(), std::vector<std::size_t>{0});
    EXPECT_EQ(device.onDisk("prefs.json")["theme"], "arcade");
    // Storing the default theme must keep the other fields of the file.
    EXPECT_EQ(device.onDisk("prefs.json")["sound"], true);
  }
}

TEST_F(SettingsSceneTest, AStoredChoiceIsMarkedAndNothingIsWritten) {
  struct Case {
    nlohmann::json theme;
    std::vector<std::size_t> marked;
  };
  // The last two cases mark nothing: a text that names no row is left as it is, and the match
  // respects case, so "Crimson" is not "crimson". Only a missing or non-text theme falls back to
  // arcade.
  for (const Case& c : std::vector<Case>{{"crimson", {1}}, {"skyscrapers", {2}}, {"coldspace", {3}},
                                         {"material", {}}, {"Crimson", {}}}) {
    SCOPED_TRACE(c.theme.dump());
    storePrefs({{"theme", c.theme}});
    // With the file gone after loading, any write by the screen would bring it back, which the
    // last check of the round would catch.
    std::filesystem::remove(device.documentPath("prefs.json"));
    device.app().scenes().purgeScene("settings");
    device.openFromMenu("settings");
    EXPECT_EQ(marked(), c.marked);
    // Start-up always puts the Sky Scrapers look in force, whatever is stored.
    EXPECT_EQ(theme().entries(), lintrel::skyscrapersTheme());
    EXPECT_FALSE(std::filesystem::exists(device.documentPath("prefs.json")));
  }
}

TEST_F(SettingsSceneTest, AChoiceIsStoredPutsItsTableInForceAndReopensTheChooser) {
  struct Case {
    std::size_t row;
    const char* stored;
  };
  storePrefs({{"theme", "arcade"}});
  device.openFromMenu("settings");
  // The order starts away from arcade, the stored theme, and never repeats a row, so each press
  // lands on an enabled button.
  for (const Case& c : {Case{3, "coldspace"}, Case{2, "skyscrapers"}, Case{1, "crimson"}, Case{0, "arcade"}}) {
    SCOPED_TRACE(c.stored);
    lintrel::SettingsScene* before = &screen();
    press(c.row);
    EXPECT_EQ(device.onDisk("prefs.json")["theme"], c.stored);
    EXPECT_EQ(theme().entries(), themeRows[c.row].table());
    EXPECT_EQ(device.current(), "settings");
    EXPECT_NE(&screen(), before);  // built afresh from the new table
    EXPECT_EQ(marked(), std::vector<std::size_t>{c.row});
    // The first button wears the pressed picture only while arcade is chosen. Looking the path up
    // in the theme now in force also shows that the new screen drew from the new table.
    EXPECT_EQ(button(0).options().defaultFile, theme()[c.row == 0 ? "menu_button_over" : "menu_button"]);
  }
}

TEST_F(SettingsSceneTest, TheMarkedThemeCannotBeChosenAgain) {
  storePrefs({{"theme", "crimson"}});
  device.openFromMenu("settings");
  lintrel::SettingsScene* before = &screen();
  std::filesystem::remove(device.documentPath("prefs.json"));
  press(1);
  // The same scene, no new file and the start-up table together show that the press had no effect
  // at all.
  EXPECT_EQ(&screen(), before);
  EXPECT_FALSE(std::filesystem::exists(device.documentPath("prefs.json")));
  EXPECT_EQ(theme().entries(), lintrel::skyscrapersTheme());
}

TEST_F(SettingsSceneTest, AChoicePurgesTheListedScreens) {
  storePrefs({{"theme", "arcade"}});
  // Loads the screens first, since a purge can only be seen on screens that were there.
  for (const char* key : {"help", "leaderboards", "play", "kredits"}) device.show(key);
  device.openFromMenu("settings");
  device.addScene("ourgames", oldscreens::Kind::Plain);
  device.show("ourgames");  // not in the list: kept
  device.nav().navigate("settings");
  device.wait(400);
  press(1);
  for (const char* key : {"help", "leaderboards", "play", "kredits", "menu"}) EXPECT_FALSE(device.loaded(key)) << key;
  EXPECT_TRUE(device.loaded("ourgames"));
}

TEST_F(SettingsSceneTest, BackLeadsWhereThePlayerCameFromEvenAfterAChoiceAndPurgesTheHighScores) {
  storePrefs({{"theme", "arcade"}});
  // The second round makes a choice, which reopens the settings screen. That must not count as a
  // step in the history, or Back would lead to settings and not to help.
  for (bool choose : {false, true}) {
    SCOPED_TRACE(choose);
    device.show("scores");
    device.show("help");
    device.nav().navigate("settings");
    device.wait(400);
    if (choose) press(3);
    // Clears the earlier click of the theme button, so the count below is for Back alone.
    device.clearLog();
    device.tapCentre(*screen().backButton());
    device.wait(400);
    EXPECT_EQ(device.current(), "help");
    EXPECT_EQ(device.clicks(), 1);
    EXPECT_FALSE(device.loaded("scores"));
  }
}

TEST_F(SettingsSceneTest, AFailedWriteStillChangesTheLookForTheRun) {
  storePrefs({{"theme", "arcade"}});
  device.openFromMenu("settings");
  // A folder where the file should be: the write fails.
  std::filesystem::remove(device.documentPath("prefs.json"));
  // The look and the mark must follow the choice in memory and not wait for the write to succeed.
  std::filesystem::create_directory(device.documentPath("prefs.json"));
  press(1);
  EXPECT_EQ(theme().entries(), lintrel::crimsonTheme());
  EXPECT_EQ(marked(), std::vector<std::size_t>{1});
}

TEST(ThemeTables, EveryLookHoldsEveryKeyAndItsOwnPicturesExist) {
  for (const auto& row : themeRows) {
    SCOPED_TRACE(row.label);
    const auto& table = row.table();
    // The Sky Scrapers table serves as the reference for the keys: a look that lacks one of them
    // would leave some screen without its value.
    for (const auto& [key, path] : lintrel::skyscrapersTheme()) EXPECT_TRUE(table.count(key)) << key;
    for (const char* key : lintrel::ownThemePictures)
      EXPECT_TRUE(std::filesystem::exists(std::string(LINTREL_BUILD_DIR) + "/" + table.at(key))) << table.at(key);
  }
}

}  // namespace
