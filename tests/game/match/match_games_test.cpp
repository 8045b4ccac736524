// Whole matches on the career board between two game devices through the real match server.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/system/json_document.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/board/career/career_game.hpp"
#include "game/board/career/match_rules.hpp"
#include "game/board/events/controller/controller.hpp"
#include "game/libraries/virarivi/elo.hpp"
#include "game/main/system_events.hpp"
#include "tests/game/match/match_player.hpp"
#include "tests/game/libraries/match_service/shared_match_server.hpp"
#include "support/stored_globals.hpp"

namespace matchtest {
namespace {

using nlohmann::json;

class MatchGamesTest : public matchtest::SharedMatchServerTest {};

long long totalOf(const json& record) {
  return lintrel::wholeOr(record, "preliminaryScore", 0) + lintrel::wholeOr(record, "bonusDropScore", 0);
}

TEST_F(MatchGamesTest, TwoBoardsOfOneMatchDealTheSameBoardWhicheverStartsFirst) {
  for (bool ownerFirst : {true, false}) {
    SCOPED_TRACE(ownerFirst ? "the owner's board first" : "the guest's board first");
    MatchPlayer owner(ownerFirst ? "Deal1" : "Deal3", port()), guest(ownerFirst ? "Deal2" : "Deal4", port());
    bool ownerStarted = false;
    if (!ownerFirst) owner.service().setOnStartGame(eng::kAppOwner, [&](const lintrel::MatchStart&) { ownerStarted = true; });
    startMatch(owner, guest, lintrel::S_multiDeathMatch, "casual", ownerFirst);
    if (!ownerFirst) {
      ASSERT_TRUE(pump({&guest}, [&] { return guest.matchGame() != nullptr; }));
      ASSERT_TRUE(ownerStarted);
      EXPECT_EQ(owner.board(), nullptr) << "the guest's board is made first";
      owner.app().module<lintrel::Navigation>().navigate(std::string(lintrel::scenes::careerBoard),
                                                         lintrel::NavOptions{.params = lintrel::matchBoardParams(owner.app())});
    }
    ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.matchGame() && guest.matchGame(); }));
    EXPECT_EQ(owner.board()->game().printGrid(), guest.board()->game().printGrid());
    ASSERT_TRUE(owner.service().matchStart() && guest.service().matchStart());
    EXPECT_EQ(owner.service().matchStart()->seed, guest.service().matchStart()->seed);
  }
}

TEST_F(MatchGamesTest, ARankedSingleGameEndsOnBothResultPanelsWithOneResultAndBooksItOnce) {
  // Profile names outside ASCII play online under the names as the players typed them.
  const std::string winner = "Zo\xC3\xAB", loser = "\xCE\x94\xCE\xB7\xCE\xBC\xCE\xAE\xCF\x84\xCF\x81\xCE\xB1";
  MatchPlayer owner(winner, port(), 1000), guest(loser, port(), 1100);
  // The owner's first career game on this device: its first refill places a Zyn-cap piece.
  json doc = testing_support::storedGlobals(owner.lib());
  doc.erase("playedIntro");
  testing_support::plantGlobals(owner.lib(), doc);
  startMatch(owner, guest, lintrel::S_multiDeathMatch, "ranked");
  const long long capsBefore = owner.lib().getZynCapsBalance();
  EXPECT_EQ(owner.board()->hud().topLabel()->text(), "vs:0     ");
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.board()->game().started() && guest.board()->game().started(); }));
  // Both boards play the match's one schedule of board events from the start of play.
  auto* ownerEvents = lintrel::events::EventController::of(*owner.board());
  auto* guestEvents = lintrel::events::EventController::of(*guest.board());
  ASSERT_TRUE(ownerEvents && guestEvents);
  EXPECT_TRUE(ownerEvents->scheduleRunning() && guestEvents->scheduleRunning());
  EXPECT_FALSE(ownerEvents->schedule().empty());
  EXPECT_EQ(ownerEvents->schedule(), guestEvents->schedule());
  owner.shoot("match_board");
  EXPECT_FALSE(owner.board()->hud().pauseButton().effectivelyVisible());
  EXPECT_TRUE(owner.showsUncovered(winner));
  EXPECT_TRUE(owner.showsUncovered(loser)) << "both badges name their players";
  EXPECT_TRUE(guest.showsUncovered(winner));
  owner.plays = true;
  std::string ownerSeen;
  ASSERT_TRUE(pump({&owner, &guest}, [&] {
    // The guest's board shows the owner's live score while the owner plays.
    if (guest.board() && guest.board()->hud().topLabel()) ownerSeen = std::max(ownerSeen, guest.board()->hud().topLabel()->text());
    return owner.panelTitle() == "Victory" && guest.panelTitle() == "Defeat";
  })) << owner.panelTitle() << " / " << guest.panelTitle();
  EXPECT_NE(ownerSeen, "vs:0     ");
  EXPECT_TRUE(lintrel::events::EventController::of(*owner.board())->stopped()) << "no events after the clock";
  lintrel::CareerGame* career = nullptr;
  for (auto& extra : owner.board()->extras())
    if (auto* c = dynamic_cast<lintrel::CareerGame*>(extra.get())) career = c;
  ASSERT_NE(career, nullptr);
  EXPECT_GT(career->zyncapsCollected(), 0);
  EXPECT_EQ(owner.lib().getZynCapsBalance(), capsBefore + career->zyncapsCollected()) << "the caps are credited";
  owner.shoot("match_victory");
  guest.shoot("match_defeat");
  for (const char* words : {"Victory", "Your Score:", "Opponent:", "Experience:", "Level Progress:", "Summary"})
    EXPECT_TRUE(owner.showsUncovered(words)) << words;
  EXPECT_TRUE(guest.showsUncovered("Defeat"));

  auto [winnerAfter, loserAfter] = lintrel::Elo::Calculate(1000, 1100, 1, 0);
  EXPECT_EQ(lintrel::wholeOr(owner.profile(), "eloRating", 0), winnerAfter);
  EXPECT_EQ(lintrel::wholeOr(guest.profile(), "eloRating", 0), loserAfter);
  EXPECT_EQ(loserAfter, lintrel::Elo::Calculate(1100, 1000, 0, 1).first) << "both devices rate alike";
  for (auto* p : {&owner, &guest}) {
    const bool won = p == &owner;
    MatchPlayer& other = won ? guest : owner;
    json profile = p->profile();
    EXPECT_EQ(profile["multiplayerGamesPlayed"], 1);
    EXPECT_EQ(profile["multiplayerGamesWon"], won ? 1 : 0);
    EXPECT_EQ(profile["multiplayerGamesLost"], won ? 0 : 1);
    json history = p->history();
    ASSERT_EQ(history.size(), 1u);
    const json& booked = history[0];
    EXPECT_EQ(totalOf(booked["opponentDetails"]), totalOf(other.history()[0])) << "the figure the other sent";
    EXPECT_EQ(booked["newELO"], profile["eloRating"]);
    EXPECT_EQ(booked["opponents"][0]["newELO"], other.profile()["eloRating"]) << "each board settles both ratings";
    EXPECT_EQ(p->balance(), 5000 + lintrel::wholeOr(booked, "rewardPoints", 0));
    EXPECT_FALSE(lintrel::isTrue(testing_support::storedGlobals(p->lib()), "multiplayerInProgress"));
    EXPECT_FALSE(p->service().inProgress());
  }
  EXPECT_GT(totalOf(guest.history()[0]["opponentDetails"]), totalOf(owner.history()[0]["opponentDetails"]));

  // Ten seconds later both leave for the game summary.
  owner.holdAtEnd = guest.holdAtEnd = false;
  ASSERT_TRUE(pump({&owner, &guest}, [&] {
    return owner.scenes().current()->key() == lintrel::scenes::careerSummary &&
           guest.scenes().current()->key() == lintrel::scenes::careerSummary;
  }));
}


TEST_F(MatchGamesTest, ABestOfThreeReplaysATieAndEndsAtTwoWinsWithItsBonuses) {
  MatchPlayer owner("Tri1", port(), 1000), guest("Tri2", port(), 1000);
  startMatch(owner, guest, lintrel::S_multiBestThree, "ranked");
  // Turn 1: neither moves, both boards are the same board: a tie.
  ASSERT_TRUE(pump({&owner, &guest}, [&] {
    return owner.panelTitle() == "Tie, replaying..." && guest.panelTitle() == "Tie, replaying...";
  })) << owner.panelTitle() << " / " << guest.panelTitle();
  EXPECT_NE(owner.panelText("Turn 1 of 3 (if needed)"), nullptr);
  EXPECT_NE(owner.panelText("0 / 0"), nullptr);
  owner.shoot("turn_tie");
  for (const char* words : {"Tie, replaying...", "Wins / Losses:", "Goal:", "Points so far:", "RP so far:"})
    EXPECT_TRUE(owner.showsUncovered(words)) << words;
  ASSERT_TRUE(owner.service().matchStart());
  const double firstDeal = owner.service().matchStart()->seed;
  // Turns 2 and 3: the owner plays and wins both.
  owner.plays = true;
  ASSERT_TRUE(pump({&owner, &guest}, [&] {
    return owner.panelTitle() == "Victory" && guest.panelTitle() == "Defeat" &&
           lintrel::isTrue(owner.service().gameRecord(), "isWinner");
  })) << owner.panelTitle() << " / " << guest.panelTitle();
  owner.shoot("turn_final_victory");
  guest.shoot("turn_final_defeat");
  for (const char* words : {"Total Points:", "Win Bonus RP:", "Win Bonus XP:", "Summary"})
    EXPECT_TRUE(owner.showsUncovered(words)) << words;
  const auto events = owner.analyticsEvents();
  const long long boards = std::count(events.begin(), events.end(), "Multiplayer Turn");
  EXPECT_EQ(boards, 3) << "each turn on a new board";
  EXPECT_EQ(owner.service().matchStart()->seed, firstDeal);

  for (auto* p : {&owner, &guest}) {
    const bool won = p == &owner;
    MatchPlayer& other = won ? guest : owner;
    const json record = p->service().gameRecord();
    SCOPED_TRACE(won ? "winner" : "loser");
    EXPECT_EQ(record["turnsWon"], won ? 2 : 0);
    EXPECT_EQ(record["turnsLost"], won ? 0 : 2);
    ASSERT_EQ(record["turnDetails"].size(), 3u);
    EXPECT_EQ(p->history().size(), 3u) << "each turn is booked";
    json profile = p->profile();
    EXPECT_EQ(profile["multiplayerGamesPlayed"], 3);
    EXPECT_EQ(profile["multiplayerGamesWon"], won ? 2 : 0);
    EXPECT_EQ(profile["multiplayerGamesLost"], won ? 0 : 2);
    EXPECT_EQ(record["opponents"][0]["newELO"], other.profile()["eloRating"]) << "both boards rate every turn alike";
    // The balance: every turn's reward points, and the winner's bonus of a half of their sum.
    long long turnPoints = 0;
    for (const auto& e : record["turnDetails"]) turnPoints += lintrel::wholeOr(e, "rewardPoints", 0);
    const long long bonus = won ? lintrel::matchrules::wholeCredit(turnPoints * 0.5) : 0;
    EXPECT_EQ(p->balance(), 5000 + turnPoints + bonus);
    EXPECT_FALSE(lintrel::isTrue(testing_support::storedGlobals(p->lib()), "multiplayerInProgress"));
  }
  EXPECT_GT(lintrel::wholeOr(owner.profile(), "eloRating", 0), 1000);
  EXPECT_LT(lintrel::wholeOr(guest.profile(), "eloRating", 0), 1000);
}

TEST_F(MatchGamesTest, AnOpponentWhoLeavesMidGameIsAForfeitWinNeverTheVictimsAbandonment) {
  MatchPlayer owner("Stay", port(), 1000), guest("Quit", port(), 1000);
  startMatch(owner, guest, lintrel::S_multiDeathMatch, "ranked");
  owner.plays = true;
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.board()->game().started() && owner.board()->game().score() > 0; }));
  // The guest leaves its board for the menu, as the back key does.
  // The owner's clock waits for the news, however slowly the network brings it.
  owner.frozen = true;
  guest.app().module<lintrel::Navigation>().navigate(std::string(lintrel::scenes::menu));
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.matchGame()->opponentGone(); }));
  owner.frozen = false;
  EXPECT_TRUE(owner.board()->gamePaused());
  EXPECT_EQ(owner.alertMessages(),
            std::vector<std::string>{"Your opponent has abandoned the game. You will get credit for a win if you complete the game."});
  EXPECT_FALSE(lintrel::isTrue(testing_support::storedGlobals(owner.lib()), "multiplayerInProgress")) << "nothing pending against the victim";
  owner.app().alerts().press(1);
  owner.board()->onPauseResume();
  ASSERT_TRUE(pump({&owner}, [&] { return owner.panelTitle() == "Victory"; })) << owner.panelTitle();
  json history = owner.history();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(totalOf(history[0]["opponentDetails"]), 0);
  EXPECT_EQ(owner.profile()["multiplayerGamesWon"], 1);
  EXPECT_EQ(lintrel::wholeOr(owner.profile(), "eloRating", 0), lintrel::Elo::Calculate(1000, 1000, 1, 0).first);
  // The next start books no abandoned match for the player who stayed, and one for the player who left.
  owner.lib().gameStartCheck();
  EXPECT_EQ(owner.profile()["multiplayerGamesLost"], 0);
  EXPECT_EQ(owner.profile()["multiplayerGamesWon"], 1);
  EXPECT_TRUE(guest.history().empty());
  guest.lib().gameStartCheck();
  EXPECT_EQ(guest.profile()["multiplayerGamesLost"], 1);
  EXPECT_LT(lintrel::wholeOr(guest.profile(), "eloRating", 0), 1000);
}

TEST_F(MatchGamesTest, AForgedOrSecondRecordFromTheOpponentIsRefused) {
  MatchPlayer owner("Honest", port(), 1000), guest("Forger", port(), 1000);
  startMatch(owner, guest, lintrel::S_multiDeathMatch, "casual");
  guest.plays = true;
  // Mid-game the guest claims a finished game far past any score, then one in words.
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return guest.board()->game().started() && owner.board()->game().started(); }));
  // A board event the guest sends plays on the owner's board: its Unlock Switch is held at once,
  // before the schedule's first event could come.
  ASSERT_LT(owner.board()->game().clock().tick, 20);
  guest.service().notifyOpponent(lintrel::Multiplayer2::notifications.sendEvent, "blackhole");
  owner.frozen = true;
  ASSERT_TRUE(pump({&owner, &guest},
                   [&] { return owner.board()->game().unlockSwitch() == lintrel::UnlockSwitchState::cut; }));
  owner.frozen = false;
  json forged = guest.service().gameRecord();
  for (const char* k : {"startTimestamp", "endTimestamp", "bonusTimeGained", "totalMoves", "doubleScores",
                        "tripleScores", "quadScores", "pentaScores", "bombs", "bonusDropScore"})
    forged[k] = 0;
  forged["preliminaryScore"] = 1e15;
  guest.service().sendGameChat(forged.dump());
  forged["preliminaryScore"] = "99999999";
  guest.service().sendGameChat(forged.dump());
  owner.frozen = guest.frozen = true;
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.countLog("match record from the opponent was refused") == 2; }));
  owner.frozen = guest.frozen = false;
  EXPECT_FALSE(owner.matchGame()->opponentRecord());

  // Right after its real record, the guest sends a second one for the same game, while the owner
  // still plays (its clock held).
  owner.frozen = true;
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return guest.matchGame() && guest.matchGame()->ownGameOver(); }));
  forged["preliminaryScore"] = 0;
  guest.service().sendGameChat(forged.dump());
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.countLog("second match record") == 1; }));
  ASSERT_TRUE(owner.matchGame()->opponentRecord());
  owner.frozen = false;
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.panelTitle() == "Defeat" && guest.panelTitle() == "Victory"; }))
      << owner.panelTitle() << " / " << guest.panelTitle();
  EXPECT_EQ(owner.panelTitle(), "Defeat");
  EXPECT_EQ(totalOf(owner.history()[0]["opponentDetails"]), totalOf(guest.history()[0]));
  EXPECT_EQ(owner.profile()["multiplayerGamesLost"], 1);
  EXPECT_EQ(guest.profile()["multiplayerGamesWon"], 1);
  EXPECT_EQ(owner.profile()["eloRating"], 1000) << "a casual match rates nothing";
  EXPECT_FALSE(owner.history()[0].contains("newELO"));
}

// A board that has finished waits for the opponent's record only so long: an opponent that sends
// nothing, or a record the board refuses, ends the wait as an abandoned opponent with its alert.
TEST_F(MatchGamesTest, AWaitForTheOpponentsRecordIsBoundedAndEndsAsAnAbandonedOpponent) {
  struct Case {
    const char* names[2];
    bool refusedRecord;  // the opponent's one record is malformed, rather than never sent
  };
  for (const Case& c : {Case{{"Wait1", "Mute1"}, false}, Case{{"Wait2", "Bad2"}, true}}) {
    SCOPED_TRACE(c.refusedRecord ? "a refused record" : "no record at all");
    MatchPlayer owner(c.names[0], port(), 1000), guest(c.names[1], port(), 1000);
    startMatch(owner, guest, lintrel::S_multiDeathMatch, "casual");
    owner.plays = true;
    ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.board()->game().started() && guest.board()->game().started(); }));
    if (c.refusedRecord) {
      guest.service().sendGameChat(R"({"preliminaryScore":"a great many"})");
      ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.countLog("match record from the opponent was refused") == 1; }));
    }
    // The opponent's game never ends: it stays in the room and sends nothing more.
    guest.frozen = true;
    owner.holdWhileWaiting = false;
    ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.matchGame()->ownGameOver(); }));
    const std::int64_t waitingSince = owner.app().clock().nowMs();
    ASSERT_TRUE(pump({&owner, &guest}, [&] { return !owner.alertMessages().empty(); }));
    const std::int64_t waited = owner.app().clock().nowMs() - waitingSince;
    if (c.refusedRecord) EXPECT_LT(waited, 1000) << "a refused record will not come again";
    else EXPECT_GE(waited, lintrel::MatchGame::kOpponentWaitMs);
    EXPECT_EQ(owner.alertMessages(),
              std::vector<std::string>{"Your opponent has abandoned the game. You will get credit for a win if you complete the game."});
    owner.app().alerts().press(1);
    ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.panelTitle() == "Victory"; })) << owner.panelTitle();
    EXPECT_EQ(owner.profile()["multiplayerGamesWon"], 1);
    EXPECT_FALSE(lintrel::isTrue(testing_support::storedGlobals(owner.lib()), "multiplayerInProgress"));
  }
}

// A board that is still there, paused far past the bound, is waited for as long as it lasts: its
// live score keeps coming under the pause menu, so the board that finished never takes it as gone,
// and both devices book one result, each the other's mirror.
TEST_F(MatchGamesTest, ABoardPausedWhileTheOtherWaitsIsNeverTakenAsGoneAndBothBookOneResult) {
  MatchPlayer owner("Paused", port(), 1000), guest("Waiter", port(), 1000);
  startMatch(owner, guest, lintrel::S_multiDeathMatch, "casual");
  guest.plays = true;
  guest.holdWhileWaiting = false;  // the bound for a silent board runs on the waiting board's clock
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.board()->game().started() && guest.board()->game().started(); }));
  owner.board()->pauseGame();
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return guest.matchGame()->ownGameOver(); }));
  const std::int64_t waitingSince = guest.now();
  ASSERT_TRUE(pump({&owner, &guest},
                   [&] { return guest.now() > waitingSince + 60000 || guest.matchGame()->opponentGone(); }));
  EXPECT_TRUE(owner.board()->gamePaused());
  EXPECT_FALSE(guest.matchGame()->opponentGone()) << "a paused board is not gone";
  EXPECT_TRUE(guest.alertMessages().empty());
  EXPECT_EQ(guest.panelTitle(), "Finishing Turn...");
  owner.board()->onPauseResume();
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.panelTitle() == "Defeat" && guest.panelTitle() == "Victory"; }))
      << owner.panelTitle() << " / " << guest.panelTitle();
  for (auto* p : {&owner, &guest}) {
    const bool won = p == &guest;
    MatchPlayer& other = won ? owner : guest;
    SCOPED_TRACE(won ? "the board that waited" : "the board that was paused");
    ASSERT_EQ(p->history().size(), 1u);
    EXPECT_EQ(totalOf(p->history()[0]["opponentDetails"]), totalOf(other.history()[0])) << "the other's real record";
    EXPECT_EQ(p->profile()["multiplayerGamesWon"], won ? 1 : 0);
    EXPECT_EQ(p->profile()["multiplayerGamesLost"], won ? 0 : 1);
  }
}

// A turn panel that has said it is ready waits for the next turn only so long.
TEST_F(MatchGamesTest, AWaitForTheNextTurnIsBoundedAndForfeitsTheMatch) {
  MatchPlayer owner("Next1", port(), 1000), guest("Next2", port(), 1000);
  startMatch(owner, guest, lintrel::S_multiBestThree, "casual");
  // Neither moves: a tie, and both turn panels count down.
  ASSERT_TRUE(pump({&owner, &guest}, [&] {
    return owner.panelTitle() == "Tie, replaying..." && guest.panelTitle() == "Tie, replaying...";
  }));
  // The guest never says it is ready.
  guest.frozen = true;
  owner.holdWhileWaiting = false;
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.matchGame()->waitingForOpponent(); }));
  const std::int64_t waitingSince = owner.app().clock().nowMs();
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return !owner.alertMessages().empty(); }));
  EXPECT_GE(owner.app().clock().nowMs() - waitingSince, lintrel::MatchGame::kOpponentWaitMs);
  EXPECT_EQ(owner.alertMessages(), std::vector<std::string>{"Your opponent has abandoned the match."});
  owner.shoot("next_turn_wait_ended");
  owner.app().alerts().press(1);
  ASSERT_TRUE(pump({&owner}, [&] { return owner.panelTitle() == "Victory" && owner.panelText("Total Points:"); }))
      << owner.panelTitle();
  EXPECT_TRUE(lintrel::isTrue(owner.service().gameRecord(), "isWinner"));
}

TEST_F(MatchGamesTest, ABoardEventSentWithAGrantedSendPlaysOnceOnTheOtherBoard) {
  MatchPlayer owner("Target", port(), 1000), guest("Sender", port(), 1000);
  startMatch(owner, guest, lintrel::S_multiDeathMatch, "casual");
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return guest.board()->game().started() && owner.board()->game().started(); }));
  // Only the sent event is looked for: the match's own schedule is held on both boards.
  for (MatchPlayer* p : {&owner, &guest}) lintrel::events::EventController::of(*p->board())->stopSchedule();

  lintrel::MatchGame& sender = *guest.matchGame();
  EXPECT_EQ(sender.eventSends().count("meteors"), 0) << "every board starts without sends";
  EXPECT_FALSE(sender.sendBoardEvent("meteors"));
  sender.eventSends().grant("meteors", 1);
  ASSERT_TRUE(sender.sendBoardEvent("meteors"));
  EXPECT_EQ(sender.eventSends().count("meteors"), 0);
  eng::Button* button = sender.eventSends().button("meteors");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FLOAT_EQ(button->alpha, 0.2f);
  EXPECT_FALSE(sender.sendBoardEvent("meteors")) << "a spent kind sends nothing more";

  // The other board's clock is held until the event is there, however slowly the network carries it.
  owner.frozen = true;
  ASSERT_TRUE(pump({&owner, &guest},
                   [&] { return owner.board()->game().unlockSwitch() == lintrel::UnlockSwitchState::cut; }));
  owner.frozen = false;
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.countLog("### board event meteors") == 1; }));
  const std::int64_t played = owner.now();
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.now() > played + 4000; }));
  EXPECT_EQ(owner.countLog("### board event meteors"), 1) << "played once";
  EXPECT_EQ(guest.countLog("### board event"), 0) << "the sender's own board plays nothing";

  // A kind with a send left goes off at the sender's time-up, before its Bonus Stage: nothing more
  // is sent from there.
  sender.eventSends().grant("asteroid", 2);
  ASSERT_TRUE(sender.sendBoardEvent("asteroid"));
  eng::Button* asteroid = sender.eventSends().button("asteroid");
  ASSERT_NE(asteroid, nullptr);
  EXPECT_TRUE(asteroid->isEnabled()) << "one send is left";
  ASSERT_TRUE(pump({&owner, &guest}, [&] {
    return guest.board()->game().stageState() != lintrel::StageState::notstarted;
  }));
  ASSERT_FALSE(sender.ownGameOver()) << "the first end of the game, not yet the second";
  EXPECT_EQ(sender.eventSends().count("asteroid"), 1);
  EXPECT_FALSE(asteroid->isEnabled());
  EXPECT_FLOAT_EQ(asteroid->alpha, 0.2f);
  EXPECT_FALSE(sender.sendBoardEvent("asteroid")) << "a send after time-up is refused";
  EXPECT_EQ(sender.eventSends().count("asteroid"), 1) << "and nothing is spent";
}

// A game that is closed leaves its room on the way out: the opponent hears of it at once (long
// before the room's reconnection window would end), and a room it waited in is never offered to
// the next searcher.
TEST_F(MatchGamesTest, ClosingTheGameLeavesItsRoom) {
  const auto closeGame = [](MatchPlayer& p) {
    lintrel::installSystemEvents(p.app(), p.lib().globals());
    p.app().device().raise(eng::AppEvent::Exit);
  };
  const auto soon = [](std::initializer_list<MatchPlayer*> players, const std::function<bool()>& done) {
    return testing_support::waitFor(players, [](MatchPlayer& p) { p.frame(); }, done, std::chrono::seconds(10));
  };
  {
    SCOPED_TRACE("mid-match");
    MatchPlayer owner("Stays", port(), 1000), guest("Closes", port(), 1000);
    startMatch(owner, guest, lintrel::S_multiDeathMatch, "casual");
    ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.board()->game().started(); }));
    owner.frozen = true;  // the owner's clock waits for the news
    closeGame(guest);
    EXPECT_FALSE(guest.service().connected());
    ASSERT_TRUE(soon({&owner}, [&] { return owner.matchGame()->opponentGone(); }));
    owner.frozen = false;
    EXPECT_EQ(owner.alertMessages(),
              std::vector<std::string>{"Your opponent has abandoned the game. You will get credit for a win if you complete the game."});
  }
  {
    SCOPED_TRACE("waiting in its room");
    MatchPlayer waiting("Waits", port()), searcher("Searches", port());
    std::string waitedIn, searcherRoom;
    int found = 0;
    waiting.service().findMatch(
        lintrel::S_multiBestFive, "ranked", false, [&](const std::string& r) { waitedIn = r; }, nullptr, nullptr);
    ASSERT_TRUE(pump({&waiting}, [&] { return !waitedIn.empty(); }));
    closeGame(waiting);
    searcher.service().findMatch(
        lintrel::S_multiBestFive, "ranked", false, [&](const std::string& r) { searcherRoom = r; },
        [&](const lintrel::MatchRecord&) { ++found; }, nullptr);
    ASSERT_TRUE(pump({&searcher}, [&] { return !searcherRoom.empty(); }));
    EXPECT_NE(searcherRoom, waitedIn) << "the closed game's room is gone";
    EXPECT_EQ(found, 0);
  }
}

TEST_F(MatchGamesTest, AnOpponentWhoLeavesATurnMatchPaysTheFeeBackAndForfeitsTheMatch) {
  struct Case {
    const char* gameType;
    double fee;  // what the match-found prompt took at Join Game
    const char* alert;
    const char* names[2];
  };
  const Case cases[] = {
      {lintrel::S_multiBestFive, 100,
       "Your opponent has abandoned the match. Your buy in has been refunded to your Reward Points balance.",
       {"Five1", "Five2"}},
      // A best of three took nothing, so nothing is paid back and the alert says nothing of it.
      {lintrel::S_multiBestThree, 0, "Your opponent has abandoned the match.", {"Three1", "Three2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameType);
    // Each globals document the owner writes once its opponent leaves, as a crash right after that
    // write would leave it; it outlives the players, whose ends may still write.
    std::vector<json> written;
    MatchPlayer owner(c.names[0], port(), 1000), guest(c.names[1], port(), 1000);
    startMatch(owner, guest, c.gameType, "casual");
    EXPECT_EQ(owner.balance(), 5000 - c.fee) << "Join Game took the fee";
    const std::size_t linesBefore = testing_support::storedGlobals(owner.lib()).value("transactions", json::array()).size();
    owner.plays = true;
    ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.board()->game().started() && guest.board()->game().started(); }));
    // The owner's clock waits for the news, however slowly the network brings it.
    owner.frozen = true;
    owner.app().module<eng::JsonDocuments>().onWritten = [&](const std::string& name) {
      if (name != lintrel::File_globals) return;
      std::ifstream in(owner.documentPath(name));
      written.push_back(json::parse(in, nullptr, false));
    };
    guest.app().module<lintrel::Navigation>().navigate(std::string(lintrel::scenes::menu));
    ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.matchGame()->opponentGone(); }));
    owner.frozen = false;
    owner.app().module<eng::JsonDocuments>().onWritten = nullptr;
    EXPECT_EQ(owner.balance(), 5000) << "the fee came back, or none was taken";
    // Still open with its fee, or closed and the fee paid back, never one without the other: the
    // refund goes in the write that closes the match.
    ASSERT_FALSE(written.empty());
    for (const json& doc : written) {
      const bool open = lintrel::isTrue(doc, "multiplayerInProgress");
      const bool paidBack = doc["rewardPointBalance"] == 5000;
      EXPECT_TRUE(c.fee > 0 ? open != paidBack : paidBack) << doc.dump();
    }
    EXPECT_EQ(owner.alertMessages(), std::vector<std::string>{c.alert});
    owner.shoot(std::string("turn_abandoned_") + c.gameType);
    json statement = testing_support::storedGlobals(owner.lib()).value("transactions", json::array());
    if (c.fee > 0) {
      ASSERT_EQ(statement.size(), linesBefore + 1);
      EXPECT_EQ(statement.back()["productName"], "Buy In refund for abandoned ranked match.");
    } else {
      EXPECT_EQ(statement.size(), linesBefore) << "no refund line for a match that took nothing";
    }
    EXPECT_FALSE(lintrel::isTrue(testing_support::storedGlobals(owner.lib()), "multiplayerInProgress"));
    owner.app().alerts().press(1);
    owner.board()->onPauseResume();
    // The turn played out is won over nothing, and with it the match.
    ASSERT_TRUE(pump({&owner}, [&] { return owner.panelTitle() == "Victory" && owner.panelText("Total Points:"); }))
        << owner.panelTitle();
    EXPECT_TRUE(lintrel::isTrue(owner.service().gameRecord(), "isWinner"));
    EXPECT_EQ(owner.service().gameRecord()["turnsWon"], 1);
    EXPECT_EQ(owner.history().size(), 1u);
    EXPECT_EQ(owner.profile()["multiplayerGamesWon"], 1);
    owner.holdAtEnd = false;
    ASSERT_TRUE(pump({&owner}, [&] { return owner.scenes().currentKey() == lintrel::scenes::careerSummary; }));
    EXPECT_EQ(owner.history().size(), 1u) << "booked once";
  }
}

TEST_F(MatchGamesTest, ARankedBuyInPaysItsPotAtTheEndAndTheWinnerSeesThePurchaseHistory) {
  MatchPlayer owner("Pot1", port(), 1000), guest("Pot2", port(), 1000);
  for (auto* p : {&owner, &guest}) p->service().chooseRankedBuyIn(3, 500);
  startMatch(owner, guest, lintrel::S_multiRankedBuyIn, "ranked");  // Join Game takes the stake
  owner.plays = true;
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.panelTitle() == "Victory" && owner.panelText("Rating:"); }))
      << owner.panelTitle() << " / " << guest.panelTitle();
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return guest.panelTitle() == "Defeat" && guest.panelText("Rating:"); }));
  EXPECT_EQ(owner.panelText("Points so far:"), nullptr);
  owner.shoot("buyin_final_victory");
  EXPECT_EQ(owner.service().gameRecord()["turnsWon"], 2);
  // The turns book no reward points and no history entry; the pot goes to the winner at the end.
  EXPECT_EQ(owner.balance(), 5000 - 500 + 1000);
  EXPECT_EQ(guest.balance(), 5000 - 500);
  EXPECT_EQ(testing_support::storedGlobals(owner.lib())["transactions"].back()["productName"], "Ranked Buy In Game Winnings (credit)");
  EXPECT_TRUE(owner.history().empty());
  EXPECT_EQ(owner.profile()["multiplayerGamesWon"], 2);
  EXPECT_GT(lintrel::wholeOr(owner.profile(), "experienceForLevel", 0), 0) << "the turns' experience is kept";
  const long long rating = lintrel::wholeOr(owner.profile(), "eloRating", 0);
  const long long change = rating - lintrel::wholeOr(owner.service().gameRecord(), "previousELO", 0);
  EXPECT_NE(owner.panelText(std::to_string(rating) + " (+" + std::to_string(change) + ")"), nullptr);
  owner.holdAtEnd = guest.holdAtEnd = false;
  ASSERT_TRUE(pump({&owner, &guest}, [&] {
    return owner.scenes().currentKey() == lintrel::scenes::purchaseHistory &&
           guest.scenes().currentKey() == lintrel::scenes::careerSummary;
  }));
}

}  // namespace
}  // namespace matchtest
