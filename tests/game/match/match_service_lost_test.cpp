// The match server killed in the middle of matches: every device ends its match with no winner in
// the game's own alert, once, leaves the board, pays back the fee it took and books nothing, neither
// then nor at its next start.
#include <gtest/gtest.h>

#include <signal.h>

#include <map>

#include "game/libraries/virarivi/constants.hpp"
#include "tests/game/match/match_player.hpp"
#include "support/stored_globals.hpp"

namespace matchtest {
namespace {

using nlohmann::json;

struct Before {
  json profile;
  double balance;
};

TEST(MatchServiceLostTest, AKilledServerEndsEveryMatchWithNoWinnerOnBothDevicesAndBooksNothing) {
  MatchServerProcess server;
  ASSERT_TRUE(server.process.ready()) << "the match server did not start";
  // A ranked Death Match whose guest has finished its game and waits on the owner's record, and a
  // Best of Five whose players paid its fee at Join Game.
  MatchPlayer owner("Lost1", server.port, 1000), guest("Lost2", server.port, 1100);
  MatchPlayer fiveOwner("Lost3", server.port), fiveGuest("Lost4", server.port);
  startMatch(owner, guest, lintrel::S_multiDeathMatch, "ranked");
  startMatch(fiveOwner, fiveGuest, lintrel::S_multiBestFive, "casual");
  const std::vector<MatchPlayer*> all{&owner, &guest, &fiveOwner, &fiveGuest};
  std::map<MatchPlayer*, Before> before;
  for (MatchPlayer* p : all) before[p] = {p->profile(), p->balance()};

  // Every board in play; then all but the Death Match's guest held there, while the guest plays its
  // game to the end and waits for the owner's record.
  ASSERT_TRUE(pump({&owner, &guest, &fiveOwner, &fiveGuest}, [&] {
    for (MatchPlayer* p : all)
      if (!p->board() || !p->board()->game().started()) return false;
    return true;
  }));
  owner.frozen = fiveOwner.frozen = fiveGuest.frozen = true;
  guest.plays = true;
  ASSERT_TRUE(pump({&owner, &guest, &fiveOwner, &fiveGuest}, [&] { return guest.panelTitle() == "Finishing Turn..."; }));
  server.process.signal(SIGKILL);

  // Each device learns of it once the room's reconnection window has run out.
  ASSERT_TRUE(pump({&owner, &guest, &fiveOwner, &fiveGuest}, [&] {
    for (MatchPlayer* p : all)
      if (p->alertMessages().empty()) return false;
    return true;
  }));
  for (MatchPlayer* p : all) p->frozen = false;
  ASSERT_TRUE(pump({&owner, &guest, &fiveOwner, &fiveGuest}, [&] {
    for (MatchPlayer* p : all)
      if (p->scenes().currentKey() != lintrel::scenes::matchGameType) return false;
    return true;
  })) << "every device leaves its board";
  guest.shoot("service_lost");
  for (MatchPlayer* p : all) {
    SCOPED_TRACE(lintrel::textOr(p->profile(), "name", ""));
    EXPECT_EQ(p->alertMessages(), std::vector<std::string>{lintrel::Multiplayer2::S_serviceLost_Message});
    EXPECT_FALSE(p->service().inProgress());
    EXPECT_TRUE(p->history().empty()) << "no game is booked";
    json profile = p->profile();
    for (const char* key : {"eloRating", "multiplayerGamesPlayed", "multiplayerGamesWon", "multiplayerGamesLost"})
      EXPECT_EQ(profile.value(key, json()), before[p].profile.value(key, json())) << key;
    const bool paid = p == &fiveOwner || p == &fiveGuest;
    EXPECT_EQ(p->balance(), before[p].balance + (paid ? 100 : 0)) << "the fee comes back, once";
    EXPECT_FALSE(lintrel::isTrue(testing_support::storedGlobals(p->lib()), "multiplayerInProgress"));
    // The next start books no abandoned match either.
    p->app().alerts().press(1);
    p->lib().gameStartCheck();
    EXPECT_EQ(p->profile().value("multiplayerGamesLost", json()), before[p].profile.value("multiplayerGamesLost", json()));
    EXPECT_EQ(p->profile().value("eloRating", json()), before[p].profile.value("eloRating", json()));
    EXPECT_EQ(p->app().alerts().count(), 0u);
  }
  // Time goes on: nothing of the ended matches comes back.
  for (MatchPlayer* p : all) p->wait(30000);
  for (MatchPlayer* p : all) {
    EXPECT_EQ(p->app().alerts().count(), 0u);
    EXPECT_TRUE(p->history().empty());
    EXPECT_EQ(p->balance(), before[p].balance + ((p == &fiveOwner || p == &fiveGuest) ? 100 : 0));
  }
}

}  // namespace
}  // namespace matchtest
