// The two Challenge Mode pages: their tiles open freshly built boards with a 200 ms cross-fade,
// page 1 is built afresh behind a board, the page buttons, info boxes and will-enter steps.
#include "game/libraries/virariviui/side_drawer.hpp"
#include "tests/game/board/modes/modes_test_support.hpp"

namespace {

using modestest::buttonOf;
using modestest::buttonsOf;

// Each test gets its own fixture and so its own device: loaded scenes, the click count and the log
// start afresh and never carry over from one test to the next.
class ModePagesTest : public ::testing::Test {
 protected:
  // Looks up the current scene on every call. After a change of screen it means the new page, so a
  // button found before the change has to be looked up again.
  eng::Scene& page() { return *device.scenes().current(); }
  void press(eng::DisplayObject* o) { device.press(o); }
  // The tile is released; the change it asks for is left to `watchChange`.
  void pressTile(const lintrel::ChallengeMode& m) { device.touch(buttonOf(page(), std::string("tile ") + m.sceneKey)); }
  // Hands out a weak pointer so that the test itself never keeps a view alive. Once the scene is
  // purged and its view freed, lock() gives null, and a key that is not loaded gives an empty
  // pointer from the start.
  std::weak_ptr<eng::Group> viewOf(const std::string& key) {
    auto* s = device.scenes().loaded(key);
    return s ? std::weak_ptr<eng::Group>(s->viewPtr()) : std::weak_ptr<eng::Group>();
  }
  std::string pageKey(int page) { return page == 1 ? "modes" : "modes2"; }

  modestest::ModesDevice device;
};

TEST_F(ModePagesTest, EveryTileCrossFadesInTwoHundredMillisecondsToAFreshlyBuiltBoard) {
  for (const auto& mode : lintrel::challengeModes()) {
    SCOPED_TRACE(mode.label);
    // Twice in a row: the second visit must not find the first visit's board.
    std::weak_ptr<eng::Group> earlier;
    for (int visit = 0; visit < 2; ++visit) {
      device.show(pageKey(mode.page));
      // The count runs on through the whole loop, so each visit is measured against its own
      // starting value.
      int clicks = device.clicks();
      pressTile(mode);
      modestest::ChangeSeen seen = device.watchChange(mode.sceneKey);
      ASSERT_TRUE(seen.arrived);
      EXPECT_EQ(device.clicks(), clicks + 1);
      // The fade may take from 200 ms up to, but not including, 234 ms.
      EXPECT_GE(seen.durationMs, 200);
      EXPECT_LT(seen.durationMs, 234);
      // A cross-fade: half way through, both screens show at half strength and neither is scaled.
      const auto& mid = seen.near(100);
      // At 100 of 200 ms both alphas are due at 0.5. The tolerance lets 0.3 to 0.7 pass, so the
      // nearest sample need not fall exactly on the middle.
      EXPECT_NEAR(mid.inAlpha, 0.5f, 0.2f);
      EXPECT_NEAR(mid.outAlpha, 0.5f, 0.2f);
      EXPECT_FLOAT_EQ(mid.inScale, 1.f);
      auto board = viewOf(mode.sceneKey);
      // The first visit has nothing to compare with, as `earlier` is still empty. On the second, a
      // freed board locks to null, so even a new view at the same address counts as different, and
      // a missing new board would fail as null against null.
      if (visit == 1) {
        EXPECT_NE(board.lock(), earlier.lock());
      }
      earlier = board;
    }
  }
}

TEST_F(ModePagesTest, OpeningABoardPurgesPageOneButKeepsPageTwo) {
  device.show("modes");
  auto page1 = viewOf("modes");
  // The watch below waits for "play", so the entry at index 3 has to be the one with that scene
  // key. The same bond ties index 10 to "playblocks" further down.
  pressTile(lintrel::challengeModes()[3]);
  device.watchChange("play");
  EXPECT_FALSE(device.scenes().isLoaded("modes"));
  device.show("modes");
  // Unequal only if a new view exists: had the page not been rebuilt, both sides would be the same
  // view.
  EXPECT_NE(viewOf("modes").lock(), page1.lock());

  device.show("modes2");
  auto page2 = viewOf("modes2");
  pressTile(lintrel::challengeModes()[10]);
  device.watchChange("playblocks");
  // The same view object as before shows that page 2 was kept and not merely rebuilt to look
  // alike.
  EXPECT_EQ(viewOf("modes2").lock(), page2.lock());
}

TEST_F(ModePagesTest, EnteringAPagePurgesTheBoardsOfItsOwnTilesOnly) {
  // Boards left loaded behind another screen. The game's own boards purge themselves as they are
  // left, so plain stand-ins take their keys here.
  for (const char* board : {"play", "playflux", "playblocks"}) {
    device.scenes().registerScene(board, [](eng::App& a) { return std::make_unique<modestest::StandIn>(a); });
    device.show(board);
  }
  // Moves off the last board first, so that none of the three is the current screen when the pages
  // are entered.
  device.show("elsewhere");
  device.show("modes");
  EXPECT_FALSE(device.scenes().isLoaded("play"));
  EXPECT_FALSE(device.scenes().isLoaded("playflux"));
  // "playblocks" is opened from page 2, so it outlives the entry to page 1 and goes only when page
  // 2 is entered below.
  EXPECT_TRUE(device.scenes().isLoaded("playblocks"));
  device.show("modes2");
  EXPECT_FALSE(device.scenes().isLoaded("playblocks"));
}

TEST_F(ModePagesTest, LeavingPageOneForPageTwoOrElsewhereKeepsItBuilt) {
  device.show("modes");
  auto page1 = viewOf("modes");
  device.touch(buttonOf(page(), "next_button"));
  auto seen = device.watchChange("modes2");
  ASSERT_TRUE(seen.arrived);
  EXPECT_GE(seen.durationMs, 100);  // the shell's standard fade
  EXPECT_LT(seen.durationMs, 134);
  press(buttonOf(page(), "prev_button"));
  ASSERT_TRUE(device.watchChange("modes").arrived);
  device.show("elsewhere");
  device.show("modes");
  // The page has now been left twice, once for page 2 and once for "elsewhere", and still shows
  // the view it was first built with.
  EXPECT_EQ(viewOf("modes").lock(), page1.lock());
}

TEST_F(ModePagesTest, TheOuterPageButtonsAreDimmedAndDoNothing) {
  // Each tuple holds the page, the button that leads nowhere from it and the one that works, so
  // the two pages are checked as mirror images.
  for (auto [key, dead, live] : {std::tuple{"modes", "prev_button", "next_button"},
                                 std::tuple{"modes2", "next_button", "prev_button"}}) {
    device.show(key);
    eng::Button* d = buttonOf(page(), dead);
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->alpha, 0.4f);
    EXPECT_FALSE(d->isEnabled());
    EXPECT_FLOAT_EQ(buttonOf(page(), live)->alpha, 1.f);
    int clicks = device.clicks();
    press(d);
    // Longer than either fade measured in these tests (100 and 200 ms), so a change of screen set
    // off by the press would have ended by now and show in currentKey().
    device.wait(300);
    EXPECT_EQ(device.scenes().currentKey(), key);
    EXPECT_EQ(device.clicks(), clicks);
  }
}

TEST_F(ModePagesTest, ShowsTheFurnitureAndTheTilesOfItsPage) {
  for (int p : {1, 2}) {
    device.show(pageKey(p));
    auto& d = device.driver();
    EXPECT_TRUE(d.hasText("Challenge Modes"));
    EXPECT_TRUE(d.hasText(p == 1 ? "1 to 9 of 14" : "10 to 14"));
    EXPECT_TRUE(d.hasText("* Difficult"));
    EXPECT_TRUE(d.hasText("Be sure to check out the latest Challenge Modes, Rowlumns, Turbo-6, and Turbo-14.\n\n"
                          "If you get a great score, remember to share it at the end of your game!"));
    EXPECT_EQ(buttonsOf(page(), "tile ").size(), lintrel::modesOnPage(p).size());
    for (const auto* m : lintrel::modesOnPage(p)) EXPECT_TRUE(d.hasText(m->label)) << m->label;
    EXPECT_NE(buttonOf(page(), "drawer button"), nullptr);
    // Both sides are booleans: the anchor must be found on page 1 and must be missing on page 2.
    EXPECT_EQ(modestest::findNamed(page().view(), "rate callout anchor") != nullptr, p == 1);
  }
}

TEST_F(ModePagesTest, TilesStandInThreeColumnsWithTheirInfoButtonOnTheUpperRightCorner) {
  device.show("modes");
  auto tiles = buttonsOf(page(), "tile ");
  ASSERT_EQ(tiles.size(), 9u);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const auto& m = *lintrel::modesOnPage(1)[i];
    // The position checks below go by index, so the tiles must first be shown to stand in the
    // order of the mode list.
    EXPECT_EQ(tiles[i]->id(), std::string("tile ") + m.sceneKey);
    // i % 3 is the tile at the head of the column and i / 3 * 3, in whole numbers, the first of
    // the row. Tile 5 must share its x with tile 2 and its y with tile 3.
    EXPECT_FLOAT_EQ(tiles[i]->x, tiles[i % 3]->x);
    EXPECT_FLOAT_EQ(tiles[i]->y, tiles[i / 3 * 3]->y);
    auto tile = tiles[i]->contentBounds();
    auto info = buttonOf(page(), std::string("info ") + m.sceneKey)->contentBounds();
    // y grows downwards, so this point is just inside the info button's lower left corner, and it
    // must lie on the tile. The next two checks hold the button's right and top edges to the
    // tile's upper right corner, with 20 units of play.
    EXPECT_TRUE(tile.contains(info.xMin + 1, info.yMax - 1)) << m.label;
    EXPECT_GT(info.xMax, tile.xMax - 20);
    EXPECT_LT(info.yMin, tile.yMin + 20);
  }
  // The equalities above would also hold if all tiles lay on one spot. These two show that columns
  // run to the right and rows downwards.
  EXPECT_LT(tiles[0]->x, tiles[1]->x);
  EXPECT_LT(tiles[0]->y, tiles[3]->y);
}

TEST_F(ModePagesTest, APressedTileShowsItsLabelInBlack) {
  device.show("modes");
  eng::Button* tile = buttonOf(page(), "tile play");
  auto b = tile->contentBounds();
  // Only the start of a touch is sent, so the tile stays held while its label is read. Cancelling
  // it afterwards, in place of a release, ends the press without opening the board.
  device.app().touch().began(b.centerX(), b.centerY());
  device.app().step();
  EXPECT_TRUE(tile->pressed());
  EXPECT_EQ(tile->labelText()->color.r, 0);
  device.app().touch().cancelled();
  device.app().step();
  EXPECT_EQ(tile->labelText()->color.r, 255);
}

TEST_F(ModePagesTest, AnInfoButtonOpensOneBoxWithWhatItCarriesAndCloseRemovesIt) {
  device.show("modes");
  press(buttonOf(page(), "info playspeedrun"));
  auto& d = device.driver();
  EXPECT_TRUE(d.hasText("Speed Run"));
  // Index 4 has to be the "playspeedrun" entry, whose info button was just pressed.
  EXPECT_TRUE(d.hasText(lintrel::challengeModes()[4].infoText));
  auto* box = modestest::findNamed(page().view(), "info box");
  ASSERT_NE(box, nullptr);
  // The box keeps the page still: another info button or a tile under it does nothing.
  press(buttonOf(page(), "info playmorph"));
  press(buttonOf(page(), "tile play"));
  device.wait(300);
  EXPECT_EQ(device.scenes().currentKey(), "modes");
  EXPECT_FALSE(d.hasText("Morph Mode"));
  ASSERT_TRUE(d.tapText("Close"));
  EXPECT_EQ(modestest::findNamed(page().view(), "info box"), nullptr);
  // With the first box closed the same button does open its box. This also shows that "Morph Mode"
  // is a text of the box and not of the tile, so its absence above meant something.
  press(buttonOf(page(), "info playmorph"));
  EXPECT_TRUE(d.hasText("Morph Mode"));
  EXPECT_FALSE(d.hasText(lintrel::challengeModes()[4].infoText));
}

TEST_F(ModePagesTest, AKeptPageStillHasOneInfoButtonPerTileAndOpensOneBoxPerRelease) {
  device.show("modes");
  // If entering a kept page added its buttons again, the counts would grow with each round; they
  // must stay at 5 and 9.
  for (int round = 0; round < 3; ++round) {
    device.show("modes2");
    EXPECT_EQ(buttonsOf(page(), "info ").size(), 5u);
    device.show("modes");
    EXPECT_EQ(buttonsOf(page(), "info ").size(), 9u);
  }
  press(buttonOf(page(), "info play"));
  int boxes = 0;
  // The comparison adds 1 for each direct child with that name, so two boxes from one release
  // would be counted as 2.
  for (auto& child : page().view().children()) boxes += child->name == "info box";
  EXPECT_EQ(boxes, 1);
}

TEST_F(ModePagesTest, EveryWillEnterLogsTheMenuBuildsTheDrawerAndDropsTheStoreHome) {
  auto& drawer = device.app().module<lintrel::SideDrawer>();
  for (const char* key : {"modes", "modes2"}) {
    // The store home has to be loaded before the page is entered, or its absence afterwards would
    // prove nothing.
    device.show("virarivi.rewardstore.rewardstorehome");
    int logged = device.countEvents("Quick Play Menu");
    device.show(key);
    EXPECT_EQ(device.countEvents("Quick Play Menu"), logged + 1);
    EXPECT_FALSE(device.scenes().isLoaded("virarivi.rewardstore.rewardstorehome"));
    ASSERT_NE(drawer.drawerGroup(), nullptr) << key;
    press(buttonOf(page(), "drawer button"));
    device.wait(600);
    EXPECT_TRUE(drawer.isDrawerOpen());
    device.show("elsewhere");
    // Leaving takes the drawer away, so the one found in the next round must have been built by
    // that page's own entry.
    EXPECT_EQ(drawer.drawerGroup(), nullptr) << key;
  }
}

TEST(ModePagesWithoutABoard, TheTileShowsAndItsPressLogsWhyNothingOpens) {
  // The second argument names the scene keys that get no board on this device; here that is the
  // Flux tile's.
  modestest::ModesDevice device(lintrel::basic::edition(), {"playflux"});
  device.show("modes");
  eng::Scene* page = device.scenes().current();
  std::weak_ptr<eng::Group> built = page->viewPtr();
  auto* tile = buttonOf(*page, "tile playflux");
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(tile->visible);
  int clicks = device.clicks();
  auto b = tile->contentBounds();
  device.driver().tap(b.centerX(), b.centerY());
  device.wait(300);
  EXPECT_EQ(device.scenes().currentKey(), "modes");
  EXPECT_EQ(device.countLog("Challenge Mode \"Flux\" has no board in this build: no scene \"playflux\""), 1);
  EXPECT_EQ(device.clicks(), clicks);
  // The page was not marked to go: it is still the same page after a trip to page 2.
  device.show("modes2");
  device.show("modes");
  // Pressing a tile that has a board marks page 1 to be purged. Finding the first view again shows
  // that this press did not.
  EXPECT_EQ(device.scenes().current()->viewPtr(), built.lock());
}

}  // namespace
