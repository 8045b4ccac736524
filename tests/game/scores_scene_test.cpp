/*
 * Runs the scores screen on a simulated device and compares what the player would see with what
 * scores.json holds. A test writes the file first, then opens the scene, taps tabs and reads back
 * the row texts, the marked tab or the device's records of calls and events. The fixture supplies
 * the document, the taps and the expected row format. The scene is looked up again through
 * screen(), because it is discarded when the player leaves and a reference kept from an earlier
 * visit would dangle.
 */
#include "game/scores.hpp"

#include "engine/services/ad_network.hpp"
#include "game/libraries/scores/scores.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "tests/game/network_device.hpp"

namespace {

using lintrel::ScoresScene;
using lintrel::scoresTabs;

nlohmann::json entry(long long points, const std::string& date) { return {{"points", points}, {"date", date}}; }

struct ScoresSceneTest : ::testing::Test {
  // The edition is a parameter so that a derived fixture can run on another build; the default
  // lets the test framework construct this one without arguments. The plain menu gives the Back
  // button somewhere to lead.
  explicit ScoresSceneTest(const lintrel::Edition& edition = lintrel::basic::edition()) : device(edition) {
    lintrel::registerScoresScene(device.app());
    device.addScene("menu", shelltest::HostScene::Kind::Plain);
  }
  // Each tab's list holds two entries of its own, out of order; Career holds ten.
  nlohmann::json fullDocument() {
    nlohmann::json doc = nlohmann::json::object();
    // The points carry the tab's index, so a list shown under the wrong tab fails: tab 4 gets 104
    // and 5004. The lower score goes in first, so rows left in file order fail too.
    for (std::size_t i = 0; i < scoresTabs.size(); ++i)
      doc[scoresTabs[i].scoreKey] = {entry(100 + long(i), "Mar 02, 2015"), entry(5000 + long(i), "Mar 09, 2015")};
    doc["scoresunlocked"] = {entry(777, "Mar 01, 2015")};
    nlohmann::json career = nlohmann::json::array();
    // These replace the two entries the loop gave the first tab. They are shuffled and lie on both
    // sides of the comma limits: 999 stays plain, 1000 becomes 1,000 and 1234567 becomes
    // 1,234,567.
    for (long long p : {950, 1234567, 1000000, 20, 4000, 12345, 999, 1000, 66666, 300})
      career.push_back(entry(p, "Mar 11, 2015"));
    doc["scoresvirarivi"] = career;
    return doc;
  }
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // any scene can read it.
  void putScores(const nlohmann::json& doc) { std::ofstream(device.documentPath("scores.json")) << doc.dump(); }
  ScoresScene& open() {
    device.show("scores");
    return screen();
  }
  // Needs the scene to be loaded: the lookup result is dereferenced and cast without a check, so
  // call it only between open() and leaving the screen.
  ScoresScene& screen() { return static_cast<ScoresScene&>(*device.app().scenes().loaded("scores")); }
  void pressTab(std::size_t tab) {
    device.tapCentre(*screen().tabButton(tab));
    device.wait(50);
  }
  // The rows a list gives: best first, "n. " + points with commas + ": " + date.
  static std::vector<std::string> rowsOf(const std::vector<std::pair<std::string, std::string>>& pointsAndDates) {
    std::vector<std::string> rows;
    // Numbers the pairs in the order given and does not sort them, so the caller must list them
    // best first, with the commas already in the points.
    for (std::size_t n = 0; n < pointsAndDates.size(); ++n)
      rows.push_back(std::to_string(n + 1) + ". " + pointsAndDates[n].first + ": " + pointsAndDates[n].second);
    return rows;
  }
  // The marked tab is the disabled one, which is also why it takes no press.
  bool selected(std::size_t tab) { return !screen().tabButton(tab)->isEnabled(); }
  int selectedCount() {
    int n = 0;
    // Each true counts as 1. Together with selected(tab), a count of 1 proves that the previously
    // marked tab was released.
    for (std::size_t t = 0; t < scoresTabs.size(); ++t) n += selected(t);
    return n;
  }

  nettest::NetworkDevice device;
};

TEST_F(ScoresSceneTest, OpensOnTheCareerListBestFirstWithItsTabMarked) {
  putScores(fullDocument());
  ScoresScene& s = open();
  EXPECT_TRUE(device.driver().hasText("High Scores"));
  EXPECT_EQ(s.rowTexts(), rowsOf({{"1,234,567", "Mar 11, 2015"},
                                  {"1,000,000", "Mar 11, 2015"},
                                  {"66,666", "Mar 11, 2015"},
                                  {"12,345", "Mar 11, 2015"},
                                  {"4,000", "Mar 11, 2015"},
                                  {"1,000", "Mar 11, 2015"},
                                  {"999", "Mar 11, 2015"},
                                  {"950", "Mar 11, 2015"},
                                  {"300", "Mar 11, 2015"},
                                  {"20", "Mar 11, 2015"}}));
  EXPECT_TRUE(selected(0));
  EXPECT_EQ(selectedCount(), 1);
  EXPECT_EQ(screen().tabButton(0)->options().defaultFile, "assets/themes/material/menu_button_over.png");

  // The pointer stands for the button's identity: a press that rebuilt the tab would normally
  // leave another object here, even if the rows came out the same.
  eng::Button* marked = screen().tabButton(0);
  std::vector<std::string> before = s.rowTexts();
  pressTab(0);  // the marked tab takes no press
  EXPECT_EQ(screen().tabButton(0), marked);
  EXPECT_EQ(screen().rowTexts(), before);
}

TEST_F(ScoresSceneTest, EveryTabShowsItsOwnListAndStaysUsableAfterAnyChoice) {
  putScores(fullDocument());
  open();
  // Down the column and back up, Rowlumns, Turbo-14 and Blocks among them.
  std::vector<std::size_t> order;
  // Starts at 1 because the first tab holds the ten career entries and not the two-entry pattern
  // checked below.
  for (std::size_t t = 1; t < scoresTabs.size(); ++t) order.push_back(t);
  // The test compares before it decrements, so the body sees the last index down to 1 and the
  // unsigned counter never wraps. The last tab therefore comes up twice in a row, which covers a
  // repeated press as well.
  for (std::size_t t = scoresTabs.size(); t-- > 1;) order.push_back(t);
  for (std::size_t tab : order) {
    SCOPED_TRACE(scoresTabs[tab].label);
    pressTab(tab);
    EXPECT_TRUE(selected(tab));
    EXPECT_EQ(selectedCount(), 1);
    // For tab 4 this expects "1. 5,004: Mar 09, 2015" and "2. 104: Mar 02, 2015". The second score
    // stays below 1000, so it needs no commas.
    EXPECT_EQ(screen().rowTexts(), rowsOf({{lintrel::addCommas(5000 + (long long)tab), "Mar 09, 2015"},
                                           {std::to_string(100 + tab), "Mar 02, 2015"}}));
    EXPECT_EQ(screen().tabButton(tab)->label(), scoresTabs[tab].label);
  }
}

TEST_F(ScoresSceneTest, PressingTheSelectedTabDoesNothing) {
  putScores(fullDocument());
  open();
  pressTab(13);
  // Taken after the first press, since that press may itself replace the button; only the second
  // one must leave it alone.
  eng::Button* marked = screen().tabButton(13);
  device.clearLog();
  pressTab(13);
  EXPECT_EQ(screen().tabButton(13), marked) << "not drawn again";
  EXPECT_TRUE(selected(13));
}

TEST_F(ScoresSceneTest, TheTurboTabsShowTheirOwnLists) {
  nlohmann::json doc = fullDocument();
  // Spelled as arrays: a braced single json is a copy of it with clang, a one-element list with gcc.
  doc["scoresturbo6"] = nlohmann::json::array({entry(66, "Jun 06, 2014")});
  doc["scoresturbo14"] = nlohmann::json::array({entry(1414, "Jan 14, 2014")});
  putScores(doc);
  open();
  pressTab(13);
  EXPECT_EQ(screen().rowTexts(), rowsOf({{"66", "Jun 06, 2014"}}));
  pressTab(14);
  EXPECT_EQ(screen().rowTexts(), rowsOf({{"1,414", "Jan 14, 2014"}}));
}

TEST_F(ScoresSceneTest, AnEmptyListShowsNoRowsAndItsTabIsStillMarked) {
  nlohmann::json doc = fullDocument();
  // Two ways to have no scores: tab 8 finds an empty array, tab 11 finds no key at all. Both must
  // give an empty list and not an error.
  doc["scoresflux"] = nlohmann::json::array();
  doc.erase("scoresblocks");  // as the reset leaves it until the next start
  putScores(doc);
  open();
  pressTab(8);
  EXPECT_TRUE(screen().rowTexts().empty());
  EXPECT_TRUE(selected(8));
  pressTab(11);
  EXPECT_TRUE(screen().rowTexts().empty());
  EXPECT_TRUE(selected(11));
}

TEST_F(ScoresSceneTest, EqualPointsBothGetARowAndDamagedEntriesAreLeftOut) {
  nlohmann::json doc = fullDocument();
  // Six items give three rows. The text item, the entry without points and the one whose points
  // are text are dropped. A date that is a number only blanks the date, so 40 keeps its row. The
  // two 500s stay in file order.
  doc["scoresvirarivi"] = {entry(500, "Mar 01, 2015"), "junk", {{"date", "Mar 03, 2015"}}, {{"points", "x"}},
                           {{"points", 40}, {"date", 7}}, entry(500, "Mar 02, 2015")};
  putScores(doc);
  ScoresScene& s = open();
  EXPECT_EQ(s.rowTexts(), (std::vector<std::string>{"1. 500: Mar 01, 2015", "2. 500: Mar 02, 2015", "3. 40: "}));
}

TEST_F(ScoresSceneTest, AFreshInstallShowsTheOneDefaultEntry) {
  // No score file is written here, so the repair has to run before the screen opens to supply the
  // entry. The expected date comes from the device's own clock, so the test holds on any day.
  device.app().module<lintrel::Scores>().repairAtStartup();
  ScoresScene& s = open();
  EXPECT_EQ(s.rowTexts(), std::vector<std::string>{"1. 1,000: " + device.app().device().formatNow("%b %d, %Y")});
}

TEST_F(ScoresSceneTest, AVisitOnlyReadsTheFileAndTheNextVisitShowsANewScore) {
  putScores(fullDocument());
  open();
  pressTab(4);
  // Compares the whole document, so a rewrite that added, dropped or reordered scores would show.
  EXPECT_EQ(device.onDisk("scores.json"), fullDocument()) << "nothing written";
  ASSERT_TRUE(device.driver().tapText("Back")) << device.driver().error();
  device.wait(500);
  EXPECT_EQ(device.app().scenes().currentKey(), "menu");
  EXPECT_FALSE(device.app().scenes().isLoaded("scores")) << "discarded after the visit";

  // Saved while the screen is not loaded, so the new top score can only appear if the next visit
  // reads the lists again.
  device.app().module<lintrel::Scores>().saveBoardList(
      "scoresvirarivi", {{.points = 2000000, .date = "Mar 12, 2015"}, {.points = 950, .date = "Mar 11, 2015"}});
  ScoresScene& again = open();
  EXPECT_EQ(again.rowTexts().at(0), "1. 2,000,000: Mar 12, 2015");
  EXPECT_TRUE(selected(0)) << "the chosen tab does not survive the visit";
  EXPECT_EQ(selectedCount(), 1);
}

TEST_F(ScoresSceneTest, TheResetWritesEmptyListsAndLeavesBlocksOut) {
  putScores(fullDocument());
  ScoresScene& s = open();
  pressTab(4);
  s.resetScores();
  nlohmann::json expected = nlohmann::json::object();
  // The comparison covers the whole file: a listed key that is missing fails, and so does an extra
  // one such as scoresblocks.
  for (const char* key : {"scoresvirarivi", "scores", "scoresexpert", "scorespgrav", "scoressuperg", "scorescrazyg",
                          "scoresspeedrun", "scoresendless", "scorescolorless", "scoresunlocked", "scoresflux",
                          "scoresmorph", "scorespatterns", "scoresrowlumns", "scoresturbo6", "scoresturbo14"})
    expected[key] = nlohmann::json::array();
  EXPECT_EQ(device.onDisk("scores.json"), expected);
  EXPECT_TRUE(s.rowTexts().empty());
  pressTab(11);
  EXPECT_TRUE(s.rowTexts().empty()) << "the Blocks list is absent until the next start";
}

TEST_F(ScoresSceneTest, LogsScoresAndCarriesTheDrawerAndNoBanner) {
  putScores(fullDocument());
  open();
  EXPECT_EQ(device.analyticsEvents(), std::vector<std::string>{"Scores"});
  // Stops the test here if there is no drawer, since the steps below depend on it.
  ASSERT_NE(device.drawer().drawerGroup(), nullptr);
  auto* drawerButton = shelltest::findButton(screen().view(), "drawer button");
  ASSERT_NE(drawerButton, nullptr);
  device.tapCentre(*drawerButton);
  device.wait(600);
  EXPECT_TRUE(device.drawer().isDrawerOpen());
  EXPECT_EQ(device.app().services().adNetwork().banner().shows, 0);
}

TEST_F(ScoresSceneTest, WorldLeadersSignsInOncePerPressAndOpensTheNetworksView) {
  putScores(fullDocument());
  open();
  ASSERT_TRUE(device.driver().tapText("World Leaders"));
  device.settle();
  EXPECT_TRUE(device.net().showingLeaderboards());
  EXPECT_EQ(device.net().calls().init, 1);
  EXPECT_EQ(device.net().calls().circleInit, 0) << "no GameCircle on a build for the other stores";
  // Closed so that the next check can only be met by a view the second press opened.
  device.net().closeLeaderboards();

  device.driver().tapText("World Leaders");
  device.settle();
  EXPECT_TRUE(device.net().showingLeaderboards());
  EXPECT_EQ(device.net().calls().showLeaderboards, 2);
  EXPECT_EQ(device.net().calls().init, 1) << "the player is known now";
  auto events = device.analyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Showing Leaderboards"), 2);
}

TEST_F(ScoresSceneTest, ARefusedSignInOpensNothingAndSaysNothing) {
  putScores(fullDocument());
  // Set before the press, because the refusal has to be in force when the sign-in is tried.
  // Clearing it later shows that a refusal is not remembered: the next press tries again and
  // succeeds.
  device.net().behaviour.refuseLogin = true;
  open();
  device.driver().tapText("World Leaders");
  device.settle();
  EXPECT_FALSE(device.net().showingLeaderboards());
  EXPECT_EQ(device.alertCount(), 0u);
  device.net().behaviour.refuseLogin = false;
  device.driver().tapText("World Leaders");
  device.settle();
  EXPECT_TRUE(device.net().showingLeaderboards());
}

// The edition goes through the base constructor because the device is built there, before this
// class's own body runs.
struct AmazonScoresSceneTest : ScoresSceneTest {
  AmazonScoresSceneTest() : ScoresSceneTest(nettest::amazonBuild()) {}
};

TEST_F(AmazonScoresSceneTest, WorldLeadersOpensTheGameCircleOverlayWithoutTheOtherLogin) {
  putScores(fullDocument());
  open();
  device.driver().tapText("World Leaders");
  device.settle();
  EXPECT_TRUE(device.net().showingLeaderboards());
  // The counts are the reverse of the other build's: one GameCircle start and no start of the
  // other network.
  EXPECT_EQ(device.net().calls().circleInit, 1);
  EXPECT_EQ(device.net().calls().init, 0);
  EXPECT_FALSE(device.gc().currentPlayer());
}

}  // namespace
