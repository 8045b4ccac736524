// Two game devices with the real screens, matched through the real match server on loopback: the
// game-type scene, the setup panel, the match-found prompt, the invite-code overlay, both Match
// Found screens and the career board.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/display/stage.hpp"
#include "engine/driver/driver.hpp"
#include "engine/native/alerts.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "engine/widget/text_field.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/social/invitations.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virariviui/match_prompt.hpp"
#include "game/main/app_links.hpp"
#include "game/main/scene_registry.hpp"
#include "game/virarivi/multiplayer/creatematch.hpp"
#include "game/virarivi/multiplayer/matchfound.hpp"
#include "game/virarivi/multiplayer/staticmatchfound.hpp"
#include "game/virarivi/multiplayer/useinvitecode.hpp"
#include "tests/game/libraries/match_service/shared_match_server.hpp"
#include "tests/support/headless_device.hpp"
#include "tests/support/wait_for.hpp"
#include "support/stored_globals.hpp"

namespace {

using nlohmann::json;
constexpr const char* kGameType = "virarivi.multiplayer.multiplaytype";
constexpr const char* kStaticFound = "virarivi.multiplayer.staticmatchfound";
constexpr const char* kBoard = "virarivi.playvirarivi";

// A device of the whole game with one career profile, pointed at the test's match server. A name
// belongs to the install that signed it in first, so every test has players of its own.
struct ScreenDevice : testing_support::HeadlessDevice {
  ScreenDevice(const std::string& name, const std::string& server, long long rewardPoints = 0) {
    std::ofstream(settingsPath()) << json{{"matchServer", server}}.dump();
    lintrel::registerScenes(app());
    lib().newProfile(name, "", {"assets/badges/baseball_badge.png", "assets/badges/baseball_badge_over.png",
                                "assets/badges/baseball_badge_small.png",
                                "assets/badges/baseball_badge_small_over.png"});
    auto profile = lib().setCurrentProfile(name);
    profile->level = 3;
    lib().saveProfile(*profile);
    json g = testing_support::storedGlobals(lib());
    g["rewardPointBalance"] = rewardPoints;
    testing_support::plantGlobals(lib(), g);
  }
  lintrel::Multiplayer2& match() { return app().module<lintrel::Multiplayer2>(); }
  lintrel::MatchPrompt& prompt() { return app().module<lintrel::MatchPrompt>(); }
  lintrel::CreateMatch& panel() { return app().module<lintrel::CreateMatch>(); }
  lintrel::MatchFound& found() { return app().module<lintrel::MatchFound>(); }
  std::string current() { return scenes().currentKey(); }
  double balance() { return lintrel::numberOr(testing_support::storedGlobals(lib()), "rewardPointBalance", -1); }
  bool shows(const std::string& text) { return driver().hasText(text); }
  std::string topAlert() { return app().alerts().count() ? app().alerts().open().back().message : ""; }
  std::string opponentOnPrompt() {
    auto* name = prompt().group() ? testing_support::findNamed(*prompt().group(), "opponent name") : nullptr;
    return name ? static_cast<eng::Text*>(name)->text() : "";
  }
  // The game-type scene, then a game type and one of the panel's search buttons.
  void search(const std::string& box, const std::string& button) {
    if (current() != kGameType) {
      scenes().gotoScene(kGameType);
      wait(600);
    }
    tapText(box);
    wait(1200);
    tapText(button);
    wait(700);
  }
  lintrel::UseInviteCodeOverlay* overlay() {
    return dynamic_cast<lintrel::UseInviteCodeOverlay*>(scenes().overlay());
  }
  // The invite-code overlay over the game-type scene, with a code typed into its field.
  void typeCode(const std::string& code) {
    if (!overlay()) {
      if (current() != kGameType) scenes().gotoScene(kGameType), wait(600);
      tapText("Use Invite Code");
      wait(400);
    }
    ASSERT_NE(overlay(), nullptr);
    tapCentre(*overlay()->field());
    auto& keyboard = app().module<eng::TextFields>();
    while (!overlay()->field()->text().empty()) keyboard.backspace();
    if (!code.empty()) {
      ASSERT_TRUE(keyboard.typeText(code));
    }
    step();
  }
};

// Runs the network's answers on every device until the condition holds, without moving their
// clocks (the screens' timers move only where a test waits); gives up after 15 s of wall time.
bool pump(std::initializer_list<ScreenDevice*> devices, const std::function<bool()>& done) {
  return testing_support::waitFor(
      devices, [](ScreenDevice& d) { d.app().runPosted(); }, done, std::chrono::seconds(15));
}

class MatchScreensTest : public matchtest::SharedMatchServerTest {
 protected:

  // Both search the same pool from the game-type scene until both prompts show; the host first.
  static void meet(ScreenDevice& host, ScreenDevice& guest, const std::string& box) {
    host.search(box, "Find Match");
    ASSERT_TRUE(pump({&host}, [&] { return host.match().currentlyQueued(); }));
    guest.search(box, "Find Match");
    ASSERT_TRUE(pump({&host, &guest}, [&] { return host.prompt().showing() && guest.prompt().showing(); }));
    host.wait(600), guest.wait(600);  // the prompts' fade
  }
  // Both press Join Game, the guest first; the host then starts the match 3 s after the acceptance.
  static void joinAndStart(ScreenDevice& host, ScreenDevice& guest) {
    guest.tapText("Join Game");
    guest.wait(100);
    host.tapText("Join Game");
    host.wait(100);
    ASSERT_TRUE(pump({&host, &guest}, [&] {
      const lintrel::MatchOpponent* guestEntry = host.match().matchRecord().opponentOf("");
      return guestEntry && guestEntry->accepted;
    }));
    host.wait(3100);
    ASSERT_TRUE(pump({&host, &guest}, [&] { return guest.match().inProgress(); }));
    host.wait(600), guest.wait(600);
  }
};

TEST_F(MatchScreensTest, BothPlayersMeetSeeEachOtherOnMatchFoundAndStartOneBoard) {
  ScreenDevice ann("Ann", address()), bob("Bob", address());
  ann.scenes().gotoScene(kGameType);
  ann.wait(600);
  ASSERT_EQ(ann.current(), kGameType);
  ann.tapText("Death Match");
  ann.wait(1200);
  ann.tapText("Find Match");
  ann.wait(700);
  ASSERT_TRUE(pump({&ann}, [&] { return ann.match().currentlyQueued(); }));
  ann.wait(2000);  // the label runs
  EXPECT_TRUE(ann.shows("You are now queued. You can leave this screen or even start a Solo game and will be "
                        "prompted when an opponent is found.\n\nYou can also use the invite code to invite a friend."));
  EXPECT_EQ(ann.panel().createButton()->label(), "Queued   ");
  // A public casual Death Match has a code too, for a friend to join by; it comes with the room's record.
  ASSERT_TRUE(pump({&ann}, [&] { return !ann.match().inviteCode().empty(); }));
  ann.wait(200);
  EXPECT_EQ(ann.panel().inviteCode, ann.match().inviteCode());
  EXPECT_TRUE(ann.shows("Optional Invite Code"));
  EXPECT_TRUE(ann.shows(ann.panel().inviteCode));
  ann.shoot("queued");

  // The host may leave the screen while queued: the prompt finds it anywhere.
  ann.scenes().gotoScene("menu");
  ann.wait(600);
  bob.search("Death Match", "Find Match");
  ASSERT_TRUE(pump({&ann, &bob}, [&] { return ann.prompt().showing() && bob.prompt().showing(); }));
  ann.wait(600), bob.wait(600);
  for (ScreenDevice* d : {&ann, &bob}) {
    EXPECT_TRUE(d->shows("A multiplayer opponent has been found, would you like to join the game?"));
    EXPECT_TRUE(d->shows(" Casual Death Match"));
  }
  EXPECT_EQ(ann.opponentOnPrompt(), "Bob");
  EXPECT_EQ(bob.opponentOnPrompt(), "Ann");
  bob.shoot("matchprompt");

  bob.tapText("Join Game");
  bob.wait(100);
  ann.tapText("Join Game");
  ann.wait(700);  // to the game-type scene, which shows the Match Found panel
  ASSERT_EQ(ann.current(), kGameType);
  for (ScreenDevice* d : {&ann, &bob}) {
    EXPECT_TRUE(d->shows("Match Found! "));
    EXPECT_TRUE(d->shows("Level 3: Starting Game"));
    EXPECT_TRUE(d->shows("VS"));
  }
  ASSERT_NE(ann.found().group(), nullptr);
  ASSERT_NE(bob.found().group(), nullptr);
  EXPECT_EQ(ann.found().turnButton()->label(), "Working...");
  EXPECT_EQ(bob.found().turnButton()->label(), "Waiting...");
  EXPECT_NE(testing_support::findButton(*ann.found().group(), "card Bob"), nullptr);
  EXPECT_NE(testing_support::findButton(*bob.found().group(), "card Ann"), nullptr);
  bob.shoot("matchfound");

  ASSERT_TRUE(pump({&ann, &bob}, [&] { return ann.found().startScheduled(); }));
  ann.wait(3100);
  ASSERT_TRUE(pump({&ann, &bob}, [&] { return bob.match().inProgress(); }));
  ann.wait(600), bob.wait(600);
  EXPECT_EQ(ann.current(), kBoard);
  EXPECT_EQ(bob.current(), kBoard);
  ASSERT_TRUE(ann.match().matchStart() && bob.match().matchStart());
  EXPECT_EQ(ann.match().matchStart()->seed, bob.match().matchStart()->seed);
  EXPECT_EQ(ann.panel().group(), nullptr) << "the setup panel went with the start";
  EXPECT_EQ(ann.panel().connectTimer, 0u);
}

TEST_F(MatchScreensTest, TheTwentiethTickOfTheCountdownLeavesTheQueue) {
  ScreenDevice cal("Cal", address()), dan("Dan", address());
  ASSERT_NO_FATAL_FAILURE(meet(cal, dan, "Best of 3"));
  EXPECT_EQ(dan.prompt().countdownText()->text(), "20 seconds to accept invitation.");
  dan.wait(1000);
  EXPECT_EQ(dan.prompt().countdownText()->text(), "19 seconds to accept invitation.");
  dan.wait(18000);
  EXPECT_EQ(dan.prompt().countdownText()->text(), "1 seconds to accept invitation.");
  EXPECT_TRUE(dan.prompt().showing());
  dan.wait(1000);
  EXPECT_FALSE(dan.prompt().showing());
  EXPECT_FALSE(dan.match().currentlyQueued());
  EXPECT_FALSE(dan.panel().searching()) << "back to choosing";
  // The host hears that the other side went, and is put back into the queue.
  ASSERT_TRUE(pump({&cal, &dan}, [&] { return cal.app().alerts().count() == 1; }));
  EXPECT_EQ(cal.topAlert(), "Your opponent did not accept the invitation, returning you to the Multiplayer queue.");
  cal.app().alerts().press(1);
  cal.wait(100);
  EXPECT_FALSE(cal.prompt().showing());
  EXPECT_TRUE(cal.panel().searching());
  ASSERT_TRUE(pump({&cal}, [&] { return cal.match().currentlyQueued(); }));
}

TEST_F(MatchScreensTest, AnOpponentLeavingAfterJoinGameGivesTheFeeBackAndCancelsTheStart) {
  ScreenDevice eve("Eve", address(), 500), fay("Fay", address(), 500);
  for (ScreenDevice* d : {&eve, &fay}) {
    d->search("Best of 5", "Find Match");
    ASSERT_EQ(d->app().alerts().count(), 1u) << "the entry fee is confirmed once a run";
    d->app().alerts().press(1);
    d->wait(700);
    ASSERT_TRUE(pump({&eve, &fay}, [&] { return d->match().currentlyQueued(); }));
  }
  ASSERT_TRUE(pump({&eve, &fay}, [&] { return eve.prompt().showing() && fay.prompt().showing(); }));
  eve.wait(600), fay.wait(600);
  EXPECT_TRUE(eve.shows(" Casual Best of Five"));
  fay.tapText("Join Game");
  fay.wait(100);
  eve.tapText("Join Game");
  eve.wait(100);
  EXPECT_EQ(eve.balance(), 400);
  EXPECT_EQ(fay.balance(), 400);
  ASSERT_TRUE(pump({&eve, &fay}, [&] { return eve.found().startScheduled(); }));
  // The guest goes before the host's start.
  fay.match().leaveRoom();
  ASSERT_TRUE(pump({&eve, &fay}, [&] { return eve.app().alerts().count() == 1; }));
  EXPECT_FALSE(eve.found().startScheduled());
  EXPECT_EQ(eve.balance(), 500);
  eve.wait(3500);
  EXPECT_FALSE(eve.match().inProgress()) << "the cancelled start never came";
  eve.app().alerts().press(1);
  eve.wait(100);
  EXPECT_EQ(eve.found().group(), nullptr);
  EXPECT_TRUE(eve.panel().searching());
  ASSERT_TRUE(pump({&eve}, [&] { return eve.match().currentlyQueued(); }));
  EXPECT_EQ(eve.balance(), 500) << "paid back once";
}

TEST_F(MatchScreensTest, APrivateMatchIsJoinedByItsTypedCodeInAnyCaseAndNoOther) {
  ScreenDevice gil("Gil", address()), hal("Hal", address()), ivy("Ivy", address());
  for (ScreenDevice* host : {&gil, &ivy}) {
    host->search("Death Match", "Private Match");
    ASSERT_TRUE(pump({host}, [&] { return !host->match().inviteCode().empty(); }));
    host->wait(200);
  }
  const std::string code = gil.panel().inviteCode;
  ASSERT_EQ(code, gil.match().inviteCode());
  EXPECT_TRUE(gil.shows("Invitation Code"));
  EXPECT_TRUE(gil.shows(code));
  EXPECT_EQ(gil.panel().privateButton()->label().rfind("Inviting", 0), 0u);
  // Without a mail or message program here, the invitations show their text to copy.
  gil.tapText("Text");
  EXPECT_EQ(gil.topAlert(), lintrel::textInviteBody(code));
  gil.app().alerts().press(2);
  gil.tapText("Email");
  EXPECT_EQ(gil.topAlert(), lintrel::emailInvitePlainText(code, lintrel::S_multiDeathMatch, lintrel::getAppStoreUrl(gil.app()),
                                                          lintrel::getPlayStoreUrl(gil.app())));
  gil.app().alerts().press(2);

  std::string typed = code;
  for (auto& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ASSERT_NO_FATAL_FAILURE(hal.typeCode(" " + typed + " "));
  hal.shoot("useinvitecode");
  hal.tapText("Join Game");
  ASSERT_TRUE(pump({&gil, &hal, &ivy}, [&] { return gil.prompt().showing() && hal.prompt().showing(); }));
  hal.wait(600), gil.wait(600);
  EXPECT_EQ(hal.overlay(), nullptr) << "a found room closes the overlay";
  EXPECT_EQ(hal.current(), kGameType);
  EXPECT_EQ(hal.opponentOnPrompt(), "Gil");
  EXPECT_EQ(hal.match().matchRecord().roomId, gil.match().matchRecord().roomId);
  EXPECT_FALSE(ivy.prompt().showing());

  hal.tapText("Join Game");
  hal.wait(700);
  ASSERT_EQ(hal.current(), kStaticFound);
  for (const char* text : {"Match Found! ", " Casual Death Match", "Level 3: Starting Game", "Gil", "Hal", "VS",
                           "Waiting...", "R:1000"})
    EXPECT_TRUE(hal.shows(text)) << text;
  hal.shoot("staticmatchfound");
  gil.tapText("Join Game");
  gil.wait(100);
  EXPECT_EQ(gil.found().turnButton()->label(), "Working...");
  ASSERT_TRUE(pump({&gil, &hal}, [&] { return gil.found().startScheduled(); }));
  gil.wait(3100);
  ASSERT_TRUE(pump({&gil, &hal}, [&] { return hal.match().inProgress(); }));
  gil.wait(600), hal.wait(600);
  EXPECT_EQ(gil.current(), kBoard);
  EXPECT_EQ(hal.current(), kBoard);
  ASSERT_TRUE(gil.match().matchStart() && hal.match().matchStart());
  EXPECT_EQ(gil.match().matchStart()->seed, hal.match().matchStart()->seed);
  EXPECT_FALSE(ivy.prompt().showing()) << "the other private room was never joined";
}

TEST_F(MatchScreensTest, TheOverlayChecksWhatIsTypedAndACancelledLookupJoinsNothing) {
  ScreenDevice jon("Jon", address()), kit("Kit", address());
  jon.search("Best of 3", "Private Match");
  ASSERT_TRUE(pump({&jon}, [&] { return !jon.match().inviteCode().empty(); }));

  kit.scenes().gotoScene(kGameType);
  kit.wait(600);
  kit.tapText("Use Invite Code");
  kit.wait(400);
  ASSERT_NE(kit.overlay(), nullptr);
  EXPECT_EQ(kit.overlay()->field()->text(), "Code");
  EXPECT_TRUE(kit.shows("Enter the invite code that was given to you by another player. This will let you join "
                        "their game directly."));
  // Unreadable texts show the error at once, without a lookup; a code of no room after the lookup
  // (short, or as long as the server's own codes).
  struct Case {
    const char* typed;
    bool lookedUp;
  };
  for (const Case& c : {Case{"", false}, Case{"ab-12", false}, Case{"ä1", false}, Case{"ZZZZ9", true},
                        Case{"zzzz9zzz", true}, Case{"ZZZZ9ZZZZ9Z", false}}) {
    SCOPED_TRACE(c.typed);
    ASSERT_NO_FATAL_FAILURE(kit.typeCode(c.typed));
    kit.overlay()->errorText()->visible = false;
    kit.tapText("Join Game");
    EXPECT_EQ(kit.overlay()->lookingUp(), c.lookedUp);
    if (c.lookedUp) {
      ASSERT_TRUE(pump({&kit}, [&] { return !kit.overlay()->lookingUp(); }));
    }
    EXPECT_TRUE(kit.overlay()->errorText()->visible);
    EXPECT_TRUE(kit.shows("Invalid code. The host may have closed the game."));
  }
  ASSERT_NO_FATAL_FAILURE(kit.typeCode("ABCDEFGHIJKLMNOPQRSTUVWXY"));
  EXPECT_EQ(kit.overlay()->field()->text(), "ABCDEFGHIJKLMNOPQRST") << "20 characters at most";

  // Cancel while the lookup of a real code is under way: the overlay closes and the room found
  // afterwards is not joined.
  ASSERT_NO_FATAL_FAILURE(kit.typeCode(jon.match().inviteCode()));
  kit.tapText("Join Game");
  kit.tapText("Cancel");
  kit.wait(300);
  EXPECT_EQ(kit.overlay(), nullptr);
  ASSERT_TRUE(pump({&jon, &kit}, [&] { return !kit.match().validatedInviteCode().empty(); }));
  for (int i = 0; i < 30; ++i) jon.step(), kit.step();
  EXPECT_FALSE(kit.prompt().showing());
  EXPECT_FALSE(jon.prompt().showing());
  EXPECT_FALSE(kit.match().currentlyQueued());
  EXPECT_EQ(kit.current(), kGameType);
}

TEST_F(MatchScreensTest, AnInvitationLinkJoinsItsRoomAndTheHostLeavingSendsTheGuestBack) {
  ScreenDevice lea("Lea", address()), max("Max", address());
  lea.search("Death Match", "Private Match");
  ASSERT_TRUE(pump({&lea}, [&] { return !lea.match().inviteCode().empty(); }));

  // A code that names no room: the alert, then the menu, whatever screen was showing.
  max.scenes().gotoScene("scores");
  max.wait(600);
  lintrel::handleAppLink(max.app(), "qdw2://invite=ZZZZ9");
  ASSERT_TRUE(pump({&max}, [&] { return max.app().alerts().count() == 1; }));
  EXPECT_EQ(max.app().alerts().open().back().title, "Voltrane Multiplayer");
  EXPECT_EQ(max.topAlert(), "The invitation code has expired, cannot join game.");
  max.app().alerts().press(1);
  max.wait(600);
  EXPECT_EQ(max.current(), "menu");

  // Max waits in a public room of his own when he follows the link: that room is given up, so the
  // next player of the pool gets a room of her own rather than his empty one.
  // (A pool no earlier test leaves a waiting player in: a device that goes keeps its place for the
  // server's reconnection window.)
  max.search("Death Match", "Find Match");
  ASSERT_TRUE(pump({&max}, [&] { return max.match().currentlyQueued(); }));
  const std::string abandoned = max.match().matchRecord().roomId.value_or("");
  max.scenes().gotoScene("menu");
  max.wait(600);
  lintrel::handleAppLink(max.app(), "qdw2://invite=" + lea.match().inviteCode());
  ASSERT_TRUE(pump({&lea, &max}, [&] { return lea.prompt().showing() && max.prompt().showing(); }));
  max.wait(600), lea.wait(600);
  EXPECT_EQ(max.current(), "menu") << "the prompt shows over the screen that was up";
  ScreenDevice nia("Nia", address());
  nia.search("Death Match", "Find Match");
  ASSERT_TRUE(pump({&nia, &max, &lea}, [&] { return nia.match().currentlyQueued(); }));
  // Once her room's record is read (it carries the room's code): with Max still in that room, it
  // would be full and he would be her opponent.
  ASSERT_TRUE(pump({&nia, &max, &lea}, [&] { return !nia.match().inviteCode().empty(); }));
  EXPECT_TRUE(nia.match().matchRecord().opponents.empty()) << "matched into " << abandoned;
  EXPECT_FALSE(nia.match().matchFound());
  max.tapText("Join Game");
  max.wait(700);
  ASSERT_EQ(max.current(), kStaticFound);
  lea.tapText("Join Game");
  lea.wait(100);
  ASSERT_TRUE(pump({&lea, &max}, [&] { return lea.found().startScheduled(); }));
  // The host goes before its start: the guest is told, and OK leads to the game-type scene.
  lea.match().leaveRoom();
  ASSERT_TRUE(pump({&lea, &max}, [&] { return max.app().alerts().count() == 1; }));
  EXPECT_EQ(max.topAlert(), "Your opponent did not accept the invitation, returning you to the Multiplayer queue.");
  max.app().alerts().press(1);
  max.wait(700);
  EXPECT_EQ(max.current(), kGameType);
  EXPECT_TRUE(max.shows("Level 3: Game Type"));
  EXPECT_FALSE(max.match().currentlyQueued());
  max.wait(5000);
  EXPECT_FALSE(max.match().inProgress());
}

}  // namespace
