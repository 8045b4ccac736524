// Deciding and booking one match game or turn, and the result panel of a single-game match.
#include <cmath>

#include "engine/core/app.hpp"
#include "game/board/career/match_game.hpp"
#include "game/board/play_scene.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/virarivi/experience_gain.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virarivigame/record.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"

namespace lintrel {

namespace vg = virarivigame;
namespace vp = virariviprofile;
using matchrules::Outcome;

namespace {
const char* titleOf(Outcome o) {
  switch (o) {
    case Outcome::win: return "Victory";
    case Outcome::loss: return "Defeat";
    default: return "Draw";
  }
}
}  // namespace

// Decides the game or turn from the two figures both boards sent, rates it when the match is rated,
// and books it. The ratings are settled before the booking, so the game in the history carries them.
void MatchGame::applyMatchResult(bool saveEnabled) {
  if (resultApplied_ || !opponentRecord_) return;
  resultApplied_ = true;
  eng::App& app = scene_->app();
  auto& lib = app.module<Virarivi>();
  const std::string name = profileName();
  ProfileRef profile = lib.getCurrentProfile();
  if (!profile) {
    app.log().error("a match game ended with no current profile; nothing booked");
    return;
  }
  const double ownRating = static_cast<double>(profile->eloRating);
  ratingBeforeLastResult_ = ownRating;

  const long long opponentTotal = matchrules::sentTotal(*opponentRecord_);
  lastOutcome_ = matchrules::decide(ownSentTotal_, opponentTotal);
  const bool rated = service_.matchRecord().matchType != S_casualMatchType;
  std::optional<matchrules::Ratings> ratings;
  if (rated) {
    const MatchOpponent* opponent = service_.matchRecord().firstOpponent();
    const double card = opponent ? opponent->eloRating : S_newPlayerRating;
    // The opponent's rating as this board last settled it, so both boards rate every turn alike.
    const double current = opponent && opponent->settled ? static_cast<double>(opponent->settled->newELO) : card;
    const double opponentRating = matchrules::checkedOpponentRating(current, ownRating);
    if (opponentRating != current) app.log().info("the opponent's rating is out of range; rated as an even game");
    ratings = matchrules::rate(ownRating, opponentRating, lastOutcome_);
    service_.settleOpponentRating({card, ratings->opponent, card - static_cast<double>(ratings->opponent)});
  }
  nlohmann::json r = record();
  r[vg::opponentDetails] = *opponentRecord_;
  if (ratings) {
    r[vg::previousELO] = numberValue(ownRating);
    r[vg::newELO] = ratings->own;
  }

  // The game, its counters and rating, and the end of the match when this game ends it, are booked in
  // one step: a crash leaves the match either booked as this result or still open (and then counted
  // as abandoned at the next start), never both.
  const bool endsMatch = endsTheMatch(lastOutcome_);
  lib.completeProfileGame(name, r, saveEnabled, [&](ProfileRecord& p, GlobalsRecord& globalsDoc) {
    p.multiplayerGamesPlayed = eng::saturatingAdd(p.multiplayerGamesPlayed, 1);
    p.multiplayerGamesWon = eng::saturatingAdd(p.multiplayerGamesWon, lastOutcome_ == Outcome::win ? 1 : 0);
    p.multiplayerGamesLost = eng::saturatingAdd(p.multiplayerGamesLost, lastOutcome_ == Outcome::loss ? 1 : 0);
    if (ratings) p.eloRating = ratings->own;
    if (endsMatch) globalsDoc.multiplayerInProgress = false;
    // The turn that ends a turn match carries the match's payout in the same step, summed over the
    // turns with this one.
    if (endsMatch && turnMatch()) bookFinalPayout(r, p, globalsDoc);
  });
  service_.keepGameRecord(r);

  if (auto* top = scene_->hud().topLabel()) top->setText("vs:" + addCommas(opponentTotal));
}

// A single game ends its match; a turn ends it when it brings either side to the goal, or when the
// opponent has gone.
bool MatchGame::endsTheMatch(matchrules::Outcome outcome) const {
  if (!turnMatch() || opponentGone_) return true;
  const long long goal = static_cast<long long>(service_.turnsToWin().value_or(0));
  const nlohmann::json r = record();
  const long long won = wholeOr(r, "turnsWon", 0) + (outcome == Outcome::win ? 1 : 0);
  const long long lost = wholeOr(r, "turnsLost", 0) + (outcome == Outcome::loss ? 1 : 0);
  return won == goal || lost == goal;
}

void MatchGame::displayFinalSummary() {
  applyMatchResult(true);
  eng::App& app = scene_->app();
  MatchPanelContent c;
  c.title = titleOf(lastOutcome_);
  c.rows.push_back({"Your Score:", addCommas(ownSentTotal_)});
  c.rows.push_back({"Opponent:", addCommas(opponentRecord_ ? matchrules::sentTotal(*opponentRecord_) : 0)});
  ProfileRef p = app.module<Virarivi>().getCurrentProfile();
  const long long level = p ? p->level : 1;
  if (p && level < S_MaxLevel) {
    c.rows.push_back({"Experience:", addCommas(vg::experience(record()))});
    c.rows.push_back({"Level Progress:", ""});
    c.levelBar = std::make_pair(levelProgressPercent(p->previousLevelExperience.value_or(0), level),
                                levelProgressPercent(p->experienceForLevel, level));
  }
  showFinalPanel(c);
}

// A final panel: its rows, the countdown to the game summary and "Summary"; the match is over at
// the service once it shows.
void MatchGame::showFinalPanel(MatchPanelContent content) {
  content.countdown = "Opening game summary in 10 seconds.";
  content.onSummary = [this] { exitGame(); };
  panel_->show(content);
  startSummaryCountdown();
  endMatchAtService();
}

}  // namespace lintrel
