#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "engine/system/record_fields.hpp"
#include "game/libraries/virarivi/elo.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"

namespace lintrel {

namespace vp = virariviprofile;

void Virarivi::gameStartCheck() {
  const long long now = app_.device().now();
  GlobalsRecord g = globals();
  if (!g.installTime) g.installTime = now;

  // A match left unfinished (app closed, crash, lost connection) counts as a loss.
  if (g.multiplayerInProgress == true) {
    if (ProfileRef profile = getCurrentProfile()) {
      ProfileRecord& p = *profile;
      p.multiplayerGamesLost = eng::saturatingAdd(p.multiplayerGamesLost, 1);
      double rating = static_cast<double>(p.eloRating);
      double opponent = g.multiplayerInProgressOppElo.value_or(rating);
      p.eloRating = std::max<long long>(0, Elo::Calculate(rating, opponent, 0, 1).first);
      g.multiplayerInProgress = false;
      // The loss and the cleared flag are booked together, so a loss is never counted twice.
      saveWithProfile(g, p, nullptr);
      alert({vp::S_abandoningMultiGame_Title, vp::S_abandoningMultiGame_Message, {vp::S_abandoningMultiGame_OK}});
    } else {
      app_.log().error("an unfinished match was found with no current profile to book it to");
      g.multiplayerInProgress = false;
    }
  }

  std::vector<BoostRecord> kept;
  for (BoostRecord boost : g.boosts) {
    if (now < boost.startTime) {
      // The device clock is set before the boost was bought.
      boost.disabled = true;
      alert({vp::S_incorrectDateTime_Title, vp::S_incorrectDateTime_Message, {vp::S_incorrectDateTime_OK}});
    } else if (now >= boost.endTime()) {
      alert({vp::S_boostExpired_Title, "Your active " + boost.boosttype + " boost has now expired.",
             {vp::S_boostExpired_OK}});
      continue;
    } else {
      boost.disabled = false;
    }
    kept.push_back(std::move(boost));
  }
  g.boosts = std::move(kept);
  g.boostsListed = true;  // the list is written, also when none is left
  saveGlobals(g);
}

}  // namespace lintrel
