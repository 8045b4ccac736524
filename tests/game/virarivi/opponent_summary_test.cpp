// The opponent's side of a match, opened from the career history.
#include "game/virarivi/opponentsummary.hpp"

#include <climits>

#include "game/libraries/virariviui/level_up.hpp"
#include "tests/game/virarivi/career_device.hpp"

namespace {

using careertest::CareerDevice;
using nlohmann::json;
namespace scenes = lintrel::scenes;
namespace vg = lintrel::virarivigame;

// Builds a two-player record whose sides can't be confused: the player's own score is 5000, the
// opponent's 10345 with a bonus of 2000. The opponents value is stored as given, so a test can
// pass an array or an object keyed by number.
json matchRecord(const json& opponents, const char* matchType = "ranked") {
  json r = careertest::soloRecord(5000);
  r[vg::gameType] = lintrel::S_multiDeathMatch;
  r[vg::matchType] = matchType;
  r[vg::opponents] = opponents;
  r[vg::opponentDetails] = careertest::soloRecord(10345, 2000);
  return r;
}

// An opponent rated 1000 with no settled rating. Fields in extra are added or replace the
// defaults, so passing newELO and eloRatingChange is what makes a match count as settled.
json opponent(const json& extra = json::object()) {
  json o = {{"name", "Bob"}, {"badgeSmall", "assets/badges/baseball_badge_small.png"}, {"eloRating", 1000}};
  o.update(extra);
  return o;
}

// Only a ranked match with a settled result shows the new rating and the change; otherwise the
// rating from before the match stands alone. The change keeps its stored sign: from 1000, 984 is
// shown with 16 and 1016 with -16.
TEST(OpponentSummary, TheRatingRowFollowsTheKindOfMatchAndWhatTheBoardSettled) {
  struct Case {
    const char* what;
    json record;
    const char* shown;
  };
  for (const Case& c :
       {Case{"ranked, settled", matchRecord(json::array({opponent({{"newELO", 984}, {"eloRatingChange", 16}})})),
             "984 (16)"},
        Case{"ranked, never settled", matchRecord(json::array({opponent()})), "1000"},
        Case{"casual with a change", matchRecord(json::array({opponent({{"newELO", 984}, {"eloRatingChange", 16}})}), "casual"),
             "1000"},
        Case{"a list read back as an object keyed 1",
             matchRecord(json{{"1", opponent({{"newELO", 1016}, {"eloRatingChange", -16}})}}), "1016 (-16)"}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lintrel::opponentRatingText(lintrel::GameRecord::fromStored(c.record)), c.shown);
  }
  // An empty opponents list must leave firstOpponent unset, not pointing at a blank opponent.
  EXPECT_FALSE(lintrel::GameRecord::fromStored(json{{"opponents", json::array()}}).firstOpponent);
}

// Goes from the history to the summary and back for two records, to show that the summary takes
// its figures from the record on view and that closing it doesn't move the history to another one.
TEST(OpponentSummary, ShowsTheOpponentsOwnFiguresFromTheHistoryAndCloseGoesBackToTheSameRecord) {
  CareerDevice device;
  // The older record was kept by an earlier version, its opponent's name with a right-to-left override.
  json older = matchRecord(json{{"1", opponent({{"name", "C\xE2\x80\xAEy"}})}});
  // A different score with no bonus makes this opponent's total 100, so figures left over from the
  // newer record would be noticed.
  older[vg::opponentDetails] = careertest::soloRecord(100, 0);
  json newest = matchRecord(json::array({opponent({{"newELO", 984}, {"eloRatingChange", 16}})}));
  // The history file lists games from oldest to newest and the history screen opens on the last
  // one, so the newest record is checked first and "next" leads to the older one.
  ASSERT_TRUE(device.lib().writeJSONFile("solohistory.json", {{"Default", {older, newest}}}));
  device.show(scenes::gameHistory);
  device.press(device.button("opponent"));
  device.settle();
  ASSERT_EQ(device.scenes().currentKey(), scenes::opponentSummary);

  // The final score is the sum of the opponent's score and bonus: 10345 + 2000 = 12,345. Scores
  // are grouped with commas, but the count of moves is not.
  for (auto [label, value] : std::vector<std::pair<const char*, const char*>>{{"Rating:", "984 (16)"},
                                                                                {"Final Score: ", "12,345"},
                                                                                {"Bonus Score: ", "2,000"},
                                                                                {"Play Time: ", "99 seconds"},
                                                                                {"Bonus Time: ", "2 seconds"},
                                                                                {"Moves: ", "1234"},
                                                                                {"Double Scores: ", "7"},
                                                                                {"Triple Scores: ", "3"},
                                                                                {"Quad Scores: ", "2"},
                                                                                {"Penta Scores: ", "1"},
                                                                                {"Bombs: ", "4"}}) {
    SCOPED_TRACE(label);
    eng::Text* shown = device.valueBeside(label);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), value);
  }
  EXPECT_NE(device.shown("vs: Bob"), nullptr);
  EXPECT_NE(device.shown("Opponent Summary "), nullptr);
  // The opponent's summary has no row for power-ups.
  EXPECT_EQ(device.shown("Power-Ups Used: "), nullptr);
  device.shoot("opponent_summary");
  auto heading = testing_support::shownText(device.driver(), "Opponent Summary ");
  ASSERT_TRUE(heading);
  // Being in the scene isn't enough for the heading: it must not lie under another object, and it
  // has to start within 2 of x = 220.
  EXPECT_FALSE(heading->covered);
  EXPECT_NEAR(heading->bounds.xMin, 220, 2);

  device.press(device.button("close"));
  device.settle();
  ASSERT_EQ(device.scenes().currentKey(), scenes::gameHistory);
  EXPECT_EQ(device.valueBeside("Opponent Score")->text(), "12,345") << "the same record again";

  // The older record's opponent: its own name and figures.
  device.press(device.button("next"));
  device.press(device.button("opponent"));
  device.settle();
  EXPECT_NE(device.shown("vs: Cy"), nullptr) << "the override is never drawn";
  EXPECT_EQ(device.valueBeside("Final Score: ")->text(), "100");
  EXPECT_EQ(device.valueBeside("Rating:")->text(), "1000");
}

// Stored figures can be as large as the number type allows, so both the sums and the layout are
// tried at the limit.
TEST(OpponentSummary, FiguresAtTheEndOfTheRangeStayOnTheirRows) {
  CareerDevice device;
  json record = matchRecord(json::array({opponent({{"eloRating", LLONG_MAX}})}));
  // theirs refers to the entry inside record, so the changes below land in the record that is
  // written to the file.
  json& theirs = record[vg::opponentDetails] = careertest::soloRecord(LLONG_MAX, LLONG_MAX);
  for (const char* count : {vg::totalMoves, vg::doubleScores, vg::bombs}) theirs[count] = LLONG_MAX;
  // With the smallest possible start time, end minus start is out of range for any end time of
  // zero or more, so the play time can't come from a plain subtraction.
  theirs[vg::startTimestamp] = LLONG_MIN;
  ASSERT_TRUE(device.lib().writeJSONFile("solohistory.json", {{"Default", {record}}}));
  device.show(scenes::gameHistory);
  device.press(device.button("opponent"));
  device.settle();
  ASSERT_EQ(device.scenes().currentKey(), scenes::opponentSummary);
  for (const char* label : {"Rating:", "Final Score: ", "Bonus Score: ", "Play Time: ", "Moves: ", "Double Scores: ", "Bombs: "}) {
    SCOPED_TRACE(label);
    eng::Text* value = device.valueBeside(label);
    ASSERT_NE(value, nullptr);
    EXPECT_LE(value->contentBounds().xMax, 735) << "ends where the row's band ends";
  }
  // Score and bonus are both at the maximum, so their sum can't be represented. The total has to
  // stop at the maximum instead of wrapping round to a negative number.
  EXPECT_EQ(device.valueBeside("Final Score: ")->text(), "9,223,372,036,854,775,807") << "the whole figure, only smaller";
}

// Opens each record twice. The notice must appear on the first visit to the record that raised the
// level and on no other visit, which shows that the announcement is remembered per record.
TEST(OpponentSummary, TheLevelUpNoticeFollowsTheRecordsFlagAsOnTheGameSummary) {
  struct Case {
    const char* what;
    bool levelRaised;
    bool shownFirst;
  };
  // The profile's marker (no experience toward level 3) would announce a level on its own; only the
  // record that raised the level does.
  for (const Case& c : {Case{"the match that raised the level", true, true}, Case{"another match", false, false}}) {
    SCOPED_TRACE(c.what);
    // A new device for each case keeps an announcement made in one from affecting the other.
    CareerDevice device;
    device.changeProfile([](json& p) { p["level"] = 3, p["previousLevelExperience"] = 0; });
    json record = matchRecord(json::array({opponent()}));
    record[vg::levelRaised] = c.levelRaised;
    ASSERT_TRUE(device.lib().writeJSONFile("solohistory.json", {{"Default", {record}}}));
    for (int visit = 0; visit < 2; ++visit) {
      device.show(scenes::gameHistory);
      device.press(device.button("opponent"));
      device.settle();
      ASSERT_EQ(device.scenes().currentKey(), scenes::opponentSummary);
      EXPECT_EQ(device.app().module<lintrel::LevelUpModal>().modal() != nullptr, c.shownFirst && visit == 0)
          << "visit " << visit << ": announced once for its record";
      // The notice belongs to a module of the app, not to the scene, so it is closed here; left
      // open, the first visit's notice could be mistaken for one on the second.
      device.app().module<lintrel::LevelUpModal>().close();
    }
  }
}

// A level-up is news only right after its game: opening an older match that once raised the level
// shows no notice and logs nothing, while the profile's latest booked game still announces it.
TEST(OpponentSummary, OnlyTheLatestBookedGameAnnouncesItsLevelUp) {
  struct Case {
    const char* what;
    bool laterGame;
    bool announced;
  };
  // Both cases open the same level-raising record with the same profile. The only difference is
  // whether another game follows it in the history.
  for (const Case& c : {Case{"an old match, a later game booked since", true, false},
                        Case{"the match is the latest game booked", false, true}}) {
    SCOPED_TRACE(c.what);
    CareerDevice device;
    device.changeProfile([](json& p) { p["level"] = 7, p["previousLevelExperience"] = 0; });
    json raising = matchRecord(json::array({opponent()}));
    raising[vg::levelRaised] = true;
    json history = json::array({raising});
    if (c.laterGame) {
      json later = careertest::soloRecord(300);
      // The later game gets its own times and a false flag and is appended last, which makes it
      // the newest game without giving it a level-up to announce.
      later[vg::startTimestamp] = 2000, later[vg::endTimestamp] = 2099;
      later[vg::levelRaised] = false;
      history.push_back(later);
    }
    ASSERT_TRUE(device.lib().writeJSONFile("solohistory.json", {{"Default", history}}));
    device.show(scenes::gameHistory);
    if (c.laterGame) device.press(device.button("next"));  // the history opens on the newest game
    device.press(device.button("opponent"));
    device.settle();
    ASSERT_EQ(device.scenes().currentKey(), scenes::opponentSummary);
    EXPECT_EQ(device.app().module<lintrel::LevelUpModal>().modal() != nullptr, c.announced);
    EXPECT_EQ(device.shown("Level up! Welcome to level") != nullptr, c.announced);
    // The events are counted as well as the notice, because an old match must not report the level
    // again even unseen. The 7 in the event's name is the level set on the profile above.
    EXPECT_EQ(device.countEvents("Summary Level Up Modal"), c.announced ? 1 : 0);
    EXPECT_EQ(device.countEvents("Reached Level 7"), c.announced ? 1 : 0);
  }
}

}  // namespace
