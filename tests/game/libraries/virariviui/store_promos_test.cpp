/*
 * Draws promo tiles onto a menu screen and checks their choice, layout, fade and taps.
 * getStorePromo picks a promo at random, adds its tile as the view's last child and returns the
 * promo, so the tests find the tile at the back of the child list. A test that needs one
 * particular promo keeps drawing until it comes up. Taps are judged by the log, the recorded
 * analytics events and the values left in sceneHandoffs.
 */
#include "game/libraries/virariviui/store_promos.hpp"

#include "tests/game/libraries/virariviui/shell_test_support.hpp"

namespace {

using Kind = shelltest::HostScene::Kind;

class StorePromosTest : public ::testing::Test {
 protected:
  explicit StorePromosTest(const lintrel::Edition& edition = lintrel::basic::edition()) : device(edition) {
    device.addScene("menu", Kind::Drawer, "Main Menu");
    device.show("menu");
    device.clearLog();
  }
  lintrel::StorePromos& promos() { return device.app().module<lintrel::StorePromos>(); }
  eng::Group& view() { return device.scene("menu").view(); }
  // Draws the screen's pair of tiles and lets them fade in.
  std::pair<const lintrel::StorePromo*, const lintrel::StorePromo*> drawPair() {
    auto& first = promos().getStorePromo(view(), 25, 1150);
    auto& second = promos().getStorePromo(view(), 425, 1150, &first);
    device.wait(1000);
    return {&first, &second};
  }
  const lintrel::StorePromo& drawUntil(const std::string& title) { return drawUntilAt(title, 25); }
  // Removes each tile that does not match, so on return the wanted one is the view's last child
  // and has finished fading in. The returned reference is to the drawn promo, not to its tile.
  const lintrel::StorePromo& drawUntilAt(const std::string& title, float x) {
    for (int i = 0; i < 200; ++i) {
      auto& promo = promos().getStorePromo(view(), x, 1150);
      if (promo.title == title) {
        device.wait(1000);
        return promo;
      }
      view().children().back()->removeSelf();
    }
    // ADD_FAILURE does not stop the test, so a reference must still be returned; the front promo
    // merely fills that need.
    ADD_FAILURE() << "never drew " << title;
    return promos().storePromos().front();
  }

  shelltest::ShellDevice device;
};

TEST_F(StorePromosTest, TwoTilesDrawnForOneScreenNeverShareACaption) {
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    auto& first = promos().getStorePromo(view(), 25, 1150);
    // Passing the first promo tells the second draw what to avoid. Captions are compared, so two
    // promos with the same wording would count as a clash even under different titles.
    auto& second = promos().getStorePromo(view(), 425, 1150, &first);
    EXPECT_NE(first.caption, second.caption);
    seen.insert(first.title);
  }
  EXPECT_EQ(seen.size(), promos().storePromos().size());  // every tile comes up
}

// The right-hand tile of the menu ends inside the screen and inside the intro dialog's frame (18
// to 782), whichever promo it draws, "Level Faster" too.
TEST_F(StorePromosTest, EveryTileStaysWithinItsColumnOnTheRight) {
  // Goes through the list and draws each promo by title, so the result does not depend on which
  // ones chance brings up.
  for (const auto& promo : promos().storePromos()) {
    SCOPED_TRACE(promo.title);
    drawUntilAt(promo.title, 402);
    eng::Group& tile = static_cast<eng::Group&>(*view().children().back());
    for (auto& part : tile.children()) {
      if (part->kind() != eng::ObjectKind::Text) continue;
      auto& text = static_cast<eng::Text&>(*part);
      // A single-line text reaches as far as its measured letters, which may be less than its box.
      float inkRight = text.contentBounds().xMin +
                       device.app().display().measurer().measureLine(text.face(), text.fontSize(), text.text()).x;
      // Measuring a wrapped caption as one string would give far too large a width, so its right
      // edge is taken from the 230 wide wrap box.
      if (text.lines().size() > 1) inkRight = text.contentBounds().xMin + 230;
      // The limit is 402 + 145 + 230 = 777, with half a unit of slack for rounding, which stays
      // short of the frame's edge at 782.
      EXPECT_LE(inkRight, 402 + 145 + 230 + 0.5f) << text.text();
      EXPECT_LT(inkRight, 782) << text.text();
    }
    // Takes the tile away so that the next round's tile does not pile up on it.
    view().children().back()->removeSelf();
  }
}

TEST_F(StorePromosTest, ATileFadesInAfterOneOfItsDelays) {
  promos().getStorePromo(view(), 25, 1150);
  auto tile = view().children().back();
  // The tile starts fully transparent, and 1000 ms must cover both its delay and the fade.
  EXPECT_FLOAT_EQ(tile->alpha, 0);
  device.wait(1000);
  EXPECT_FLOAT_EQ(tile->alpha, 1);
}

TEST_F(StorePromosTest, ATileIsLaidOutFromItsPicturesCorner) {
  auto& promo = drawUntil("Level Faster");
  auto& tile = static_cast<eng::Group&>(*view().children().back());
  // The picture is the tile's first child, and the position passed in is its top left corner. The
  // texts follow from it: the title starts at 25 + 145 = 170 and the caption's top is at 1150 + 50
  // = 1200.
  auto picture = tile.children()[0]->contentBounds();
  EXPECT_FLOAT_EQ(picture.xMin, 25);
  EXPECT_FLOAT_EQ(picture.yMin, 1150);
  EXPECT_FLOAT_EQ(picture.width(), 120);
  auto* title = shelltest::findText(tile, promo.title);
  ASSERT_NE(title, nullptr);
  EXPECT_FLOAT_EQ(title->contentBounds().xMin, 170);
  auto* caption = shelltest::findText(tile, "One week double experience boost.");
  ASSERT_NE(caption, nullptr);
  EXPECT_FLOAT_EQ(caption->contentBounds().yMin, 1200);
  EXPECT_LE(caption->contentBounds().width(), 230);
  // This caption is too long for one line of 230, so it shows that the text really wraps.
  EXPECT_GT(caption->lines().size(), 1u);
}

TEST_F(StorePromosTest, OneTapOnATileActsOnceAndSetsTheStoreDeepLink) {
  auto& promo = drawUntil("More Power");
  EXPECT_EQ(promo.returnDest, "menu");
  auto& tile = static_cast<eng::Group&>(*view().children().back());
  device.clearLog();
  device.tapCentre(*tile.children()[0]);
  // Picture, title and caption all react to touches, so a single tap must not be handled by more
  // than one of them.
  EXPECT_EQ(device.clicks(), 1);
  EXPECT_EQ(device.countLog("### navigate to \"virarivi.rewardstore.rewardstorehome\" (fade, 100 ms)"), 1);
  EXPECT_EQ(device.analyticsEvents(), std::vector<std::string>{"Zyn Caps Deal"});
  // The tap leaves three values for the store: which item to show, which category, and the screen
  // to return to, which equals the promo's returnDest.
  auto& handoffs = device.lib().sceneHandoffs;
  EXPECT_EQ(handoffs.showDetailsFromQuickPlay, std::optional<std::string>("buyZynCaps"));
  EXPECT_EQ(handoffs.showCategoryFromQuickPlay, std::optional<std::string>("boosts"));
  EXPECT_EQ(handoffs.returnToQuickPlay, std::optional<std::string>("menu"));
}

TEST_F(StorePromosTest, ATouchOnTheCaptionOrTitleRunsTheSameActionAsThePicture) {
  auto& promo = drawUntil("Level Faster");
  auto& tile = static_cast<eng::Group&>(*view().children().back());
  // The fixture registers only the menu scene, so the menu is still there to take the second tap.
  device.tapCentre(*shelltest::findText(tile, promo.caption));
  device.tapCentre(*shelltest::findText(tile, promo.title));
  EXPECT_EQ(device.analyticsEvents(), (std::vector<std::string>{"2X Boost Deal", "2X Boost Deal"}));
  EXPECT_EQ(device.countLog("### navigate to \"virarivi.rewardstore.rewardstorehome\""), 2);
  EXPECT_EQ(device.lib().sceneHandoffs.showDetailsFromQuickPlay, std::optional<std::string>("buyTwoXBoost"));
}

TEST_F(StorePromosTest, AFingerThatLeavesTheTileBeforeLiftingDoesNotAct) {
  drawUntil("Kestrane");
  auto& tile = static_cast<eng::Group&>(*view().children().back());
  auto b = tile.children()[0]->contentBounds();
  // Presses at the picture's centre, x 85, and lifts at 600, 600, well outside the tile.
  device.driver().drag(b.centerX(), b.centerY(), 600, 600);
  EXPECT_EQ(device.clicks(), 0);
  EXPECT_TRUE(device.analyticsEvents().empty());
}

class ProStorePromosTest : public StorePromosTest {
 protected:
  ProStorePromosTest() : StorePromosTest(lintrel::premium::edition()) {}
};

TEST_F(ProStorePromosTest, TheProTilesLeadToTheirScreens) {
  // An empty event list means that a tap on that tile must record no analytics event at all.
  struct Case {
    const char* title;
    const char* key;
    std::vector<std::string> events;
  } cases[] = {
      {"More Power", "virarivi.usezyncaps", {}},
      {"Play More", "modes", {}},
      {"Rewards", "virarivi.slots", {}},
      {"Kestrane", "ourgames", {"Kestrane Deal"}},
  };
  ASSERT_EQ(promos().storePromos().size(), std::size(cases));
  for (const Case& c : cases) {
    // Events gather in this document from one case to the next, and clearing the log is not relied
    // on to empty it.
    std::filesystem::remove(device.documentPath("analytics-events.jsonl"));
    drawUntil(c.title);
    // Tiles of earlier cases stay in the view at the same place; the newest is the last child and
    // lies on top, so it takes the tap.
    auto& tile = static_cast<eng::Group&>(*view().children().back());
    device.clearLog();
    device.tapCentre(*tile.children()[0]);
    EXPECT_EQ(device.countLog(std::string("### navigate to \"") + c.key + "\" (fade, 100 ms)"), 1) << c.title;
    EXPECT_EQ(device.analyticsEvents(), c.events) << c.title;
  }
}

}  // namespace
