// Pictures of the high-score screen and the share dialog as the player sees them. The shots go to
// $LINTREL_SHOT_DIR when it is set (to look at them), else to the test's own folder.
#include <cstdlib>
#include <filesystem>

#include "engine/display/display.hpp"
#include "game/libraries/virariviui/share_score.hpp"
#include "game/scores.hpp"
#include "tests/game/network_device.hpp"

namespace {

// Edges count as inside, so a box that exactly touches the outer one still passes.
bool inside(const eng::Bounds& inner, const eng::Bounds& outer) {
  return inner.xMin >= outer.xMin && inner.xMax <= outer.xMax && inner.yMin >= outer.yMin && inner.yMax <= outer.yMax;
}

class NetworkLooksTest : public ::testing::Test {
 protected:
  // Registers the real high-score scene before a test shows "scores"; the device by itself does
  // not bring it.
  NetworkLooksTest() { lintrel::registerScoresScene(device.app()); }
  void shoot(const std::string& name) {
    device.shoot(name);
    // A shot that was never written fails the test here, even though nobody looks at the picture.
    EXPECT_TRUE(std::filesystem::exists(device.shotDir() + "/" + name + ".png"));
  }
  // The cast is unchecked and the pointer is followed at once, so "scores" must be loaded before
  // this is called.
  lintrel::ScoresScene& scores() { return static_cast<lintrel::ScoresScene&>(*device.app().scenes().loaded("scores")); }

  // Every row on its panel, every tab label on its tab.
  void expectTidyScreen() {
    // The panel's area is written out in numbers and not read from the scene, so it has to be
    // changed together with the layout.
    eng::Bounds rowsArea{296, 126, 784, 982};
    // With no rows the loop checks nothing and passes. The cast to Text is for the failure
    // message, which is built only when the check fails.
    for (auto& row : scores().rowsGroup()->children())
      EXPECT_TRUE(inside(row->contentBounds(), rowsArea)) << static_cast<eng::Text&>(*row).text();
    for (std::size_t t = 0; t < lintrel::scoresTabs.size(); ++t) {
      eng::Button* tab = scores().tabButton(t);
      EXPECT_TRUE(inside(tab->labelText()->contentBounds(), tab->contentBounds())) << tab->label();
    }
  }

  // A board's summary showing its final score, with the share dialog opened over it.
  void shareOverABoard(const std::string& key, const std::string& title, const std::string& shown,
                       const std::string& modeKey) {
    // The host scene stands in for a real board: it gives the dialog a view and a title, and the
    // score text is added to it by hand.
    device.addScene(key, shelltest::HostScene::Kind::Drawer, title);
    device.show(key);
    auto& view = device.app().scenes().current()->view();
    auto score = device.app().display().newText(&view, shown, 400, 400, eng::FontFace::Display, 90);
    device.app().module<lintrel::ScoreSharing>().shareScore(modeKey, *score, view);
    device.wait(50);
  }

  nettest::NetworkDevice device;
};

TEST_F(NetworkLooksTest, TheHighScoreScreenWithFullListsAndAnEmptyTab) {
  nlohmann::json doc = nlohmann::json::object();
  const char* dates[] = {"Mar 11, 2015", "Mar 10, 2015", "Feb 28, 2015", "Feb 14, 2015", "Jan 31, 2015"};
  for (const auto& tab : lintrel::scoresTabs) {
    nlohmann::json list = nlohmann::json::array();
    // Points fall from row to row: i = 0 gives 1234567, i = 1 gives 617283 + 37 = 617320, and i =
    // 9 gives 123456 + 333 = 123789. The five dates are used twice.
    for (int i = 0; i < 10; ++i)
      list.push_back({{"points", 1234567 / (i + 1) + i * 37}, {"date", dates[i % 5]}});
    doc[tab.scoreKey] = list;
  }
  // Has to follow the loop, which has just given every tab ten scores, this one included.
  doc["scoresflux"] = nlohmann::json::array();
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before the scene is shown.
  std::ofstream(device.documentPath("scores.json")) << doc.dump();
  device.show("scores");
  expectTidyScreen();
  shoot("scores_career");

  device.tapCentre(*scores().tabButton(12));
  device.wait(100);
  expectTidyScreen();
  shoot("scores_rowlumns");

  // Index 8 has to be the tab that reads "scoresflux", the one list left empty above.
  device.tapCentre(*scores().tabButton(8));
  device.wait(100);
  EXPECT_TRUE(scores().rowTexts().empty());
  shoot("scores_empty_flux");

  device.driver().tapText("World Leaders");
  device.settle();
  EXPECT_TRUE(device.net().showingLeaderboards());
  shoot("scores_world_leaders");
}

TEST_F(NetworkLooksTest, TheShareDialogOverASummary) {
  shareOverABoard("play", "Classic", "12,345", "classic");
  for (const char* words : {"Where would you like to share your score?", "Leaderboards", "Cancel"}) {
    auto shown = testing_support::shownText(device.driver(), words);
    ASSERT_TRUE(shown) << words;
    EXPECT_FALSE(shown->covered) << words;
  }
  // y grows downwards: the lower edge of "Leaderboards" must lie above the upper edge of "Cancel".
  // Following both pointers is fine because the loop has already asserted that each text is found.
  EXPECT_LT(testing_support::shownText(device.driver(), "Leaderboards")->bounds.yMax,
            testing_support::shownText(device.driver(), "Cancel")->bounds.yMin);
  // The dialog hides the summary under it.
  auto score = testing_support::shownText(device.driver(), "12,345");
  // The score may be missing from the shown texts or be reported as covered; only a score in plain
  // view fails.
  EXPECT_TRUE(!score || score->covered);
  shoot("share_dialog");
  device.driver().tapText("Leaderboards");
  device.settle();
  shoot("share_published");
}

TEST_F(NetworkLooksTest, TheShareDialogOfAModeWithoutALeaderboard) {
  shareOverABoard("playunlocked", "Unlocked", "2,500", "unlocked");
  shoot("share_no_leaderboard");
}

}  // namespace
