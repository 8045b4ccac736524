// Whole matches between two devices, killed at each of their writes in turn: a kill right after a
// write leaves the disk as that write left it (every write is whole: a kill within one leaves the
// disk as the write before it), so the folder is kept as it stands after every write of the match,
// from before Join Game on, and a device starts again on each of those folders and runs what
// start-up and its start check run. The match is then booked as the result it was, or not at all and
// counted as abandoned (or, before it started, not counted), never both; the history, the counters
// and the rating always agree. The fee Join Game takes (a Best of 5's fee, a Ranked Buy In's stake)
// is kept by a match that is counted and paid back, once, by one that is not: against the balance
// before Join Game, nothing is lost. A turn match's end payout (a best-of's win bonus, a ranked
// buy-in's pot) goes with the turn that ends the match: never that turn without it, never twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "engine/system/json_document.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virarivi/elo.hpp"
#include "tests/game/match/match_player.hpp"
#include "support/stored_globals.hpp"

namespace matchtest {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::string folderOf(MatchPlayer& p) { return fs::path(p.documentPath("x")).parent_path().string(); }

// The device's documents folder as it stands now and after each of its writes from now on, each a
// copy of its own in `into`.
std::shared_ptr<std::vector<std::string>> keepEveryWrite(MatchPlayer& p, const fs::path& into) {
  auto kept = std::make_shared<std::vector<std::string>>();
  auto keep = [kept, into, from = folderOf(p)] {
    const fs::path copy = into / std::to_string(kept->size());
    fs::create_directories(copy);
    fs::copy(from, copy, fs::copy_options::recursive);
    kept->push_back(copy.string());
  };
  keep();
  p.app().module<eng::JsonDocuments>().onWritten = [keep](const std::string&) { keep(); };
  return kept;
}

constexpr const char* kRefundLine = "Buy In refund for abandoned ranked match.";
// The balance of every player before Join Game (MatchPlayer's).
constexpr long long kBalanceBeforeJoin = 5000;

// A device started again on a killed device's folder, after what start-up pays back and its start
// check.
struct Restarted : testing_support::HeadlessDevice {
  explicit Restarted(const std::string& docs)
      : HeadlessDevice(lintrel::basic::edition(), testing_support::DeviceSetup{.documentsDir = docs}) {
    lib().refundUnstartedMatchFee();  // as start-up does
    lib().gameStartCheck();
  }
  json profile() { return lib().getCurrentProfile()->toJson(); }
  json history() {
    json out = json::array();
    if (auto games = lib().getHistory(lintrel::textOr(profile(), "name", "")))
      for (const auto& g : *games) out.push_back(g.toJson());
    return out;
  }
  long long balance() { return lintrel::wholeOr(testing_support::storedGlobals(lib()), "rewardPointBalance", 0); }
  // The statement lines of this text.
  int lines(const std::string& productName) {
    int n = 0;
    const json g = testing_support::storedGlobals(lib());
    if (g.contains("transactions") && g["transactions"].is_array())
      for (const auto& line : g["transactions"]) n += line.value("productName", "") == productName ? 1 : 0;
    return n;
  }
  // The reward points the games in the history brought.
  long long historyRewardPoints() {
    long long sum = 0;
    for (const auto& game : history()) sum += lintrel::wholeOr(game, "rewardPoints", 0);
    return sum;
  }
};

// What became of the fee Join Game took, against the balance before Join Game: not taken, or paid
// back once ("nothing"); kept by the match booked as "abandoned" (with what the turns booked before
// brought); kept by the match booked as its "result" (checked against the uncut match). Anything
// else loses or doubles reward points.
std::string feeKept(Restarted& d, const std::string& booked, const char* feeLine, long long fee) {
  const int taken = feeLine ? d.lines(feeLine) : 0, refunds = d.lines(kRefundLine);
  const long long balance = d.balance();
  const std::string tally = "fee taken " + std::to_string(taken) + ", refunded " + std::to_string(refunds) +
                            ", balance " + std::to_string(balance);
  if (taken > 1 || refunds > taken) return "twice: " + tally;
  if (booked == "nothing") return refunds == taken && balance == kBalanceBeforeJoin ? "kept" : "lost: " + tally;
  if (booked == "abandoned")
    return refunds == 0 && balance == kBalanceBeforeJoin - taken * fee + d.historyRewardPoints() ? "kept"
                                                                                                   : "lost: " + tally;
  return refunds == 0 ? "kept" : "refunded and booked: " + tally;
}

// What a device holds after the restart: the match booked as its result, counted as abandoned, or
// not there at all; anything else (both, or parts) is a split booking.
std::string bookedAs(Restarted& d, bool winner) {
  const json p = d.profile();
  const long long played = lintrel::wholeOr(p, "multiplayerGamesPlayed", 0);
  const long long won = lintrel::wholeOr(p, "multiplayerGamesWon", 0);
  const long long lost = lintrel::wholeOr(p, "multiplayerGamesLost", 0);
  const long long rating = lintrel::wholeOr(p, "eloRating", 0);
  const std::size_t games = d.history().size();
  const long long ratedWin = lintrel::Elo::Calculate(1000, 1000, 1, 0).first;
  const long long ratedLoss = lintrel::Elo::Calculate(1000, 1000, 0, 1).first;
  if (lintrel::isTrue(testing_support::storedGlobals(d.lib()), "multiplayerInProgress")) return "still in progress";
  if (games == 1 && played == 1 && won == (winner ? 1 : 0) && lost == (winner ? 0 : 1) &&
      rating == (winner ? ratedWin : ratedLoss) && d.history()[0].value("newELO", json()) == rating)
    return "result";
  if (games == 0 && played == 0 && won == 0 && lost == 1 && rating == ratedLoss) return "abandoned";
  if (games == 0 && played == 0 && won == 0 && lost == 0 && rating == 1000) return "nothing";
  return "split: " + std::to_string(games) + " games, played " + std::to_string(played) + ", won " +
         std::to_string(won) + ", lost " + std::to_string(lost) + ", rating " + std::to_string(rating);
}

// What a device holds after the restart of a turn match, against the uncut match: booked whole, the
// deciding turn with its payout; counted abandoned with no payout; or not there at all.
struct TurnMatchBooking {
  long long played = 0, lost = 0, balance = 0, experience = 0, payouts = 0;
  bool inProgress = false;
};

TurnMatchBooking turnMatchBooking(Restarted& d, const std::string& payoutLine) {
  const json p = d.profile();
  const json g = testing_support::storedGlobals(d.lib());
  TurnMatchBooking b{lintrel::wholeOr(p, "multiplayerGamesPlayed", 0), lintrel::wholeOr(p, "multiplayerGamesLost", 0),
                     lintrel::wholeOr(g, "rewardPointBalance", 0), lintrel::wholeOr(p, "cumulativeExperience", 0), 0,
                     lintrel::isTrue(g, "multiplayerInProgress")};
  if (g.contains("transactions") && g["transactions"].is_array())
    for (const auto& line : g["transactions"]) b.payouts += line.value("productName", "") == payoutLine ? 1 : 0;
  return b;
}

std::string turnMatchBookedAs(Restarted& d, const TurnMatchBooking& whole, const std::string& payoutLine) {
  const TurnMatchBooking b = turnMatchBooking(d, payoutLine);
  if (b.inProgress) return "still in progress";
  if (b.played == whole.played && b.balance == whole.balance && b.experience == whole.experience &&
      b.payouts == whole.payouts)
    return "result";
  if (b.played == 0 && b.lost == 0 && b.payouts == 0) return "nothing";
  if (b.played < whole.played && b.lost > 0 && b.payouts == 0) return "abandoned";
  return "split: played " + std::to_string(b.played) + " of " + std::to_string(whole.played) + ", lost " +
         std::to_string(b.lost) + ", balance " + std::to_string(b.balance) + " (whole " +
         std::to_string(whole.balance) + "), experience " + std::to_string(b.experience) + " (whole " +
         std::to_string(whole.experience) + "), payouts " + std::to_string(b.payouts);
}

struct KilledMatch {
  const char* gameType;
  // The ledger line of the winner's end payout; none for a single game.
  const char* payoutLine;
  // What the match-found prompt takes at Join Game, and its statement line; none for a free match.
  long long stake;
  const char* feeLine;
};

TEST(MatchBookingKillTest, AKillAtAnyWriteLeavesTheMatchBookedOnceOrCountedAbandonedAndItsFeeNeverLost) {
  MatchServerProcess server;
  ASSERT_TRUE(server.process.ready()) << "the match server did not start";
  const KilledMatch matches[] = {
      {lintrel::S_multiDeathMatch, nullptr, 0, nullptr},
      {lintrel::S_multiBestThree, "Best of 5 Buy In Game Winnings (credit)", 0, nullptr},
      {lintrel::S_multiBestFive, "Best of 5 Buy In Game Winnings (credit)", 100, "Best of 5 Buy In Game"},
      {lintrel::S_multiRankedBuyIn, "Ranked Buy In Game Winnings (credit)", 500, "Ranked Buy In Game"},
  };
  for (const KilledMatch& match : matches) {
    SCOPED_TRACE(match.gameType);
    testing_support::TempDir kept;
    const std::string tag = match.gameType;
    MatchPlayer owner("Owner" + tag, server.port, 1000), guest("Guest" + tag, server.port, 1000);
    auto ownerFolders = keepEveryWrite(owner, fs::path(kept.file("owner")));
    auto guestFolders = keepEveryWrite(guest, fs::path(kept.file("guest")));
    // The prompt takes the fee at Join Game, as it does in play.
    startMatch(owner, guest, match.gameType, "ranked");
    for (auto* p : {&owner, &guest}) EXPECT_EQ(p->balance(), kBalanceBeforeJoin - match.stake);
    owner.plays = true;
    // The owner wins every turn; the final panels are those with the way to the summary.
    ASSERT_TRUE(pump({&owner, &guest}, [&] {
      return owner.panelTitle() == "Victory" && owner.panelText("Summary") && guest.panelTitle() == "Defeat" &&
             guest.panelText("Summary");
    })) << owner.panelTitle() << " / " << guest.panelTitle();
    // What the frame's end would still write, and the way to the game summary.
    owner.holdAtEnd = guest.holdAtEnd = false;
    // A ranked buy-in's winner is shown the purchase history with the pot.
    const std::string ownerGoesTo =
        match.gameType == std::string(lintrel::S_multiRankedBuyIn) ? lintrel::scenes::purchaseHistory
                                                                   : lintrel::scenes::careerSummary;
    ASSERT_TRUE(pump({&owner, &guest}, [&] {
      return owner.scenes().currentKey() == ownerGoesTo &&
             guest.scenes().currentKey() == lintrel::scenes::careerSummary;
    }));
    owner.app().module<eng::JsonDocuments>().flush();
    guest.app().module<eng::JsonDocuments>().flush();
    ASSERT_GT(ownerFolders->size(), 3u);

    std::map<std::string, int> seen;
    for (auto [player, folders, winner] :
         {std::tuple{&owner, ownerFolders, true}, std::tuple{&guest, guestFolders, false}}) {
      TurnMatchBooking whole;
      if (match.payoutLine) {
        // Uncut, the match is booked as the devices played it, the winner's payout once.
        const fs::path copy = fs::path(kept.file(winner ? "owner-uncut" : "guest-uncut"));
        fs::copy(folders->back(), copy, fs::copy_options::recursive);
        Restarted uncut(copy.string());
        whole = turnMatchBooking(uncut, match.payoutLine);
        EXPECT_EQ(whole.balance, static_cast<long long>(player->balance()));
        EXPECT_EQ(whole.experience, lintrel::wholeOr(player->profile(), "cumulativeExperience", 0));
        EXPECT_EQ(whole.payouts, winner ? 1 : 0);
        EXPECT_FALSE(whole.inProgress);
      }
      for (std::size_t k = 0; k < folders->size(); ++k) {
        SCOPED_TRACE(std::string(winner ? "owner" : "guest") + " killed after write " + std::to_string(k) + " of " +
                     std::to_string(folders->size() - 1));
        Restarted device((*folders)[k]);
        const std::string booked =
            match.payoutLine ? turnMatchBookedAs(device, whole, match.payoutLine) : bookedAs(device, winner);
        EXPECT_TRUE(booked == "result" || booked == "abandoned" || booked == "nothing") << booked;
        ++seen[booked];
        EXPECT_EQ(feeKept(device, booked, match.feeLine, match.stake), "kept");
        if (device.lines(kRefundLine) > 0) ++seen["fee paid back"];
        // A second start books nothing more, and pays nothing back again.
        const json before = device.profile();
        const json globalsBefore = testing_support::storedGlobals(device.lib());
        device.lib().refundUnstartedMatchFee();
        device.lib().gameStartCheck();
        EXPECT_EQ(device.profile(), before);
        EXPECT_EQ(testing_support::storedGlobals(device.lib()).value("rewardPointBalance", json()),
                  globalsBefore.value("rewardPointBalance", json()));
      }
      // Uncut, the match is booked as its result.
      if (!match.payoutLine) {
        Restarted uncut(folders->back());
        EXPECT_EQ(bookedAs(uncut, winner), "result");
      }
    }
    // The kills fell before, within and after the match.
    EXPECT_GT(seen["nothing"], 0);
    EXPECT_GT(seen["abandoned"], 0);
    EXPECT_GT(seen["result"], 0);
    // A paid match was killed also between Join Game and its start, and paid back at the restart.
    if (match.stake > 0) {
      EXPECT_GT(seen["fee paid back"], 0);
    }
  }
}

}  // namespace
}  // namespace matchtest
