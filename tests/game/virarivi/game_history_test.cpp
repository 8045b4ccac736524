/*
 * Checks the game history screen against records written straight into the history file. That file
 * maps each profile's name to a list of records with the oldest first, and the screen shows the
 * current profile's list one record at a time, starting at the newest. The file and the current
 * profile are therefore set before the screen is entered, and a change shows at the next entry.
 * The tests read each page through its labels, whose exact words differ between solo games and
 * matches.
 */
#include "game/virarivi/gamehistory.hpp"

#include "game/libraries/virariviui/theme_image_button.hpp"
#include "tests/game/virarivi/career_device.hpp"

namespace {

using careertest::CareerDevice;
using nlohmann::json;
namespace scenes = lintrel::scenes;
namespace vg = lintrel::virarivigame;

json numbered(long long score) {
  json r = careertest::soloRecord(score);
  // The last digit of the score becomes the day, so a page's date can be traced to its record:
  // 1003 gives 01/03/2026. Scores ending in 0 give day 00, which does no harm as the screen shows
  // the date as plain text.
  r[vg::startTimeDate] = "01/0" + std::to_string(score % 10) + "/2026 10:00";
  return r;
}

// Replaces the whole file. In the braced lists passed in, a name with its records becomes a member
// of an object, and the inner list of records becomes an array.
void store(CareerDevice& device, const json& byName) { ASSERT_TRUE(device.lib().writeJSONFile("solohistory.json", byName)); }

TEST(GameHistory, PagesThroughEveryRecordOfTheCurrentProfileAndOnlyThatProfile) {
  CareerDevice device;
  device.lib().newProfile("Bea", "", lintrel::BadgeItem{});
  // The records of both profiles are in the file, and the current profile decides which list is
  // shown.
  device.lib().setCurrentProfile("Default");
  store(device, {{"Default", {numbered(1001), numbered(1002), numbered(1003)}}, {"Bea", {numbered(9009)}}});
  device.show(scenes::gameHistory);
  eng::Button* prev = device.button("prev");
  eng::Button* next = device.button("next");
  auto page = [&] { return device.valueBeside("Final Score: ")->text(); };
  EXPECT_EQ(page(), "1,003") << "the newest first";
  EXPECT_FALSE(prev->isEnabled());
  EXPECT_EQ(prev->alpha, 0.4f);
  EXPECT_TRUE(next->isEnabled());
  std::vector<std::string> seen{page()};
  // Ends only when next goes off on the oldest record. Collecting the pages on the way proves that
  // none is skipped or repeated.
  while (next->isEnabled()) {
    device.press(next);
    seen.push_back(page());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1,003", "1,002", "1,001"}));
  EXPECT_EQ(next->alpha, 0.4f);
  device.press(prev);
  EXPECT_EQ(page(), "1,002");

  // The position is kept between visits; another profile's shorter list shows its newest.
  device.show(scenes::careerHome);
  device.show(scenes::gameHistory);
  EXPECT_EQ(page(), "1,002");
  device.lib().setCurrentProfile("Bea");
  device.show(scenes::careerHome);
  device.show(scenes::gameHistory);
  EXPECT_EQ(page(), "9,009");
  EXPECT_FALSE(device.button("prev")->isEnabled());
  EXPECT_FALSE(device.button("next")->isEnabled());
}

TEST(GameHistory, EachKindOfRecordHasItsRows) {
  json solo = numbered(1200);
  solo[vg::bonusDropScore] = 300;
  solo[vg::bonusTimeGained] = 7;
  solo[vg::bonusExperience] = 0, solo[vg::boostExperience] = 150, solo[vg::preliminaryExperience] = 900;
  json casual = numbered(5000);
  casual[vg::gameType] = lintrel::S_multiBestThree, casual[vg::matchType] = lintrel::S_casualMatchType;
  // The opponent's figures are a full record of their own, and the score shown for them includes
  // the bonus drop: 7000 and 25 give 7,025.
  casual[vg::opponentDetails] = careertest::soloRecord(7000, 25);
  // Each record is a copy of the one before with a few keys replaced, so the death match further
  // down keeps the ranked match type set here.
  json buyIn = casual;
  buyIn[vg::gameType] = lintrel::S_multiRankedBuyIn, buyIn[vg::matchType] = "ranked";
  EXPECT_EQ(lintrel::historyGameType(lintrel::GameRecord::fromStored(solo)), "Solo");
  EXPECT_EQ(lintrel::historyGameType(lintrel::GameRecord::fromStored(casual)), "Casual Best of Three");
  EXPECT_EQ(lintrel::historyGameType(lintrel::GameRecord::fromStored(buyIn)), "Ranked");
  json deathMatch = buyIn;
  deathMatch[vg::gameType] = lintrel::S_multiDeathMatch;
  EXPECT_EQ(lintrel::historyGameType(lintrel::GameRecord::fromStored(deathMatch)), "Ranked Death Match");

  CareerDevice device;
  // The casual match is last in the list and so the newest, which puts it on the first page and
  // the solo game behind next.
  store(device, {{"Default", {solo, casual}}});
  device.show(scenes::gameHistory);
  EXPECT_EQ(device.valueBeside("Game Type: ")->text(), "Casual Best of Three");
  EXPECT_EQ(device.valueBeside("Opponent Score")->text(), "7,025");
  // On a match page this label has no colon, while the solo page has "Start Time: ". The lookup
  // needs the exact words, so the label also tells which layout is on show.
  EXPECT_EQ(device.valueBeside("Start Time")->text(), "01/00/2026 10:00");
  ASSERT_NE(device.button("opponent"), nullptr);
  EXPECT_TRUE(device.button("opponent")->effectivelyVisible());

  device.press(device.button("next"));
  EXPECT_EQ(device.valueBeside("Game Type: ")->text(), "Solo");
  // 1200 and the bonus drop of 300 make 1,500, with the drop repeated in brackets. The experience
  // row works the same way: 900, 0 and 150 make 1,050, followed by the bonus and the boost.
  EXPECT_EQ(device.valueBeside("Final Score: ")->text(), "1,500 (+300)");
  EXPECT_EQ(device.valueBeside("Start Time: ")->text(), "01/00/2026 10:00");
  // The stored gain of 7 reads as 1, so this row does not show the raw figure. The unit stays
  // plural.
  EXPECT_EQ(device.valueBeside("Bonus Time: ")->text(), "1 seconds");
  EXPECT_EQ(device.valueBeside("Power-Ups Used: ")->text(), "4");
  EXPECT_EQ(device.valueBeside("Experience: ")->text(), "1,050 (+0, +150)");
  EXPECT_EQ(device.shown("Opponent Score"), nullptr);
  // The button still exists on a solo page and is only hidden, so paging back to a match can show
  // it again.
  EXPECT_FALSE(device.button("opponent")->effectivelyVisible());
}

TEST(GameHistory, ANewProfileShowsTheNoticeOnceAndItsFirstGameAfterwards) {
  CareerDevice device;
  // The empty screen is entered twice, so a notice added on every entry would be counted as 2
  // below.
  device.show(scenes::gameHistory);
  device.show(scenes::careerHome);
  device.show(scenes::gameHistory);
  const std::string notice = "No history available. Time to play some games!";
  EXPECT_NE(device.shown(notice), nullptr);
  EXPECT_EQ(device.shown("Final Score: "), nullptr);
  EXPECT_FALSE(device.button("share")->effectivelyVisible());
  EXPECT_NE(modestest::findNamed(device.current().view(), "promo tiles"), nullptr);
  int notices = 0;
  // Counts by name and not by visibility, so a hidden leftover from the first visit would be found
  // as well.
  for (auto& child : device.current().view().children())
    if (child->name == "empty notice") ++notices;
  EXPECT_EQ(notices, 1);

  // The first game arrives after the screen has already shown its notice, so the next entry has to
  // read the file again and put the page in the notice's place.
  store(device, {{"Default", {numbered(4321)}}});
  device.show(scenes::careerHome);
  device.show(scenes::gameHistory);
  EXPECT_EQ(device.shown(notice), nullptr);
  EXPECT_EQ(device.valueBeside("Final Score: ")->text(), "4,321");
  EXPECT_TRUE(device.button("share")->effectivelyVisible());
}

// How a game was played, from its play time down to its penta scores, reads on its history page
// as on the summary after the game, for a solo game and for a match alike.
TEST(GameHistory, APagesPlayedRowsReadAsOnTheGameSummary) {
  const char* const played[] = {"Play Time: ",      "Bonus Time: ",  "Moves: ",       "Double Scores: ",
                                "Triple Scores: ", "Quad Scores: ", "Penta Scores: "};
  json solo = numbered(1234);
  solo[vg::totalMoves] = 9876543, solo[vg::bonusTimeGained] = 13, solo[vg::pentaScores] = 21;
  json match = solo;
  match[vg::gameType] = lintrel::S_multiBestFive, match[vg::matchType] = lintrel::S_casualMatchType;
  match[vg::opponentDetails] = numbered(6000);
  for (const json& record : {solo, match}) {
    SCOPED_TRACE(record.dump());
    CareerDevice device;
    // The summary takes its record from the handoff, while the history reads the file, so the same
    // record has to be given to both.
    device.lib().sceneHandoffs.gameDetails = record;
    device.show(scenes::careerSummary);
    std::vector<std::string> onSummary;
    for (const char* label : played) {
      eng::Text* value = device.valueBeside(label);
      ASSERT_NE(value, nullptr) << label;
      // The words are copied out, as they are needed after the device has moved on to the history
      // screen.
      onSummary.push_back(value->text());
    }
    // Fixed values are checked first, so that two screens with the same wrong figure can't pass by
    // agreeing. The play time is 1099 - 1000, the bonus time of 13 reads as 3, and the moves have
    // no separators.
    EXPECT_EQ(onSummary, (std::vector<std::string>{"99 seconds", "3 seconds", "9876543", "7", "3", "2", "21"}));
    store(device, {{"Default", {record}}});
    device.show(scenes::gameHistory);
    for (std::size_t i = 0; i < onSummary.size(); ++i) {
      eng::Text* value = device.valueBeside(played[i]);
      ASSERT_NE(value, nullptr) << played[i];
      EXPECT_EQ(value->text(), onSummary[i]) << played[i];
    }
  }
}

TEST(GameHistory, OpponentOpensTheOpponentSummaryWithTheShownRecordAndBackGoesHome) {
  CareerDevice device;
  json match = numbered(5000);
  // The record has no match type, and the page still reads "Ranked Death Match" below: a match
  // counts as ranked unless it is marked casual.
  match[vg::gameType] = lintrel::S_multiDeathMatch;
  match[vg::opponentDetails] = numbered(6000);
  store(device, {{"Default", {match}}});
  device.show(scenes::gameHistory);
  device.press(device.button("opponent"));
  device.settle();
  EXPECT_EQ(device.scenes().currentKey(), scenes::opponentSummary);
  // The history is shown again because the press on the opponent button left it, and its back
  // button can only be reached from there.
  device.show(scenes::gameHistory);
  EXPECT_EQ(device.valueBeside("Game Type: ")->text(), "Ranked Death Match");
  device.press(device.button("back"));
  device.settle();
  EXPECT_EQ(device.scenes().currentKey(), scenes::careerHome);
}

}  // namespace
