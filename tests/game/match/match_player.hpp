#pragma once
// Two game devices that play a match to its end through the real match server on loopback: each
// device is the whole game (every scene registered), with one career profile and a player that can
// make moves on its career board.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "game/board/modes/move_picker.hpp"
#include "engine/native/alerts.hpp"
#include "game/board/career/match_game.hpp"
#include "game/board/play_scene.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/virariviui/match_prompt.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/main/scene_registry.hpp"
#include "game/libraries/match_service/match_server_process.hpp"
#include "support/headless_device.hpp"
#include "support/wait_for.hpp"
#include "support/stored_globals.hpp"

namespace matchtest {

class MatchPlayer : public testing_support::HeadlessDevice {
 public:
  MatchPlayer(const std::string& name, int serverPort, double rating = 1000) {
    lintrel::registerScenes(app());
    service().client().setServer("127.0.0.1", std::to_string(serverPort));
    lintrel::BadgeItem badge{"assets/badges/baseball_badge.png", "assets/badges/baseball_badge_over.png",
                             "assets/badges/baseball_badge_small.png", "assets/badges/baseball_badge_small_over.png"};
    lib().newProfile(name, "", badge, true);
    auto profile = lib().getCurrentProfile();
    profile->eloRating = rating;
    lib().saveProfile(*profile);
    nlohmann::json doc = testing_support::storedGlobals(lib());
    doc["playedIntro"] = true;
    doc["seenControlsTooltips"] = true;
    doc["helperTooltipDisabled"] = true;
    doc["rewardPointBalance"] = 5000;
    testing_support::plantGlobals(lib(), doc);
    // As the Match Found panel does: the start opens the career board.
    service().setOnStartGame(eng::kAppOwner, [this](const lintrel::MatchStart& start) {
      app().module<lintrel::Navigation>().navigate(std::string(lintrel::scenes::careerBoard),
                                                   lintrel::NavOptions{.params = start.toParams()});
    });
  }

  lintrel::Multiplayer2& service() { return app().module<lintrel::Multiplayer2>(); }
  lintrel::MatchPrompt& prompt() { return app().module<lintrel::MatchPrompt>(); }
  nlohmann::json profile() { return lib().getCurrentProfile()->toJson(); }
  std::string id() { return lintrel::textOr(profile(), "multiplayerId", ""); }
  double balance() { return lintrel::numberOr(testing_support::storedGlobals(lib()), "rewardPointBalance", 0); }
  nlohmann::json history() {
    nlohmann::json out = nlohmann::json::array();
    if (auto games = lib().getHistory(lintrel::textOr(profile(), "name", "")))
      for (const auto& g : *games) out.push_back(g.toJson());
    return out;
  }

  lintrel::PlayScene* board() {
    if (!scenes().current() || scenes().current()->key() != lintrel::scenes::careerBoard) return nullptr;
    return dynamic_cast<lintrel::PlayScene*>(scenes().current());
  }
  lintrel::MatchGame* matchGame() {
    lintrel::PlayScene* b = board();
    if (!b) return nullptr;
    for (auto& extra : b->extras())
      if (auto* m = dynamic_cast<lintrel::MatchGame*>(extra.get())) return m;
    return nullptr;
  }
  // The title of the match panel on the board, or empty.
  std::string panelTitle() {
    lintrel::MatchGame* m = matchGame();
    return m && m->panel() && m->panel()->shown() ? m->panel()->title() : "";
  }
  // The panel's text showing these words, or none.
  eng::Text* panelText(const std::string& words) {
    lintrel::MatchGame* m = matchGame();
    return m && m->panel() && m->panel()->group() ? testing_support::findText(*m->panel()->group(), words) : nullptr;
  }
  std::vector<std::string> alertMessages() {
    std::vector<std::string> titles;
    for (const auto& a : app().alerts().open()) titles.push_back(a.message);
    return titles;
  }

  // One frame, with a move a second while this player plays. A device on its final result panel,
  // or waiting on its opponent's record or next turn, takes only the network's answers, its clock
  // held, so that it waits there for the other device however slowly the network answers (unless
  // told to go on).
  void frame() {
    lintrel::MatchGame* match = matchGame();
    if (frozen || (holdAtEnd && panelText("Summary")) || (holdWhileWaiting && match && match->waitingForOpponent()) ||
        aheadOfPace()) {
      app().runPosted();
      return;
    }
    app().step();
    if (!plays) return;
    lintrel::PlayScene* b = board();
    if (!b || !b->game().started() || b->gamePaused() || b->game().stageState() != lintrel::StageState::notstarted)
      return;
    if (b->hud().unlockSwitch()->isEnabled() && app().clock().frame() % 30 == 15)
      tapCentre(*b->hud().unlockSwitch());
    if (app().clock().frame() % 30 == 0)
      if (auto m = modestest::pickMove(b->game(), mover_)) {
        lintrel::BoardPoint c = b->game().grid().defs().centreOf(m->x, m->y);
        driver().drag(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.x + m->dx),
                      static_cast<float>(c.y + m->dy), 100);
      }
  }

  // The words shown on the screen as a player sees them, at half opacity or more and uncovered.
  bool showsUncovered(const std::string& words) {
    auto shown = testing_support::shownText(driver(), words);
    return shown && !shown->covered;
  }

  // A device's game runs at most this many times faster than the wall clock: what its board sends
  // in a second of wall time (a live score every 3 s of play) then stays within what the server
  // lets one connection send.
  static constexpr std::int64_t kMostTimesRealPace = 40;
  bool aheadOfPace() {
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - paceStart_);
    return now() - clockAtPaceStart_ > wall.count() * kMostTimesRealPace;
  }

  bool plays = false;     // makes moves on its board
  bool holdAtEnd = true;  // stays on the final result panel
  bool holdWhileWaiting = true;  // its clock stands while it waits on the opponent
  bool frozen = false;    // takes only the network's answers, its clock held

 private:
  eng::Random mover_{11};
  std::chrono::steady_clock::time_point paceStart_ = std::chrono::steady_clock::now();
  std::int64_t clockAtPaceStart_ = now();
};

// Frames of every device, with the network's answers, until the condition holds; false after 90 s.
inline bool pump(std::initializer_list<MatchPlayer*> players, const std::function<bool()>& done) {
  return testing_support::waitFor(players, [](MatchPlayer& p) { p.frame(); }, done, std::chrono::seconds(90));
}

// Two players of one kind of match in one room, both accepted on the match-found prompt (which takes
// a Best of 5's fee or a Ranked Buy In's stake), the match started by the owner and (unless told
// otherwise) both on their career boards.
inline void startMatch(MatchPlayer& owner, MatchPlayer& guest, const std::string& gameType,
                       const std::string& matchType, bool toBoards = true) {
  // What the services' callbacks see; they outlive this call (and any failed check's early return)
  // in the services, so they share it rather than point into this frame.
  struct Seen {
    int found = 0;
    std::string room;
    bool accepted = false;
  };
  auto seen = std::make_shared<Seen>();
  auto search = [&, seen](MatchPlayer& p) {
    p.service().findMatch(
        gameType, matchType, false, [seen](const std::string& r) { seen->room = r; },
        [seen, player = &p](const lintrel::MatchRecord& record) {
          ++seen->found;
          player->prompt().matchQueueJoinGame(record);
        },
        [](int, int) { ADD_FAILURE() << "the search was aborted"; });
  };
  search(owner);
  ASSERT_TRUE(pump({&owner}, [&] { return !seen->room.empty(); }));
  search(guest);
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return seen->found == 2; }));
  owner.service().setOnOpponentAccepted(eng::kAppOwner, [seen] { seen->accepted = true; });
  guest.prompt().joinMatch();  // the guest's Join Game sends the acceptance
  owner.prompt().joinMatch();
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return seen->accepted; }));
  owner.service().setOnOpponentAccepted(eng::kAppOwner, nullptr);
  owner.service().startGame();
  if (!toBoards) return;
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.matchGame() && guest.matchGame(); }));
}

}  // namespace matchtest
