// Joining a friend's match by invite code: the link road, and the join step that the typed code of
// the invite-code overlay takes as well.
#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/native/alerts.hpp"
#include "game/libraries/match_service/match_alerts.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/social/social.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "game/libraries/virariviui/match_prompt.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"

namespace lintrel {

namespace {
constexpr const char* kExpiredTitle = "Voltrane Multiplayer";
constexpr const char* kExpiredMessage = "The invitation code has expired, cannot join game.";
constexpr const char* kGameTypeScene = "virarivi.multiplayer.multiplaytype";
constexpr const char* kMatchFoundScene = "virarivi.multiplayer.staticmatchfound";

void showExpired(eng::App& app) {
  app.alerts().show(kExpiredTitle, kExpiredMessage, {"OK"},
                    [&app](int) { app.module<Navigation>().navigate(std::string(scenes::menu)); });
}
}  // namespace

void Social::useInviteCode(const std::string& text) {
  auto code = readInviteCode(text);
  if (!code) {
    app_.log().info("an invitation link without a readable code");
    return showExpired(app_);
  }
  auto& service = app_.module<Multiplayer2>();
  service.useInviteCode(
      *code,
      [this](const InvitedRoom& room) { createNewMatch(room); },
      [this] { showExpired(app_); }, [this] { runtimeNoInternet(app_); });
}

void Social::createNewMatch(const InvitedRoom& room) {
  auto& prompt = app_.module<MatchPrompt>();
  prompt.onMatchQueueAccept = [this] {
    app_.module<Multiplayer2>().setOnOpponentLeftRoom(eng::kAppOwner, [this] { opponentLeftAfterJoin(); });
    app_.module<Navigation>().navigate(std::string(kMatchFoundScene));
  };
  prompt.onMatchQueueLeave = [this] { app_.module<Multiplayer2>().leaveRoom(); };
  prompt.onMatchQueueOtherGuyLeave = [this] { app_.module<Multiplayer2>().leaveRoom(); };
  // A room the player waits in for a search of its own is given up: it would stay open to the pool
  // with nobody to answer for it.
  app_.module<Multiplayer2>().leaveRoom();
  app_.module<Multiplayer2>().joinInvitedMatch(
      room, [&prompt](const MatchRecord& record) { prompt.matchQueueJoinGame(record); },
      [this](int failure, int) {
        runtimeMatchAbort(app_, failure);
        app_.module<Multiplayer2>().leaveRoom();
      });
}

void Social::opponentLeftAfterJoin() {
  using namespace virariviprofile;
  refundMatchFee(app_);
  app_.alerts().show(S_multiOppLeaveQueue_Title, S_multiOppLeaveQueue_Message, {S_multiOppLeaveQueue_OK}, [this](int) {
    app_.module<Multiplayer2>().leaveRoom();
    app_.module<Navigation>().navigate(std::string(kGameTypeScene));
  });
}

}  // namespace lintrel
