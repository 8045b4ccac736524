// The table of the fourteen Challenge Modes: places, boards, keys and what the pages purge.
#include <gtest/gtest.h>

#include <set>

#include "game/board/challenge_mode_tiles.hpp"
#include "game/libraries/scores/scores.hpp"

namespace {

using lintrel::challengeModes;

// Both pages count their slots from 1, so the tenth mode must report page 2, slot 1 and the
// fourteenth page 2, slot 5.
TEST(ChallengeModesTable, FillsNineSlotsOfPageOneAndFiveOfPageTwoInOrder) {
  int number = 0;
  for (const auto& m : challengeModes()) {
    ++number;
    EXPECT_EQ(m.number, number);
    EXPECT_EQ(m.page, number <= 9 ? 1 : 2) << m.label;
    EXPECT_EQ(m.slot, number <= 9 ? number : number - 9) << m.label;
  }
  EXPECT_EQ(lintrel::modesOnPage(1).size(), 9u);
  EXPECT_EQ(lintrel::modesOnPage(2).size(), 5u);
}

// A set drops duplicates, so a size of fourteen shows that no two modes share a key. If two modes
// had the same score key, their results would land in one list and the third set would shrink to
// thirteen.
TEST(ChallengeModesTable, EachModeOpensItsOwnBoardAndKeepsItsOwnLists) {
  std::set<std::string> scenes, shares, lists;
  std::set<std::string> standardLists(lintrel::Scores::standardKeys.begin(), lintrel::Scores::standardKeys.end());
  for (const auto& m : challengeModes()) {
    scenes.insert(m.sceneKey), shares.insert(m.shareKey), lists.insert(m.scoreKey());
    // A mode's list must also be one of the standard keys, which the size checks below can't show.
    EXPECT_TRUE(standardLists.count(m.scoreKey())) << m.scoreKey();
    EXPECT_EQ(m.picturePath(), std::string("assets/themes/material/") + m.picture);
  }
  EXPECT_EQ(scenes.size(), 14u);
  EXPECT_EQ(shares.size(), 14u);
  EXPECT_EQ(lists.size(), 14u);
}

TEST(ChallengeModesTable, ClassicIsTheFourthTileAndSharesUnderClassic) {
  // The index counts from zero, so 3 is the mode numbered 4. Its scene, share and score keys are
  // three different strings, and none can stand in for another.
  const auto& classic = challengeModes()[3];
  EXPECT_STREQ(classic.label, "Classic");
  EXPECT_STREQ(classic.sceneKey, "play");
  EXPECT_STREQ(classic.shareKey, "classic");
  EXPECT_EQ(classic.scoreKey(), "scores");
  EXPECT_STREQ(classic.infoTitle, "Classic Mode");
  EXPECT_EQ(classic.pressedPicturePath(), "assets/themes/material/quick_play_classic_over.png");
}

TEST(ChallengeModesTable, DifficultModesAreTheStarredOnes) {
  std::set<std::string> difficult;
  for (const auto& m : challengeModes())
    if (m.difficult()) difficult.insert(m.label);
  // The star is part of the label itself, so changing a label's text breaks this comparison.
  EXPECT_EQ(difficult, (std::set<std::string>{"Patterns*", "Crazy-G*", "Expert*", "Colorless*", "Turbo-14*"}));
}

// The scenes are compared as sets, so their order within a page is free, but a missing or foreign
// scene fails.
TEST(ChallengeModesTable, EachPagePurgesExactlyTheBoardsOfItsTiles) {
  auto page1 = lintrel::boardScenesOfPage(1), page2 = lintrel::boardScenesOfPage(2);
  EXPECT_EQ(std::set<std::string>(page1.begin(), page1.end()),
            (std::set<std::string>{"play", "playexpert", "playsuperg", "playcrazyg", "playspeedrun", "playendless",
                                   "playflux", "playmorph", "playpatternsendless"}));
  EXPECT_EQ(std::set<std::string>(page2.begin(), page2.end()),
            (std::set<std::string>{"playcolorless", "playrowlumns", "playblocks", "playturbo6", "playturbo14"}));
}

}  // namespace
