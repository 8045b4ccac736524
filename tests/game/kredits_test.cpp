// The Credits screen through the headless driver: its lines, its pages and how it is left.
#include <gtest/gtest.h>

#include "tests/game/sidescreens_device.hpp"

namespace {

using sidetest::SideDevice;

std::vector<std::string> lineTexts(lintrel::KreditsScene& s) {
  std::vector<std::string> texts;
  for (auto& line : s.lines()) texts.push_back(line->text());
  return texts;
}

// Counts from 0 like the table, while showPage and currentPage count from 1: the screen's page 1
// is pageTexts(0).
std::vector<std::string> pageTexts(std::size_t page) {
  return {lintrel::kreditPages[page].begin(), lintrel::kreditPages[page].end()};
}

// Walks the pages 1, 2, 3, then presses the disabled Next, then goes back to 2. At either end the
// button that leads nowhere is both disabled and dimmed to 0.4, so state and look are checked
// together.
TEST(Kredits, FirstVisitShowsPageOneAndNextTwiceReachesTheLastPage) {
  SideDevice device;
  device.show("kredits");
  auto& s = device.kredits();
  EXPECT_TRUE(device.driver().hasText("Credits"));
  EXPECT_TRUE(device.driver().hasText("Thanks to the following artists for providing content via various licenses:"));
  EXPECT_EQ(lineTexts(s), pageTexts(0));
  EXPECT_FALSE(s.prevButton()->isEnabled());
  EXPECT_FLOAT_EQ(s.prevButton()->alpha, 0.4f);
  EXPECT_TRUE(s.nextButton()->isEnabled());
  EXPECT_FLOAT_EQ(s.nextButton()->alpha, 1.f);
  // Prev stands to the left of Next, both at the bottom right.
  EXPECT_LT(s.prevButton()->x, s.nextButton()->x);
  EXPECT_GT(s.prevButton()->x, 400.f);
  EXPECT_GT(s.nextButton()->y, 1100.f);

  device.tapButton(*s.nextButton());
  EXPECT_EQ(s.currentPage(), 2);
  EXPECT_EQ(lineTexts(s), pageTexts(1));
  EXPECT_TRUE(s.prevButton()->isEnabled());
  EXPECT_TRUE(s.nextButton()->isEnabled());

  device.tapButton(*s.nextButton());
  EXPECT_EQ(s.currentPage(), 3);
  EXPECT_EQ(lineTexts(s), pageTexts(2));
  EXPECT_FALSE(s.nextButton()->isEnabled());
  EXPECT_FLOAT_EQ(s.nextButton()->alpha, 0.4f);
  EXPECT_TRUE(s.prevButton()->isEnabled());
  // A disabled Next stays on the last page; the old page's lines are gone.
  device.tapButton(*s.nextButton());
  EXPECT_EQ(s.currentPage(), 3);
  // Looks for the first line of page 1 on the whole screen, so lines left behind by an earlier
  // page would be noticed even if lines() no longer listed them.
  EXPECT_FALSE(device.driver().hasText(lintrel::kreditPages[0][0]));

  device.tapButton(*s.prevButton());
  EXPECT_EQ(s.currentPage(), 2);
}

TEST(Kredits, LeavingFromTheLastPageAndComingBackShowsPageOneOfTheSameScreen) {
  SideDevice device;
  device.show("kredits");
  // The address is kept to compare with the screen found on the second visit. Equal addresses mean
  // that the same object was shown again.
  auto* first = &device.kredits();
  // Left on the last page on purpose: a kept screen would still stand there unless each showing
  // put it back to page 1.
  first->showPage(3);
  device.leaveToMenu();
  EXPECT_EQ(device.app().scenes().current()->key(), "menu");
  EXPECT_EQ(device.drawer().drawerGroup(), nullptr);

  device.show("kredits");
  EXPECT_EQ(&device.kredits(), first);  // kept in memory, not built again
  EXPECT_EQ(first->currentPage(), 1);
  EXPECT_EQ(lineTexts(*first), pageTexts(0));
  EXPECT_FALSE(first->prevButton()->isEnabled());
  EXPECT_TRUE(first->nextButton()->isEnabled());
  auto events = device.analyticsEvents();
  // Two events from one object: the event belongs to the visit, not to the building of the screen.
  EXPECT_EQ(std::count(events.begin(), events.end(), "Credits Screen"), 2);
}

TEST(Kredits, TheDrawerOpensFromItsButtonAndLeadsAwayWithoutABackButton) {
  SideDevice device;
  device.show("kredits");
  EXPECT_NE(device.drawer().drawerGroup(), nullptr);
  EXPECT_EQ(shelltest::findButton(device.kredits().view(), "back"), nullptr);
  device.driver().tap(66, 61);  // the drawer button
  device.wait(600);
  EXPECT_TRUE(device.drawer().isDrawerOpen());
  device.leaveToMenu();
  // The drawer belongs to the screens that show it. Once the menu is reached no drawer group may
  // remain.
  EXPECT_EQ(device.drawer().drawerGroup(), nullptr);
}

TEST(Kredits, LinesStackWithTheGapUnderEachLinesLastRow) {
  SideDevice device;
  device.show("kredits");
  auto& lines = device.kredits().lines();
  ASSERT_EQ(lines.size(), lintrel::S_kreditLinesPerPage);
  // If each line fitted on one row, the gaps would not tell a line's full height from that of its
  // first row. At least one wrapped line is therefore required.
  bool sawWrappedLine = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto& above = *lines[i - 1];
    // A line at y 200 that is 90 px high puts the next one at 290 plus the gap, whether those 90
    // px hold one row or several.
    EXPECT_FLOAT_EQ(lines[i]->y, above.y + above.height() + lintrel::KreditsScene::S_lineGap) << i;
    sawWrappedLine |= above.lines().size() > 1;
  }
  EXPECT_TRUE(sawWrappedLine) << "a page should hold a line that wraps";
  // The last line of every page ends above the paging buttons.
  for (int page = 1; page <= 3; ++page) {
    // Each page has its own texts and so its own height. The last line's bottom is compared with
    // the top of Next on all three.
    device.kredits().showPage(page);
    auto b = device.kredits().lines().back()->contentBounds();
    EXPECT_LT(b.yMax, device.kredits().nextButton()->contentBounds().yMin) << page;
  }
}

// One edition with the build tag its version line must carry. The edition is held as a function
// and fetched only when the test runs.
struct VersionCase {
  const char* name;
  const lintrel::Edition& (*edition)();
  const char* tag;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class KreditsVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(KreditsVersion, TheVersionLineCarriesTheEditionsBuildTagAndThePageAddress) {
  SideDevice device(GetParam().edition());
  // Written before the screen is shown, since the version line takes the page id from the settings
  // and ends its address with it.
  device.writeSettings({{"facebookPageId", "lintrelgame"}});
  device.show("kredits");
  EXPECT_EQ(device.kredits().versionLine()->text(),
            std::string("Version ") + GetParam().tag +
                ". Visit us at https://www.facebook.com/lintrelgame to keep in touch with our players and developers.");
}

// The last argument names each test after its case, "free" or "pro". GoogleTest accepts only
// letters, digits and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Editions, KreditsVersion,
                         ::testing::Values(VersionCase{"free", lintrel::basic::edition, "1.2.20150311a"},
                                           VersionCase{"pro", lintrel::premium::edition, "1.3.20150311a"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(SideScreensDrawer, TheDrawersEntriesLeadToCreditsAndToTheMakersGames) {
  SideDevice device;
  device.addScene("modes", shelltest::HostScene::Kind::Drawer, "Challenge Modes");
  device.show("modes");
  // The ASSERT macros need a function returning void, and a failed one leaves only this lambda.
  // The waits cover the drawer's opening first and then the change of screen.
  auto openDrawerAndTap = [&](const std::string& label) {
    device.driver().tap(66, 61);  // the drawer button
    device.wait(600);
    ASSERT_TRUE(device.drawer().isDrawerOpen());
    ASSERT_TRUE(device.driver().tapText(label)) << device.driver().error();
    device.wait(1400);
  };
  openDrawerAndTap("Credits");
  EXPECT_EQ(device.app().scenes().current()->key(), "kredits");
  EXPECT_EQ(device.kredits().currentPage(), 1);
  // Opened from the Credits screen reached just before, so this also shows that its drawer has
  // working entries.
  openDrawerAndTap("Our Games");
  EXPECT_EQ(device.app().scenes().current()->key(), "ourgames");
  EXPECT_TRUE(device.driver().hasText("Kestrane Games"));
}

}  // namespace
