/*
 * Shows a match failure to the player as a one-button alert with fixed texts.
 */
#include "game/libraries/match_service/match_alerts.hpp"

#include "engine/core/app.hpp"
#include "engine/native/alerts.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"

namespace lintrel {

void runtimeNoInternet(eng::App& app) {
  using namespace virariviprofile;
  app.alerts().show(S_noInternet_Title, S_noInternet_Message, {S_noInternet_OK});
}

void runtimeMatchAbort(eng::App& app, int failure) {
  using namespace virariviprofile;
  // joinGroupFail has no branch of its own, so a room refused by a server that did answer also
  // ends in the no-internet alert.
  if (failure == Multiplayer2::nameRefused)
    app.alerts().show(S_matchNameRefused_Title, S_matchNameRefused_Message, {S_matchNameRefused_OK});
  else if (failure == Multiplayer2::cardRefused)
    app.alerts().show(S_matchCardRefused_Title, S_matchCardRefused_Message, {S_matchCardRefused_OK});
  else
    runtimeNoInternet(app);
}

}  // namespace lintrel
