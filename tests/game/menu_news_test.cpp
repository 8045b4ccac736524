// The news callout of the menu and the news page it leads to.
#include <functional>

#include "tests/game/menu_device.hpp"

namespace {

using menutest::MenuDevice;
using nlohmann::json;

// Builds a stored news item. The id is taken as JSON because tests use both numbers and strings,
// such as 7 and "n1". Without an action the three link keys are left out altogether, not stored
// empty.
json pendingItem(json id, const std::string& action = "", const std::string& target = "") {
  json item = {{"newsCurrentId", id}, {"newsCurrentTitle", "Big News"}, {"newsCurrentText", "Something happened."}};
  // The commas make the three assignments one statement, so the condition governs them all without
  // braces.
  if (!action.empty())
    item["newsCurrentAction"] = action, item["newsCurrentTarget"] = target, item["newsCurrentLinkText"] = "Find out";
  return item;
}

// The timing tests follow one path: a pending item is put in the stored globals, the menu is
// entered, and the clock is stepped until the item leaves the globals and then until the callout
// opens. The device is a member, so each test starts with a fresh one.
struct MenuNewsTest : ::testing::Test {
  MenuDevice device;

  // Enters the menu and returns the clock at its will-enter.
  std::int64_t enterMenu() {
    // The scene is asked for here but changes within the step below, so the clock read between
    // them is the moment of entering.
    device.app().scenes().gotoScene("menu");
    std::int64_t at = device.app().clock().nowMs();  // scene changes land before the clock moves
    device.app().step();
    EXPECT_EQ(device.current(), "menu");
    return at;
  }
  // Steps frame by frame until the condition holds; the clock when it first held.
  std::int64_t stepUntil(const std::function<bool()>& condition, std::int64_t giveUpMs = 5000) {
    // Returns -1 when the time runs out, which makes the exact differences checked by the callers
    // fail. The limit is counted on the app's clock, not in real time.
    auto& app = device.app();
    std::int64_t end = app.clock().nowMs() + giveUpMs;
    while (app.clock().nowMs() < end) {
      std::int64_t before = app.clock().nowMs();
      app.step();
      // Overlays open at the start of a frame, timers fire after its clock has moved.
      if (condition()) return device.calloutShows() ? before : app.clock().nowMs();
    }
    return -1;
  }
  // Taking the item removes its keys from the stored globals, so the id's presence tells whether
  // it still waits.
  bool pending() { return device.globals().contains("newsCurrentId"); }
  int events(const std::string& name) {
    auto all = device.analyticsEvents();
    return static_cast<int>(std::count(all.begin(), all.end(), name));
  }
  // Null means either that no callout is open or that it lacks the text. A test that expects null
  // must first assert that the callout shows.
  eng::Text* calloutText(const std::string& text) {
    return device.callout() ? shelltest::findText(*device.callout(), text) : nullptr;
  }
};

TEST_F(MenuNewsTest, ThePendingItemIsTakenAfterOneSecondAndShownHalfASecondLater) {
  device.putPending(pendingItem(7));
  std::int64_t entered = enterMenu();
  // The item is taken one second in, before anything is shown, and is already logged and listed as
  // seen by then.
  std::int64_t taken = stepUntil([&] { return !pending(); });
  EXPECT_EQ(taken - entered, 1000);
  EXPECT_EQ(events("News promo 7 seen"), 1);
  EXPECT_FALSE(device.calloutShows());
  EXPECT_EQ(device.globals()["newsSeen"], json::array({7}));

  std::int64_t shown = stepUntil([&] { return device.calloutShows(); });
  EXPECT_EQ(shown - taken, 500);
  EXPECT_NE(calloutText("Big News"), nullptr);
  EXPECT_NE(calloutText("Something happened."), nullptr);
  EXPECT_EQ(events("News promo 7 clicked"), 1) << "the overlay logs it as it opens";
  // The id was stored as the number 7, and the record carries it as text.
  EXPECT_EQ(device.newsRecord().promo, std::optional<std::string>("7"));
  EXPECT_TRUE(device.newsRecord().hideBorder);
  EXPECT_FALSE(device.newsRecord().hasLink());
  // Beside the strip at the top right, under the title line.
  eng::Bounds box = device.callout()->contentBounds();
  EXPECT_GE(box.yMin, 110);
  EXPECT_GT(box.xMax, 700);

  // One item per visit: the next visit has nothing to show.
  device.leaveAndReturn();
  // Longer than the 1500 ms an item needs to appear, so a callout still to come would have shown
  // by now.
  device.wait(2000);
  EXPECT_FALSE(device.calloutShows());
}

TEST_F(MenuNewsTest, NoPendingItemMeansNoCalloutAndNoEvent) {
  enterMenu();
  device.wait(3000);
  EXPECT_FALSE(device.calloutShows());
  // Looks for the words anywhere in the event's name, so a seen or clicked event with any id would
  // be caught.
  for (const std::string& event : device.analyticsEvents()) EXPECT_EQ(event.find("News promo"), std::string::npos);
}

TEST_F(MenuNewsTest, LeavingWithinTheFirstSecondKeepsTheItemForTheNextVisit) {
  device.putPending(pendingItem("n1"));
  enterMenu();
  // 900 ms is short of the 1000 at which the item is taken, so leaving now must stop that timer.
  device.wait(900);
  device.show("scores");
  // Long enough for a timer left running to fire on the wrong screen and take the item.
  device.wait(3000);
  EXPECT_FALSE(device.calloutShows());
  EXPECT_TRUE(pending());
  device.show("menu");
  device.wait(1600);
  EXPECT_TRUE(device.calloutShows());
}

TEST_F(MenuNewsTest, AnItemTakenJustBeforeLeavingIsNotShownAnywhere) {
  device.putPending(pendingItem("n1"));
  enterMenu();
  // 1200 ms falls between the taking at 1000 and the showing at 1500: the item is gone from the
  // store but not yet on the screen.
  device.wait(1200);
  EXPECT_FALSE(pending());
  device.show("scores");
  device.wait(3000);
  EXPECT_FALSE(device.calloutShows());
  device.show("menu");
  device.wait(2000);
  EXPECT_FALSE(device.calloutShows()) << "taken once, whether shown or not";
}

TEST_F(MenuNewsTest, ACalloutStillOpenClosesWithTheMenu) {
  device.putPending(pendingItem(1));
  enterMenu();
  device.wait(1600);
  ASSERT_TRUE(device.calloutShows());
  device.show("scores");
  EXPECT_FALSE(device.calloutShows());
}

// Two visits without playedIntro fetch nothing; after it is stored, one more visit brings the
// count from 0 to 1.
TEST_F(MenuNewsTest, NothingIsFetchedBeforeThePlayerPlayedOrSkippedTheIntro) {
  enterMenu();
  device.leaveAndReturn();
  EXPECT_EQ(device.promos().fetches(), 0);
  device.putGlobals({{"playedIntro", true}});
  device.leaveAndReturn();
  EXPECT_EQ(device.promos().fetches(), 1) << "once played, every visit fetches";
}

TEST_F(MenuNewsTest, ASceneItemLinksToItsScreen) {
  device.putPending(pendingItem(2, "scene", "scores"));
  enterMenu();
  device.wait(1600);
  eng::Text* link = calloutText("Find out");
  ASSERT_NE(link, nullptr);
  device.tapCentre(*link);
  device.wait(300);
  EXPECT_EQ(device.current(), "scores");
}

TEST_F(MenuNewsTest, ABlogItemOpensTheNewsPageOnItsAddress) {
  device.putPending(pendingItem(3, "blog", "https://news.example.com/spring-update"));
  enterMenu();
  device.wait(1600);
  // The address is handed over as the callout is shown, before any tap; the page clears it when it
  // takes it.
  EXPECT_EQ(device.lib().sceneHandoffs.newTipsLink, std::optional<std::string>("https://news.example.com/spring-update"));
  device.tapCentre(*calloutText("Find out"));
  device.wait(300);
  ASSERT_EQ(device.current(), "virarivi.newsandtips");
  // The cast is unchecked and relies on the assertion above that the news page is the current
  // scene.
  auto& page = static_cast<lintrel::NewsAndTipsScene&>(*device.app().scenes().current());
  EXPECT_EQ(page.address(), "https://news.example.com/spring-update");
  EXPECT_FALSE(device.lib().sceneHandoffs.newTipsLink) << "used once";
  EXPECT_TRUE(device.driver().hasText("News and Tips"));
  EXPECT_TRUE(device.driver().hasText("Big News"));
  // The page shows the address without its scheme, while the button opens the full one.
  EXPECT_TRUE(device.driver().hasText("news.example.com/spring-update"));

  device.tapCentre(*page.openButton());
  EXPECT_EQ(device.urls().opened(), std::vector<std::string>{"https://news.example.com/spring-update"});
  EXPECT_EQ(device.current(), "virarivi.newsandtips");
}

// What a stored item holds is checked again as the menu shows it: the document could have been
// written by anyone with access to the device.
TEST_F(MenuNewsTest, AnItemWithoutASafeLinkIsShownWithoutOne) {
  // Each case breaks one rule: an unknown action, a scene that may not be linked to, a web address
  // without https, and a script in place of an address.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"video", "https://news.example.com/"},  // an action that has no link
      {"scene", "playexpert"},
      {"blog", "http://news.example.com/"},
      {"blog", "javascript:alert(1)"},
  };
  // An earlier item with a link must not leave it behind.
  device.putPending(pendingItem(1, "scene", "scores"));
  enterMenu();
  device.wait(1600);
  // Without a link in the first item the loop could not show that an old link is cleared, so this
  // must hold before it starts.
  ASSERT_TRUE(device.newsRecord().hasLink());
  int id = 10;
  for (auto& [action, target] : cases) {
    SCOPED_TRACE(action + " " + target);
    device.show("scores");
    // The item is stored while the menu is away, so the next visit picks it up. The ids run from
    // 10 to 13, apart from each other and from the first item's 1.
    device.putPending(pendingItem(id++, action, target));
    device.show("menu");
    device.wait(1600);
    // The item itself must still be shown; it is the link alone that is dropped.
    ASSERT_TRUE(device.calloutShows());
    EXPECT_FALSE(device.newsRecord().hasLink());
    EXPECT_EQ(calloutText("Find out"), nullptr);
    EXPECT_NE(calloutText("Big News"), nullptr);
  }
  // The two blog cases must not have left their address for the news page to find.
  EXPECT_FALSE(device.lib().sceneHandoffs.newTipsLink);
}

// Action and target are both in order here, so the missing words alone decide that there is no
// link.
TEST_F(MenuNewsTest, AnItemWithoutALinkTextHasNoLink) {
  json item = pendingItem(4, "scene", "scores");
  item.erase("newsCurrentLinkText");
  device.putPending(item);
  enterMenu();
  device.wait(1600);
  ASSERT_TRUE(device.calloutShows());
  EXPECT_FALSE(device.newsRecord().hasLink());
}

// Adds access to the news page to the menu's fixture. The page is looked up among the loaded
// scenes, not as the current one, so it can still be examined after the device has gone back to
// the menu.
struct NewsPageTest : MenuNewsTest {
  lintrel::NewsAndTipsScene& page() {
    return static_cast<lintrel::NewsAndTipsScene&>(*device.app().scenes().loaded("virarivi.newsandtips"));
  }
};

TEST_F(NewsPageTest, WithoutAnAddressHandedOverItOffersTheDefaultNewsPage) {
  device.writeSettings({{"newsPageUrl", "https://news.example.com/"}});
  device.show("virarivi.newsandtips");
  EXPECT_EQ(page().address(), "https://news.example.com/");
  EXPECT_NE(page().openButton(), nullptr);
  EXPECT_EQ(events("News and Tips"), 1);
  // Going through scores and the menu and back re-enters the page without building it again, so
  // the event count stays at 1.
  device.leaveAndReturn();
  device.show("virarivi.newsandtips");
  EXPECT_EQ(events("News and Tips"), 1) << "logged once, as the page is built";
}

TEST_F(NewsPageTest, AnAddressThatIsNotHttpsIsNeverOffered) {
  for (const char* address : {"http://news.example.com/", "javascript:alert(1)", "file:///etc/passwd"}) {
    SCOPED_TRACE(address);
    // Back to the menu first, so that each address is met by a new entry to the page.
    device.show("menu");
    device.lib().sceneHandoffs.newTipsLink = address;
    device.show("virarivi.newsandtips");
    // A refused address leaves nothing behind: the page holds an empty string, has no button and
    // says so in words.
    EXPECT_EQ(page().address(), "");
    EXPECT_EQ(page().openButton(), nullptr);
    EXPECT_TRUE(device.driver().hasText("There is no news page to show right now."));
  }
  EXPECT_TRUE(device.urls().opened().empty());
}

TEST_F(NewsPageTest, TheCloseButtonAndTheBackKeyLeadToTheMenuAndLeaveNothingBehind) {
  device.lib().sceneHandoffs.newTipsLink = "https://news.example.com/a";
  device.show("virarivi.newsandtips");
  device.tapCentre(*page().closeButton());
  device.wait(300);
  EXPECT_EQ(device.current(), "menu");
  EXPECT_FALSE(device.driver().hasText("The page opens in your browser."));

  device.lib().sceneHandoffs.newTipsLink = "https://news.example.com/b";
  device.show("virarivi.newsandtips");
  // Calls the navigation directly, so this way out does not pass through the page's close button.
  device.app().module<lintrel::Navigation>().navigate("menu");  // what the back key does
  device.wait(300);
  EXPECT_EQ(device.current(), "menu");
  EXPECT_FALSE(device.driver().hasText("The page opens in your browser."));
  // The scene is still loaded after it is left, but its button is gone and is built anew on the
  // next entry.
  EXPECT_EQ(page().openButton(), nullptr);
}

}  // namespace
