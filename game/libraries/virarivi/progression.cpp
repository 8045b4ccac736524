/*
 * Books the end of a career game: one pass turns the game's score into experience and reward
 * points, raises the profile's level and hands everything over to be saved. completeProfileGame
 * works on the profile record and on a local copy of the globals, writes the computed parts back
 * into the game's JSON, and saves as its last step. The order of the calculation matters, because
 * each percentage is taken on the total reached so far. Level rises go through raiseLevelOnce,
 * both for games and for experience granted directly.
 */
#include <algorithm>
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
#include "game/libraries/virariviprofile/level_tables.hpp"

namespace lintrel {

namespace vp = virariviprofile;
namespace vg = virarivigame;

namespace {

// Stored counts may stand anywhere in their range: every sum stops at its end.
long long nearest(double x) { return eng::saturatingWhole(x); }

long long sum(long long a, long long b) { return eng::saturatingAdd(a, b); }
void plus(long long& total, long long amount) { total = eng::saturatingAdd(total, amount); }

void add(long long& count, long long amount) { count = eng::saturatingAdd(count, amount); }

}  // namespace

// Raises by one level at most per call. Reaching level + 1 costs (level + 1) *
// S_expLevelMultiplier, and what is left over counts towards the next level: were the multiplier
// 100, level 2 with 350 experience would become level 3 with 50. A leftover that already covers a
// further level waits for the next call.
bool raiseLevelOnce(ProfileRecord& p) {
  long long threshold;
  // A threshold too large for long long can't be reached, so the level stays; the test for
  // LLONG_MAX comes first because level + 1 would itself overflow.
  if (p.level == LLONG_MAX || __builtin_mul_overflow(p.level + 1, S_expLevelMultiplier, &threshold)) return false;
  if (p.experienceForLevel < threshold) return false;
  ++p.level;
  p.gamesPlayedThisLevel = 0;
  p.experienceForLevel -= threshold;
  p.previousLevelExperience = 0;
  // The tables are asked for the new level, after the increment, and a level without an entry
  // gives no points.
  if (auto points = vp::levelRevisionPoints(static_cast<int>(p.level))) add(p.revisionPointsBalance, *points);
  if (auto points = vp::levelPerkPoints(static_cast<int>(p.level))) add(p.perkPointsBalance, *points);
  return true;
}

void gainExperience(ProfileRecord& profile, long long amount) {
  add(profile.cumulativeExperience, amount);
  add(profile.experienceForLevel, amount);
  raiseLevelOnce(profile);
}

// Share of the next level's cost already earned, rounded to the nearest whole and held within 0 to
// 100. With a multiplier of 100, level 1 needs 200, so 50 experience gives 25.
int levelProgressPercent(long long experienceForLevel, long long level) {
  // The 1 is added as a double, so that a level at the end of its range doesn't overflow.
  const double need = (static_cast<double>(level) + 1) * S_expLevelMultiplier;
  // Keeps a zero or negative cost away from the division below; such a level shows as full.
  if (!(need > 0)) return 100;
  const double percent = std::floor(static_cast<double>(experienceForLevel) / need * 100 + 0.5);
  return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

void Virarivi::levelUp(ProfileRecord& p, bool sendTag) {
  if (raiseLevelOnce(p) && sendTag)
    app_.module<PushFacade>().pushService().setTag(tags::careerLevel, std::to_string(p.level));
}

nlohmann::json& Virarivi::completeProfileGame(const std::string& name, nlohmann::json& game, bool save) {
  return completeProfileGame(name, game, save, nullptr);
}

// Counters come first, then score, experience, reward points, boosts and the level, and the save
// comes last. The game is changed in place and the same reference is returned; for an unknown
// profile it comes back untouched.
nlohmann::json& Virarivi::completeProfileGame(const std::string& name, nlohmann::json& game, bool save,
                                              const SameBooking& alsoBook) {
  ProfileRef ref = getProfile(name);
  if (!ref) {
    app_.log().error("a career game ended for a profile that does not exist; nothing booked");
    return game;
  }
  ProfileRecord& p = *ref;
  GlobalsRecord g = globals();
  auto& push = app_.module<PushFacade>().pushService();
  const std::string type = textOr(game, vg::gameType, "");
  // Records of the first match module count their own match games here; every match game, of
  // whichever kind, earns the multiplayer perks' bonuses.
  const bool matchGame = type == S_multiplayerGameType;
  const bool anyMatchGame = matchGame || S_multiPlayers(type) > 0;

  add(p.gamesPlayed, 1);
  push.setTag(tags::careerGamesPlayed, std::to_string(p.gamesPlayed));
  add(p.gamesPlayedThisLevel, 1);
  if (type == S_soloGameType) add(p.soloGamesPlayed, 1);
  if (matchGame) add(p.multiplayerGamesPlayed, 1);

  // Score: the record, profile highs and base experience take it before the score bonuses.
  const long long preliminary = wholeOr(game, vg::preliminaryScore, 0);
  long long bonusDrop = wholeOr(game, vg::bonusDropScore, 0);
  const long long score = eng::saturatingAdd(preliminary, bonusDrop);
  if (score > p.highestScore) p.highestScore = score;
  add(p.totalPoints, score);
  // Remembers where the experience stood before this game; a level rise further down sets it back
  // to 0.
  p.previousLevelExperience = p.experienceForLevel;

  long long experience = nearest(score * S_expRatio_Game);
  experience = nearest(experience * S_multiplayerExpMultiplier);

  const auto bonusPointsRevision = p.revisionValue(revisions::bonuspoints);
  // Both score bonuses go into bonusDrop, and the perk's 2 percent also counts the revision's
  // share. A preliminary score of 1000 with no bonus drop and a revision value of 5 gains 50, then
  // 2 percent of 1050, which is 21.
  if (bonusPointsRevision) plus(bonusDrop, nearest(preliminary / 100.0 * *bonusPointsRevision));
  if (p.perkOn(perks::bonusPoints)) plus(bonusDrop, nearest(sum(bonusDrop, preliminary) * 0.02));

  long long bonusExperience = wholeOr(game, vg::bonusExperience, 0);
  if (auto v = p.revisionValue(revisions::bonusexp)) plus(bonusExperience, nearest(experience / 100.0 * *v));

  // Two-times games double the base experience after the revision bonus was taken on it.
  long long doubleGames = g.activeExpBonusGamesRemaining.value_or(0);
  if (doubleGames > 0) {
    // Only the base doubles: 500 experience with a revision bonus of 50 becomes 1000 and 50. The
    // game used up is counted on the local globals, so it is spent only if these are saved.
    experience = eng::saturatingAdd(experience, experience);
    g.activeExpBonusGamesRemaining = doubleGames - 1;
  }
  // The perks build on each other: 1000 experience without a bonus gains 50 here, and in a match
  // game the next perk adds 10 percent of 1050, making the bonus 155.
  if (p.perkOn(perks::bonusExperience)) plus(bonusExperience, nearest(sum(bonusExperience, experience) * 0.05));
  if (anyMatchGame && p.perkOn(perks::multiExperienceBonus))
    plus(bonusExperience, nearest(sum(bonusExperience, experience) * 0.1));

  // Reward points come from the score after its bonuses.
  long long bonusRewardPoints = wholeOr(game, vg::bonusRewardPoints, 0);
  long long rewardPoints = nearest(sum(bonusDrop, preliminary) * S_rewardRatio_Game);
  rewardPoints = nearest(rewardPoints * S_multiplayerPointMultiplier);
  // Each bonus raises both its own sum and the total, so the next percentage is taken on a larger
  // base: 200 points with a revision value of 10 become 220, and a 15 percent perk then adds 33.
  auto addBonus = [&](long long bonus) {
    plus(bonusRewardPoints, bonus);
    plus(rewardPoints, bonus);
  };
  if (bonusPointsRevision) addBonus(nearest(rewardPoints / 100.0 * *bonusPointsRevision));
  if (p.perkOn(perks::bonusRewardPoints)) addBonus(nearest(rewardPoints * 0.15));
  if (anyMatchGame && p.perkOn(perks::multiRewardPointBonus)) addBonus(nearest(rewardPoints * 0.15));

  long long boostExperience = 0, boostRewardPoints = 0;
  for (const BoostRecord& boost : g.boosts) {
    if (!boost.appliesToGames()) continue;
    if (boost.boosttype == "experience") {
      // The experience boost stays a separate amount until the gain is summed up, whereas a points
      // boost goes straight into rewardPoints.
      boostExperience = nearest(sum(bonusExperience, experience) * boost.boostvalue);
    } else if (boost.boosttype == "points") {
      boostRewardPoints = nearest(rewardPoints * boost.boostvalue);
      rewardPoints = eng::saturatingAdd(rewardPoints, boostRewardPoints);
    }
  }

  // The experience fields are separate parts that add up to the gain. rewardPoints is already the
  // total, so its bonus and boost fields must not be added to it again.
  game[vg::bonusDropScore] = bonusDrop;
  game[vg::preliminaryExperience] = experience;
  game[vg::bonusExperience] = bonusExperience;
  game[vg::boostExperience] = boostExperience;
  game[vg::rewardPoints] = rewardPoints;
  game[vg::bonusRewardPoints] = bonusRewardPoints;
  game[vg::boostRewardPoints] = boostRewardPoints;

  g.rewardPointBalance = movedBalance(g.rewardPointBalance, rewardPoints);
  add(g.rpEarned, rewardPoints);

  const long long gained = eng::saturatingAdd(eng::saturatingAdd(experience, bonusExperience), boostExperience);
  add(p.cumulativeExperience, gained);
  add(p.experienceForLevel, gained);
  // Kept because levelUp returns nothing; comparing the levels shows whether this game raised it.
  const long long levelBefore = p.level;
  levelUp(p, /*sendTag=*/true);
  game[vg::levelRaised] = p.level > levelBefore;

  // Without saving, the local globals with the reward points and the used double game are dropped.
  // If there is no alsoBook either, nothing is written here.
  if (!save) {
    debug("### game data save disabled, not updating globals.");
    debug("### game data save disabled, not saving history.");
    if (alsoBook) {
      // The profile's change and the match's own bookkeeping still go in one step, on the globals
      // as they are, without this game's reward points.
      GlobalsRecord unchanged = globals();
      alsoBook(p, unchanged);
      saveWithProfile(unchanged, p, nullptr);
    }
  } else {
    // Runs once all of this game's changes are in, so the hook sees the final profile and globals
    // and its own changes join the same save.
    if (alsoBook) alsoBook(p, g);
    // The reward points, the game record and the profile are booked together (pending_save.cpp).
    saveWithProfile(g, p, &game);
  }
  return game;
}

// Changes the caller's record in place and then saves it, without sending the career level tag.
void Virarivi::addExperience(ProfileRecord& profile, long long amount) {
  gainExperience(profile, amount);
  saveProfile(profile);
}

void Virarivi::addRewardPoints(long long amount) {
  GlobalsRecord g = globals();
  g.rewardPointBalance = movedBalance(g.rewardPointBalance, amount);
  add(g.rpEarned, amount);
  saveGlobals(g);
}

}  // namespace lintrel
