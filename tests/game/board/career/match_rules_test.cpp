// The rules of a match game that need no screen: the opponent's record kept, the result, the
// ratings, the chat line and the payouts of a turn match.
#include <gtest/gtest.h>

#include "game/board/career/match_rules.hpp"
#include "game/libraries/virarivi/elo.hpp"

namespace {

using nlohmann::json;
namespace mr = lintrel::matchrules;

// The baseline that the record tests copy before altering it. It holds the eleven fields an
// accepted record keeps, with an end later than its start, and the first test compares a kept
// record with it whole, so a field added here must also be one that acceptOpponentRecord keeps.
json soundRecord() {
  return {{"preliminaryScore", 10345}, {"bonusDropScore", 2000}, {"startTimestamp", 1000}, {"endTimestamp", 1099},
          {"bonusTimeGained", 12},     {"totalMoves", 80},       {"doubleScores", 7},      {"tripleScores", 3},
          {"quadScores", 2},           {"pentaScores", 1},       {"bombs", 4}};
}

TEST(MatchRecordTest, OnlyTheListedFieldsAreKeptAsBoundedWholeNumbers) {
  json sent = soundRecord();
  sent["opponentDetails"] = {{"preliminaryScore", 1}};
  sent["name"] = "<script>";
  sent["turnDetails"] = json::array({1, 2, 3});
  sent["preliminaryScore"] = 10345.0;  // a whole number written as a float is still whole
  auto kept = mr::acceptOpponentRecord(sent);
  ASSERT_TRUE(kept);
  // Comparing the whole object shows at once that the three extra keys are gone and that no listed
  // field was lost.
  EXPECT_EQ(*kept, soundRecord());
  // The comparison above cannot show this, because the json library counts 10345 and 10345.0 as
  // equal; the stored type needs its own check.
  EXPECT_TRUE((*kept)["preliminaryScore"].is_number_integer());

  struct Case {
    const char* what;
    const char* key;
    json value;
  };
  // Each case spoils one field of a sound record, so a refusal can come from that field alone. The
  // unsigned count is 2^64 - 1, which would turn into -1 if it were read as a signed 64-bit
  // number.
  for (const Case& c : {Case{"a score as text", "preliminaryScore", "99999"},
                        Case{"a negative score", "bonusDropScore", -5},
                        Case{"a fraction", "totalMoves", 3.5},
                        Case{"a score past any game", "preliminaryScore", 5'000'000'000LL},
                        Case{"a huge unsigned count", "bombs", 18446744073709551615ULL},
                        Case{"a nested object", "quadScores", json{{"x", 1}}},
                        Case{"an end before the start", "endTimestamp", 999},
                        Case{"a missing field", "pentaScores", nullptr}}) {
    SCOPED_TRACE(c.what);
    json forged = soundRecord();
    // A null value marks the case whose key is removed, not one that sends a null.
    if (c.value.is_null())
      forged.erase(c.key);
    else
      forged[c.key] = c.value;
    EXPECT_FALSE(mr::acceptOpponentRecord(forged));
  }
  EXPECT_FALSE(mr::acceptOpponentRecord(json::array()));
  EXPECT_FALSE(mr::acceptOpponentRecord("record"));
}

TEST(MatchRecordTest, AnOpponentWhoLeftScoresNothingOverThePlayersOwnTimes) {
  json own = soundRecord();
  own["gameType"] = "multideathmatch", own["matchType"] = "ranked", own["roomId"] = "r1", own["roomOwner"] = true;
  own["startTimeDate"] = "01/01/2026 00:00";
  // The times come from the player's own record, and the id and previous rating from the
  // opponent's details. Copying 1000 and 1099 also keeps the end from falling before the start,
  // which acceptOpponentRecord would refuse.
  json gone = mr::abandonedOpponentRecord(own, {{"multiplayerUserId", "Bob-1"}, {"eloRating", 1200}});
  EXPECT_EQ(mr::sentTotal(gone), 0);
  EXPECT_EQ(gone["startTimestamp"], 1000);
  EXPECT_EQ(gone["endTimestamp"], 1099);
  EXPECT_EQ(gone["roomId"], "r1");
  EXPECT_EQ(gone["previousELO"], 1200);
  EXPECT_EQ(gone["multiplayerUserId"], "Bob-1");
  ASSERT_TRUE(mr::acceptOpponentRecord(gone)) << "it reads like any record";
  EXPECT_EQ(mr::decide(0, mr::sentTotal(gone)), mr::Outcome::draw) << "a player who scored nothing draws";
  EXPECT_EQ(mr::decide(10, mr::sentTotal(gone)), mr::Outcome::win);
}

TEST(MatchResultTest, BothBoardsReachOppositeResultsAndRatingsFromTheSameFigures) {
  struct Case {
    long long a, b;
    mr::Outcome forA, forB;
  };
  for (const Case& c : {Case{500, 400, mr::Outcome::win, mr::Outcome::loss},
                        Case{400, 500, mr::Outcome::loss, mr::Outcome::win},
                        Case{450, 450, mr::Outcome::draw, mr::Outcome::draw}}) {
    SCOPED_TRACE(std::to_string(c.a) + " against " + std::to_string(c.b));
    EXPECT_EQ(mr::decide(c.a, c.b), c.forA);
    EXPECT_EQ(mr::decide(c.b, c.a), c.forB);
    // The ratings are compared exactly, with no tolerance, so swapping the arguments and the
    // outcome must give the very same figures; otherwise the two boards would hold different
    // ratings for one match.
    for (auto [ra, rb] : {std::pair{1000.0, 1000.0}, std::pair{2150.0, 1900.0}, std::pair{2500.0, 2390.0}}) {
      mr::Ratings onA = mr::rate(ra, rb, c.forA), onB = mr::rate(rb, ra, c.forB);
      EXPECT_EQ(onA.own, onB.opponent);
      EXPECT_EQ(onA.opponent, onB.own);
    }
  }
  // Equal ratings expect half a point each, so a win gains 32 * (1 - 0.5) = 16 and a draw moves
  // nothing.
  EXPECT_EQ(mr::rate(1000, 1000, mr::Outcome::win).own, 1016);
  EXPECT_EQ(mr::rate(1000, 1000, mr::Outcome::draw).own, 1000);
}

TEST(MatchResultTest, AnOpponentRatingNoPlayerCanHoldRatesAsAnEvenGame) {
  EXPECT_EQ(mr::checkedOpponentRating(1234, 1000), 1234);
  // Zero is a rating a player can hold, so it is kept and not replaced by the fallback, the second
  // argument.
  EXPECT_EQ(mr::checkedOpponentRating(0, 1000), 0);
  EXPECT_EQ(mr::checkedOpponentRating(99999, 1000), 1000);
  EXPECT_EQ(mr::checkedOpponentRating(-1, 1000), 1000);
  // NaN compares false with every number, so a check that merely looks for values below or above
  // the range would let it through.
  EXPECT_EQ(mr::checkedOpponentRating(std::nan(""), 1000), 1000);
}

TEST(MatchChatTest, TheRecordTravelsWholeButTheScheduleAndFitsAChatLine) {
  json record = soundRecord();
  record["specialEvents"] = {{"10", "meteors"}};
  record["opponents"] = json::array({{{"name", "Bob"}}});
  json sent = json::parse(mr::chatText(record));
  EXPECT_FALSE(sent.contains("specialEvents"));
  EXPECT_EQ(sent["opponents"][0]["name"], "Bob");

  record["turnDetails"] = json::array();
  // Sixty turns make the record long. The checks below ask for the size limit and the fields the
  // receiver needs, not for the turns to survive.
  for (int i = 0; i < 60; ++i) record["turnDetails"].push_back(mr::turnEntry(soundRecord()));
  std::string text = mr::chatText(record);
  EXPECT_LE(text.size(), mr::kMaxChatBytes);
  EXPECT_TRUE(mr::acceptOpponentRecord(json::parse(text))) << "what the receiver reads is still there";
}

TEST(TurnPayoutTest, RankedBuyInPotsAndBestOfWinBonusesAreWholeCredits) {
  // A stake of 1000: the winner takes the pot, the loser 15 % after winning a turn.
  EXPECT_EQ(mr::rankedBuyInPayout(1000, true, 2).rewardPoints, 2000);
  // The 15 % is taken from the pot of both stakes, not from the loser's own: 0.15 * 2000 = 300.
  EXPECT_EQ(mr::rankedBuyInPayout(1000, false, 1).rewardPoints, 300);
  EXPECT_EQ(mr::rankedBuyInPayout(1000, false, 0).rewardPoints, 0);
  // The pot is 1010, and 15 % of it is 151.5.
  EXPECT_EQ(mr::rankedBuyInPayout(505, false, 1).rewardPoints, 152) << "151.5 rounds up";

  json turns = json::array();
  for (long long score : {10000, 20000, 30000}) {
    json r = {{"preliminaryScore", score}, {"bonusDropScore", 100},  {"preliminaryExperience", score / 10},
              {"bonusExperience", 5},      {"boostExperience", 0}, {"rewardPoints", 7}};
    turns.push_back(mr::turnEntry(r));
  }
  mr::TurnSums sums = mr::sumTurns(turns);
  // Points add both scores of each turn: 60000 + 3 * 100. Experience likewise adds its parts: 1000
  // + 2000 + 3000 + 3 * 5 = 6015.
  EXPECT_EQ(sums.points, 60300);
  EXPECT_EQ(sums.experience, 6015);
  EXPECT_EQ(sums.rewardPoints, 21);
  // Won 2 to 1: half the sums for the winner, a quarter for the loser, halves up; at 2 to 0 nothing.
  EXPECT_EQ(mr::winBonus(sums, 2).experience, 3008);
  // The second argument is the number of turns won. Half of 21 is 10.5, which rounds up to 11.
  EXPECT_EQ(mr::winBonus(sums, 2).rewardPoints, 11);
  EXPECT_EQ(mr::winBonus(sums, 1).experience, 1504);
  // A quarter of 21 is 5.25, which rounds down; the experience above, 6015 / 4 = 1503.75, rounds
  // up.
  EXPECT_EQ(mr::winBonus(sums, 1).rewardPoints, 5);
  EXPECT_EQ(mr::winBonus(sums, 0).rewardPoints, 0);
  // An exact half tells this rounding from round-half-to-even, which would give 2.
  EXPECT_EQ(mr::wholeCredit(2.5), 3);
  EXPECT_EQ(mr::wholeCredit(2.49), 2);
}

}  // namespace
