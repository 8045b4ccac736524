#include <climits>
#include <cmath>

#include "engine/core/app.hpp"
#include "engine/system/record_fields.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/perks/perks.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/revisions/revisions.hpp"
#include "game/libraries/virarivi/experience_gain.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviprofile/level_tables.hpp"
#include "game/libraries/virariviprofile/profile_values.hpp"

namespace lintrel {

namespace vp = virariviprofile;
namespace vg = virarivigame;
using vp::perkOn;
using vp::revisionValue;

namespace {

// Stored counts may stand anywhere in their range: every sum stops at its end.
long long nearest(double x) { return eng::saturatingWhole(x); }

long long sum(long long a, long long b) { return eng::saturatingAdd(a, b); }
void plus(long long& total, long long amount) { total = eng::saturatingAdd(total, amount); }

void addTo(nlohmann::json& doc, const char* key, long long amount) {
  doc[key] = eng::saturatingAdd(wholeOr(doc, key, 0), amount);
}

}  // namespace

bool raiseLevelOnce(nlohmann::json& p) {
  long long level = wholeOr(p, vp::level, 1);
  long long threshold;
  if (level == LLONG_MAX || __builtin_mul_overflow(level + 1, S_expLevelMultiplier, &threshold)) return false;
  long long forLevel = wholeOr(p, vp::experienceForLevel, 0);
  if (forLevel < threshold) return false;
  ++level;
  p[vp::level] = level;
  p[vp::gamesPlayedThisLevel] = 0;
  p[vp::experienceForLevel] = forLevel - threshold;
  p[vp::previousLevelExperience] = 0;
  if (auto points = vp::levelRevisionPoints(static_cast<int>(level))) addTo(p, vp::revisionPointsBalance, *points);
  if (auto points = vp::levelPerkPoints(static_cast<int>(level))) addTo(p, vp::perkPointsBalance, *points);
  return true;
}

void gainExperience(nlohmann::json& profile, long long amount) {
  addTo(profile, vp::cumulativeExperience, amount);
  addTo(profile, vp::experienceForLevel, amount);
  raiseLevelOnce(profile);
}

void Virarivi::levelUp(nlohmann::json& p, bool sendTag) {
  if (raiseLevelOnce(p) && sendTag)
    app_.module<PushFacade>().pushService().setTag(tags::careerLevel, std::to_string(wholeOr(p, vp::level, 1)));
}

nlohmann::json& Virarivi::completeProfileGame(const std::string& name, nlohmann::json& game, bool save) {
  return completeProfileGame(name, game, save, nullptr);
}

nlohmann::json& Virarivi::completeProfileGame(const std::string& name, nlohmann::json& game, bool save,
                                              const SameBooking& alsoBook) {
  ProfileRef ref = getProfile(name);
  if (!ref) {
    app_.log().error("a career game ended for a profile that does not exist; nothing booked");
    return game;
  }
  nlohmann::json& p = *ref;
  nlohmann::json g = getGlobals();
  auto& push = app_.module<PushFacade>().pushService();
  const std::string type = textOr(game, vg::gameType, "");
  // Records of the first match module count their own match games here; every match game, of
  // whichever kind, earns the multiplayer perks' bonuses.
  const bool matchGame = type == S_multiplayerGameType;
  const bool anyMatchGame = matchGame || S_multiPlayers(type) > 0;

  addTo(p, vp::gamesPlayed, 1);
  push.setTag(tags::careerGamesPlayed, std::to_string(wholeOr(p, vp::gamesPlayed, 0)));
  addTo(p, vp::gamesPlayedThisLevel, 1);
  if (type == S_soloGameType) addTo(p, vp::soloGamesPlayed, 1);
  if (matchGame) {
    addTo(p, vp::multiplayerGamesPlayed, 1);
    addTo(p, vp::multiplayerGamesWon, 0);
    addTo(p, vp::multiplayerGamesLost, 0);
  }

  // Score: the record, profile highs and base experience take it before the score bonuses.
  const long long preliminary = wholeOr(game, vg::preliminaryScore, 0);
  long long bonusDrop = wholeOr(game, vg::bonusDropScore, 0);
  const long long score = eng::saturatingAdd(preliminary, bonusDrop);
  if (score > wholeOr(p, vp::highestScore, 0)) p[vp::highestScore] = score;
  addTo(p, vp::totalPoints, score);
  p[vp::previousLevelExperience] = wholeOr(p, vp::experienceForLevel, 0);

  long long experience = nearest(score * S_expRatio_Game);
  experience = nearest(experience * S_multiplayerExpMultiplier);

  const auto bonusPointsRevision = revisionValue(p, revisions::bonuspoints);
  if (bonusPointsRevision) plus(bonusDrop, nearest(preliminary / 100.0 * *bonusPointsRevision));
  if (perkOn(p, perks::bonusPoints)) plus(bonusDrop, nearest(sum(bonusDrop, preliminary) * 0.02));

  long long bonusExperience = wholeOr(game, vg::bonusExperience, 0);
  if (auto v = revisionValue(p, revisions::bonusexp)) plus(bonusExperience, nearest(experience / 100.0 * *v));

  // Two-times games double the base experience after the revision bonus was taken on it.
  long long doubleGames = wholeOr(g, globals::activeExpBonusGamesRemaining, 0);
  if (doubleGames > 0) {
    experience = eng::saturatingAdd(experience, experience);
    g[globals::activeExpBonusGamesRemaining] = doubleGames - 1;
  }
  if (perkOn(p, perks::bonusExperience)) plus(bonusExperience, nearest(sum(bonusExperience, experience) * 0.05));
  if (anyMatchGame && perkOn(p, perks::multiExperienceBonus))
    plus(bonusExperience, nearest(sum(bonusExperience, experience) * 0.1));

  // Reward points come from the score after its bonuses.
  long long bonusRewardPoints = wholeOr(game, vg::bonusRewardPoints, 0);
  long long rewardPoints = nearest(sum(bonusDrop, preliminary) * S_rewardRatio_Game);
  rewardPoints = nearest(rewardPoints * S_multiplayerPointMultiplier);
  auto addBonus = [&](long long bonus) {
    plus(bonusRewardPoints, bonus);
    plus(rewardPoints, bonus);
  };
  if (bonusPointsRevision) addBonus(nearest(rewardPoints / 100.0 * *bonusPointsRevision));
  if (perkOn(p, perks::bonusRewardPoints)) addBonus(nearest(rewardPoints * 0.15));
  if (anyMatchGame && perkOn(p, perks::multiRewardPointBonus)) addBonus(nearest(rewardPoints * 0.15));

  long long boostExperience = 0, boostRewardPoints = 0;
  for (const BoostRecord& boost : boosts(g)) {
    if (!boost.appliesToGames()) continue;
    if (boost.boosttype == "experience") {
      boostExperience = nearest(sum(bonusExperience, experience) * boost.boostvalue);
    } else if (boost.boosttype == "points") {
      boostRewardPoints = nearest(rewardPoints * boost.boostvalue);
      rewardPoints = eng::saturatingAdd(rewardPoints, boostRewardPoints);
    }
  }

  game[vg::bonusDropScore] = bonusDrop;
  game[vg::preliminaryExperience] = experience;
  game[vg::bonusExperience] = bonusExperience;
  game[vg::boostExperience] = boostExperience;
  game[vg::rewardPoints] = rewardPoints;
  game[vg::bonusRewardPoints] = bonusRewardPoints;
  game[vg::boostRewardPoints] = boostRewardPoints;

  g[globals::rewardPointBalance] = movedBalance(wholeOr(g, globals::rewardPointBalance, 0), rewardPoints);
  addTo(g, globals::rpEarned, rewardPoints);

  const long long gained = eng::saturatingAdd(eng::saturatingAdd(experience, bonusExperience), boostExperience);
  addTo(p, vp::cumulativeExperience, gained);
  addTo(p, vp::experienceForLevel, gained);
  const long long levelBefore = wholeOr(p, vp::level, 1);
  levelUp(p, /*sendTag=*/true);
  game[vg::levelRaised] = wholeOr(p, vp::level, 1) > levelBefore;

  if (!save) {
    debug("### game data save disabled, not updating globals.");
    debug("### game data save disabled, not saving history.");
    if (alsoBook) {
      // The profile's change and the match's own bookkeeping still go in one step, on the globals
      // as they are, without this game's reward points.
      nlohmann::json unchanged = getGlobals();
      alsoBook(p, unchanged);
      saveWithProfile(unchanged, name, p, nullptr);
    }
  } else {
    if (alsoBook) alsoBook(p, g);
    // The reward points, the game record and the profile are booked together (pending_save.cpp).
    saveWithProfile(g, name, p, &game);
  }
  return game;
}

void Virarivi::addExperience(nlohmann::json& profile, long long amount) {
  gainExperience(profile, amount);
  saveProfile(profile);
}

void Virarivi::addRewardPoints(long long amount) {
  nlohmann::json g = getGlobals();
  g[globals::rewardPointBalance] = movedBalance(wholeOr(g, globals::rewardPointBalance, 0), amount);
  addTo(g, globals::rpEarned, amount);
  saveGlobals(g);
}

}  // namespace lintrel
