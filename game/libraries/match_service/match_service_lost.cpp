// The service lost during a match: the server stopped or the network stayed away past the room's
// reconnection window. Neither device can learn the other's result any more, so the match ends with
// no winner on each device by itself: nothing booked, no rating change, no abandoned loss at the next
// start, and the fee taken at Join Game paid back, once.
#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/native/alerts.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

void Multiplayer2::serviceLostInMatch() {
  inProgress_ = false;
  currentlyQueued_ = false;
  matchFound_ = false;
  // The cleared mark and the refund go to disk in one write, so a crash right here leaves either the
  // match open (an abandoned match at the next start, its fee kept) or closed and paid back.
  auto& core = app_.module<Virarivi>();
  GlobalsRecord globalsDoc = core.globals();
  globalsDoc.multiplayerInProgress = false;
  core.addMatchFeeRefundTo(globalsDoc, matchFee_);
  matchFee_ = 0;
  core.saveGlobals(globalsDoc);
  app_.log().info("the match service was lost during a match; it ends with no winner");
  app_.alerts().show(S_serviceLost_Title, S_serviceLost_Message, {S_serviceLost_OK});
  // The board goes; whatever it still holds of the match is never booked.
  auto lost = onServiceLost_;  // heard once
  onServiceLost_.clear();
  lost();
}

}  // namespace lintrel
