// The fee a match takes at Join Game (a Best of 5's fee, a Ranked Buy In's stake) and pays back when
// the match never starts or the opponent leaves it: kept here for the match under way, and on disk
// until the start (see Virarivi::takeMatchFee).
#include "engine/core/app.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

void Multiplayer2::payMatchFee(double amount, const std::string& description) {
  app_.module<Virarivi>().takeMatchFee(amount, description);
  matchFee_ = amount;
}

bool Multiplayer2::refundMatchFee(bool closingTheMatch) {
  const double fee = matchFee_;
  if (fee <= 0) return false;
  matchFee_ = 0;
  auto& core = app_.module<Virarivi>();
  GlobalsRecord globalsDoc = core.globals();
  if (closingTheMatch) globalsDoc.multiplayerInProgress = false;
  core.addMatchFeeRefundTo(globalsDoc, fee);
  core.saveGlobals(globalsDoc);
  return true;
}

}  // namespace lintrel
