/*
 * Exercises the rating arithmetic, the reward point and cap balances, the game seed and the check
 * run at game start. The library tests plant a state in the stored globals or in a profile, call
 * the library, then compare the document on disk, the current profile and the collected alerts
 * with worked figures. Every test builds its own device with its own library and files, so none
 * depends on another having run. Times are given relative to the device's starting clock, which
 * keeps expected dates and expiry results fixed.
 */
#include <gtest/gtest.h>

#include "engine/native/alerts.hpp"
#include "game/libraries/virarivi/elo.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/test_device.hpp"
#include "support/stored_globals.hpp"

namespace {

using nlohmann::json;
using namespace lintrel;
namespace vp = lintrel::virariviprofile;

// Both new ratings are rounded down separately, so the two changes need not cancel out. At 1000
// against 1200 the lower player is expected to score 0.2403: a loss gives 1000 - 32 * 0.2403 =
// 992.31, stored as 992 (-8), while the winner's 1207.69 becomes 1207 (+7). At 2200 against 2000
// each side also uses its own K, 24 and 32, hence -19 and +24.
TEST(Elo, WorkedRatingsAsChangesOfBothPlayers) {
  struct Case {
    double a, b, scoreA, scoreB;
    long long changeA, changeB;
  };
  for (auto c : {Case{1000, 1000, 1, 0, 16, -16}, Case{1000, 1200, 0, 1, -8, 7}, Case{1000, 1200, 1, 0, 24, -25},
                 Case{1000, 1200, 0.5, 0.5, 8, -9}, Case{2200, 2000, 0, 1, -19, 24}, Case{2500, 2500, 1, 0, 8, -8}}) {
    auto [newA, newB] = Elo::Calculate(c.a, c.b, c.scoreA, c.scoreB);
    EXPECT_EQ(newA - static_cast<long long>(c.a), c.changeA) << c.a << " v " << c.b;
    EXPECT_EQ(newB - static_cast<long long>(c.b), c.changeB) << c.a << " v " << c.b;
  }
}

TEST(Elo, KChangesAtTwentyOneAndTwentyFourHundred) {
  struct Case {
    double rating;
    int k;
  };
  for (auto c : {Case{0, 32}, Case{2099, 32}, Case{2099.5, 32}, Case{2100, 24}, Case{2399, 24}, Case{2400, 16},
                 Case{3000, 16}})
    EXPECT_EQ(Elo::kFactor(c.rating), c.k) << c.rating;
  // A win against an equal player: half of K.
  EXPECT_EQ(Elo::UpdateRating(2100, 1, 0.5), 2112);
  EXPECT_EQ(Elo::UpdateRating(2400, 1, 0.5), 2408);
  // K comes from the rating before the update. From 2099 the change is 32 * 0.5 = 16, and crossing
  // 2100 on the way does not lower it.
  EXPECT_EQ(Elo::UpdateRating(2099, 1, 0.5), 2115);
}

TEST(Elo, ExpectedScoresAddUpToOneAndUpdatesRoundDown) {
  auto [ea, eb] = Elo::ExpectedScores(1000, 1200);
  EXPECT_NEAR(ea, 0.2403, 1e-4);
  EXPECT_DOUBLE_EQ(ea + eb, 1.0);
  // 1000 - 32 * 0.2403 is 992.31, which is cut to 992.
  EXPECT_EQ(Elo::UpdateRating(1000, 0, 0.2403), 992);
}

struct LedgerTest : ::testing::Test {
  gametest::TestDevice device;
  Virarivi& lib = device.lib();
  // Reads the stored globals first and changes two keys, so whatever else the document holds
  // survives the planting.
  void setBalance(long long balance, long long earned = 0) {
    json g = testing_support::storedGlobals(lib);
    g[globals::rewardPointBalance] = balance;
    g[globals::rpEarned] = earned;
    testing_support::plantGlobals(lib, g);
  }
};

TEST_F(LedgerTest, ADebitMovesTheBalanceAndLeavesItsLine) {
  setBalance(250);
  // The third argument selects credit or debit, the fourth whether a credit counts as earned. The
  // amount is passed as a positive number either way, and the ledger line keeps it positive: 250 -
  // 100 = 150 shows in the balances, not as a sign.
  lib.handleRPTransaction(100, "Best of 5 Buy In Game", false, false);
  json g = device.onDisk(File_globals);
  EXPECT_EQ(g[globals::rewardPointBalance], 150);
  EXPECT_EQ(g[globals::rpEarned], 0);
  ASSERT_EQ(g[globals::transactions].size(), 1u);
  EXPECT_EQ(g[globals::transactions][0], (json{{"date", "03/11/2015 14:05"},
                                               {"productIdentifier", "n/a"},
                                               {"transactionIdentifier", "n/a"},
                                               {"amount", 100},
                                               {"previousRewardPointBalance", 250},
                                               {"postRewardPointsBalance", 150},
                                               {"iapUsed", false},
                                               {"rewardPointsUsed", true},
                                               {"productName", "Best of 5 Buy In Game"}}));
  EXPECT_FALSE(g[globals::transactions][0].contains("receipt"));
  EXPECT_TRUE(g[globals::rewardPointBalance].is_number_integer()) << "whole numbers stay whole on disk";
  EXPECT_EQ(lib.soloPlay.qdwPossibleRefund, 100);
}

// Both credits raise the balance, 150 + 200 + 100 = 450, but the refund is passed as not earned,
// so the earned total stops at 40 + 200 = 240. Counting a refund there would inflate it with
// points the player already had.
TEST_F(LedgerTest, AnEarnedCreditRaisesTheBalanceAndTheEarnedTotal) {
  setBalance(150, 40);
  lib.handleRPTransaction(200, "Ranked Buy In Game Winnings (credit)", true, true);
  lib.handleRPTransaction(100, "Buy In refund for abandoned ranked match.", true, false);
  json g = testing_support::storedGlobals(lib);
  EXPECT_EQ(g[globals::rewardPointBalance], 450);
  EXPECT_EQ(g[globals::rpEarned], 240);
  ASSERT_EQ(g[globals::transactions].size(), 2u);
  EXPECT_EQ(g[globals::transactions][1]["postRewardPointsBalance"], 450);
  // The possible refund ends at the second amount; it is neither the sum of 300 nor the 200 booked
  // first.
  EXPECT_EQ(lib.soloPlay.qdwPossibleRefund, 100);
}

// Balance and ledger line live in one document, so a write that fails at any of these four steps
// must leave the former file complete. A balance that moved without its line, or the reverse,
// would show as a difference from the copy taken before the loop.
TEST_F(LedgerTest, TheBalanceAndItsLineAreSavedTogetherOrNotAtAll) {
  setBalance(250);
  json before = device.onDisk(File_globals);
  for (auto step : {eng::WriteStep::OpenTemp, eng::WriteStep::Write, eng::WriteStep::Sync, eng::WriteStep::Rename}) {
    device.docs().failAt(step);
    lib.handleRPTransaction(100, "Ranked Buy In Game", false, false);
    EXPECT_EQ(device.onDisk(File_globals), before) << eng::writeStepName(step);
  }
}

TEST(ZynCaps, AFreshInstallStartsWithTheEditionsBalance) {
  struct Case {
    const Edition* edition;
    long long start, afterTwenty;
  };
  for (auto c : {Case{&basic::edition(), 10, 30}, Case{&premium::edition(), 100, 120}}) {
    SCOPED_TRACE(c.edition->programName);
    gametest::TestDevice device(*c.edition);
    EXPECT_EQ(device.lib().getZynCapsBalance(), c.start);
    EXPECT_EQ(device.onDisk(File_globals)[globals::zynCapBalance], c.start) << "stored at once";

    // A second new device makes addZynCaps the first call to touch the balance. The edition's
    // starting amount has to be in place by then: 10 + 20 = 30, or 100 + 20 = 120, not a bare 20.
    gametest::TestDevice other(*c.edition);
    other.lib().addZynCaps(20);
    EXPECT_EQ(other.lib().getZynCapsBalance(), c.afterTwenty);
    EXPECT_EQ(other.push().lastTag(tags::zynCapBalance), std::to_string(c.afterTwenty));
    other.lib().deductZynCaps(15);
    EXPECT_EQ(other.onDisk(File_globals)[globals::zynCapBalance], c.afterTwenty - 15);
  }
}

// The seed depends on the clock alone, with no random part and nothing taken from the device.
// Adding either would break the agreement between two devices that ask at the same second.
TEST(GameSeed, IsTheClockOverEighteenTimesTwentyTwo) {
  gametest::TestDevice device;
  EXPECT_DOUBLE_EQ(device.lib().generateGameSeed(), gametest::TestDevice::kClockStart / 18.0 * 22.0);
  gametest::TestDevice other;
  EXPECT_EQ(device.lib().generateGameSeed(), other.lib().generateGameSeed()) << "two devices at one second agree";
}

struct GameStartCheckTest : ::testing::Test {
  gametest::TestDevice device;
  Virarivi& lib = device.lib();
  const long long now = gametest::TestDevice::kClockStart;

  void SetUp() override {
    lib.newProfile("Ada", "", BadgeItem{});
    lib.setCurrentProfile("Ada");
  }
  // Leaves the state of a match that never finished: Ada's rating in her profile, the in-progress
  // flag and the opponent's rating in the globals. A null opponent rating leaves that key out
  // altogether.
  void abandonMatch(long long ownRating, json oppRating) {
    json p = lib.getProfile("Ada")->toJson();
    p[vp::eloRating] = ownRating;
    lib.saveProfile(p);
    json g = testing_support::storedGlobals(lib);
    g[globals::multiplayerInProgress] = true;
    if (!oppRating.is_null()) g[globals::multiplayerInProgressOppElo] = oppRating;
    testing_support::plantGlobals(lib, g);
  }
  // The disabled flag is a json value rather than a bool so that a test can also store null in it.
  json boost(const char* type, long long start, long long duration, json disabled = false) {
    return json{{"boosttype", type}, {"boostvalue", 1}, {"startTime", start}, {"duration", duration}, {"disabled", disabled}};
  }
};

TEST_F(GameStartCheckTest, TheFirstCheckStampsTheInstallTimeOnce) {
  lib.gameStartCheck();
  EXPECT_EQ(testing_support::storedGlobals(lib)[globals::installTime], now);
  device.app->advanceMs(5000);
  lib.gameStartCheck();
  EXPECT_EQ(testing_support::storedGlobals(lib)[globals::installTime], now);
  EXPECT_TRUE(device.alerts.empty());
}

// Between equal ratings the expected score is 0.5, so the loss costs 32 * 0.5 = 16 and 1000
// becomes 984. Clearing the in-progress flag is what keeps the second check from booking the loss
// and raising the alert again.
TEST_F(GameStartCheckTest, AnAbandonedMatchIsBookedOnceAsALossWithItsAlert) {
  abandonMatch(1000, 1000);
  lib.gameStartCheck();
  json p = lib.getCurrentProfile()->toJson();
  EXPECT_EQ(p[vp::multiplayerGamesLost], 1);
  EXPECT_EQ(p[vp::eloRating], 984);
  EXPECT_EQ(testing_support::storedGlobals(lib)[globals::multiplayerInProgress], false);
  ASSERT_EQ(device.alerts.size(), 1u);
  EXPECT_EQ(device.alerts[0].title, vp::S_abandoningMultiGame_Title);
  EXPECT_EQ(device.alerts[0].message, vp::S_abandoningMultiGame_Message);
  EXPECT_EQ(device.alerts[0].buttons, std::vector<std::string>{vp::S_abandoningMultiGame_OK});

  lib.gameStartCheck();
  EXPECT_EQ(lib.getCurrentProfile()->toJson()[vp::multiplayerGamesLost], 1);
  EXPECT_EQ(lib.getCurrentProfile()->toJson()[vp::eloRating], 984);
  EXPECT_EQ(device.alerts.size(), 1u);
}

// Two ratings of 0 would give 0 - 16 = -16; the booked rating is held at 0 instead.
TEST_F(GameStartCheckTest, TheRatingDropStopsAtZero) {
  abandonMatch(0, 0);
  lib.gameStartCheck();
  EXPECT_EQ(lib.getCurrentProfile()->toJson()[vp::eloRating], 0);
}

// A boost runs from its start up to, but not including, start + duration. The first ended 50
// seconds ago and the second ends exactly now, so both are removed with an alert. The third starts
// in 100 seconds and is kept disabled. The last two are running, so their stored flags, true and
// null, both become false. The expiry alerts come first, then one about the date for the boost
// that lies ahead.
TEST_F(GameStartCheckTest, BoostsBeforeTheirStartWithinTheirTimeAndExpired) {
  json g = testing_support::storedGlobals(lib);
  g[globals::boosts] = json::array({boost("experience", now - 100, 50), boost("points", now - 10, 10),
                                    boost("experience", now + 100, 600), boost("experience", now - 1, 600, true),
                                    boost("points", now, 600, nullptr)});
  testing_support::plantGlobals(lib, g);
  lib.gameStartCheck();
  json boosts = testing_support::storedGlobals(lib)[globals::boosts];
  ASSERT_EQ(boosts.size(), 3u);
  EXPECT_EQ(boosts[0]["startTime"], now + 100);
  EXPECT_EQ(boosts[0]["disabled"], true) << "a boost that starts later waits, disabled";
  EXPECT_EQ(boosts[1]["disabled"], false);
  EXPECT_EQ(boosts[2]["disabled"], false) << "bought this very second";
  ASSERT_EQ(device.alerts.size(), 3u);
  EXPECT_EQ(device.alerts[0].message, "Your active experience boost has now expired.");
  EXPECT_EQ(device.alerts[1].message, "Your active points boost has now expired.") << "its end is this second";
  EXPECT_EQ(device.alerts[0].title, vp::S_boostExpired_Title);
  EXPECT_EQ(device.alerts[2].title, vp::S_incorrectDateTime_Title);
  EXPECT_EQ(device.alerts[2].message, vp::S_incorrectDateTime_Message);

  // Once the clock reaches its start the waiting boost counts again.
  device.app->device().shiftClock(100);
  // Emptied so that the check below sees nothing but the alerts of the second run.
  device.alerts.clear();
  lib.gameStartCheck();
  EXPECT_EQ(testing_support::storedGlobals(lib)[globals::boosts][0]["disabled"], false);
  EXPECT_TRUE(device.alerts.empty());
}

TEST_F(GameStartCheckTest, APaidBoostWithAFieldThatCannotBeReadKeepsItsPlaceAndCounts) {
  // The one-week 50 % experience boost, bought 100 seconds ago.
  const json bought = {{"productId", "brzl.es.boosts.7"}, {"boosttype", "experience"}, {"boostvalue", 0.5},
                       {"startTime", now - 100}, {"duration", 604800}, {"disabled", false}};
  auto with = [&](const char* key, json value) {
    json b = bought;
    b[key] = std::move(value);
    return b;
  };
  auto without = [&](const char* key) {
    json b = bought;
    b.erase(key);
    return b;
  };
  // With both the duration and the product unreadable there is no catalogue entry to take the
  // length from, so the longest one applies: 2592000 seconds, or 30 days, against the 7 days of
  // the known product.
  json unknownProduct = with("duration", "x");
  unknownProduct["productId"] = "gone";
  struct Case {
    const char* what;
    json stored;
    long long start, duration;
  };
  const std::vector<Case> cases = {
      {"duration a text", with("duration", "x"), now - 100, 604800},
      {"duration null", with("duration", nullptr), now - 100, 604800},
      {"duration below 0", with("duration", -1), now - 100, 604800},
      {"duration a list", with("duration", json::array({1})), now - 100, 604800},
      {"duration absent", without("duration"), now - 100, 604800},
      {"start a text", with("startTime", "x"), now, 604800},
      {"start past the range", with("startTime", 1e300), now, 604800},
      {"start absent", without("startTime"), now, 604800},
      {"kind a number", with("boosttype", 5), now - 100, 604800},
      {"a product the catalogue does not know: the longest boost", unknownProduct, now - 100, 2592000},
  };
  json g = testing_support::storedGlobals(lib);
  g[globals::boosts] = json::array();
  for (const Case& c : cases) g[globals::boosts].push_back(c.stored);
  // This one is fully readable, and its kind differs from the experience kind that its product id
  // yields in the damaged cases. A stored field that can be read therefore wins over the
  // catalogue.
  g[globals::boosts].push_back(with("boosttype", "points"));
  testing_support::plantGlobals(lib, g);

  lib.gameStartCheck();
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(device.alerts.empty()) << device.alerts.front().message;
  const std::vector<BoostRecord> boosts = lib.globals().boosts;
  ASSERT_EQ(boosts.size(), cases.size() + 1) << "every boost keeps its place";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(boosts[i].boosttype, "experience");
    EXPECT_EQ(boosts[i].boostvalue, 0.5);
    EXPECT_EQ(boosts[i].startTime, cases[i].start);
    EXPECT_EQ(boosts[i].duration, cases[i].duration);
    EXPECT_TRUE(boosts[i].appliesToGames());
  }
  EXPECT_EQ(boosts.back().boosttype, "points") << "the last stays last";

  // What was read in place of the damaged fields is what the document holds now: a later check, a
  // day on, finds the same boosts.
  device.app->device().shiftClock(86400);
  lib.gameStartCheck();
  EXPECT_TRUE(device.alerts.empty());
  EXPECT_EQ(lib.globals().boosts.size(), cases.size() + 1);
  // Entry 5 had text as its start and was given the time of the first check. Were the repair not
  // stored, this later check would give it a start one day further on, and the boost would never
  // run out.
  EXPECT_EQ(lib.globals().boosts[5].startTime, now);
}

TEST_F(GameStartCheckTest, NoBoostsListIsStoredEmpty) {
  lib.gameStartCheck();
  EXPECT_EQ(device.onDisk(File_globals)[globals::boosts], json::array());
}

}  // namespace

namespace {

// With the hook removed, the alert must appear in the app's own open alerts. No opponent rating is
// planted here, and the abandoned match is still reported.
TEST(GameStartCheckAlerts, WithoutAHookTheyStandOnTheDevice) {
  gametest::TestDevice device;
  auto& lib = device.lib();
  lib.routeAlerts(nullptr);
  lib.newProfile("Ada", "", lintrel::BadgeItem{});
  lib.setCurrentProfile("Ada");
  json g = testing_support::storedGlobals(lib);
  g[lintrel::globals::multiplayerInProgress] = true;
  testing_support::plantGlobals(lib, g);
  lib.gameStartCheck();
  ASSERT_EQ(device.app->alerts().count(), 1u);
  EXPECT_EQ(device.app->alerts().open()[0].title, vp::S_abandoningMultiGame_Title);
}

}  // namespace
