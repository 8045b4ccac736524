/*
 * Turns the match record and its opponents into json and takes the career board's additions back.
 * An opponent starts from its card; the marks and the settled rating it gains later are written
 * only once set. What keepPlayed stores in played, toJson lays over the record's fields, and since
 * keepPlayed drops the keys of player, search, room and opponents, the board cannot change those.
 */
#include "game/libraries/match_service/match_record.hpp"

#include <set>

#include "engine/system/record_fields.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivigame/keys.hpp"

namespace lintrel {

namespace vg = virarivigame;

namespace {
constexpr const char* kPrivateGame = "privateGame";
constexpr const char* kRankedBuyInTurns = "rankedBuyInTurns";
constexpr const char* kRankedBuyInRP = "rankedBuyInRP";
}  // namespace

MatchOpponent MatchOpponent::fromCard(const std::string& userId, const nlohmann::json& safeCard) {
  eng::FieldReader card(safeCard, "match card");
  MatchOpponent o;
  o.multiplayerUserId = userId;
  o.name = card.text("name");
  o.badge = card.text("badge");
  o.badgeSmall = card.text("badgeSmall");
  o.level = card.whole("level", o.level);
  o.eloRating = card.number("eloRating", o.eloRating);
  return o;
}

nlohmann::json MatchOpponent::toJson() const {
  nlohmann::json o = {{vg::multiplayerUserId, multiplayerUserId}, {"name", name},   {"badge", badge},
                      {"badgeSmall", badgeSmall},                 {"level", level}, {"eloRating", eloRating}};
  if (accepted) o["accepted"] = true;
  if (safelyEnded) o["safelyEnded"] = true;
  // Written once it has a value, false included: after countReadyForTurn the key stays with false,
  // while an opponent that was never ready has no key.
  if (readyForTurn) o["readyForTurn"] = *readyForTurn;
  if (settled) {
    o[vg::previousELO] = numberValue(settled->previousELO);
    o[vg::newELO] = settled->newELO;
    o["eloRatingChange"] = numberValue(settled->eloRatingChange);
  }
  return o;
}

// The result points into the opponents vector, so adding an opponent can leave it dangling.
const MatchOpponent* MatchRecord::opponentNamed(const std::string& userId) const {
  for (const MatchOpponent& o : opponents)
    if (o.multiplayerUserId == userId) return &o;
  return nullptr;
}

MatchOpponent* MatchRecord::opponentNamed(const std::string& userId) {
  // The cast only takes back the const added here for the lookup; the record itself is not const
  // in this overload.
  return const_cast<MatchOpponent*>(static_cast<const MatchRecord&>(*this).opponentNamed(userId));
}

const MatchOpponent* MatchRecord::opponentOf(const std::string& myId) const {
  const MatchOpponent* found = nullptr;
  for (const MatchOpponent& o : opponents)
    if (o.multiplayerUserId != myId) found = &o;
  return found;
}

nlohmann::json MatchRecord::toJson() const {
  nlohmann::json out = nlohmann::json::object();
  out[vg::multiplayerUserId] = multiplayerUserId;
  out[vg::gameType] = gameType;
  out[vg::matchType] = matchType;
  out[kPrivateGame] = privateGame;
  if (rankedBuyInTurns) out[kRankedBuyInTurns] = *rankedBuyInTurns;
  if (rankedBuyInRP) out[kRankedBuyInRP] = *rankedBuyInRP;
  if (previousELO) out[vg::previousELO] = *previousELO;
  if (roomId) out[vg::roomId] = *roomId;
  if (roomOwner) out[vg::roomOwner] = *roomOwner;
  nlohmann::json list = nlohmann::json::array();
  for (const MatchOpponent& o : opponents) list.push_back(o.toJson());
  out[vg::opponents] = std::move(list);
  // Must come last so that the board's values win: a search's previousELO of 1200 gives way to a
  // played 1215.
  for (const auto& [key, value] : played.items()) out[key] = value;
  return out;
}

void MatchRecord::keepPlayed(const nlohmann::json& record) {
  // previousELO is left out of this set on purpose of that overlay: listed here, the board's value
  // would be dropped.
  static const std::set<std::string> own{vg::multiplayerUserId, vg::gameType, vg::matchType, kPrivateGame,
                                         kRankedBuyInTurns,     kRankedBuyInRP, vg::roomId,   vg::roomOwner,
                                         vg::opponents};
  if (!record.is_object()) return;
  // An object replaces played whole, so a key missing from it is lost; a non-object changes
  // nothing.
  played = nlohmann::json::object();
  for (const auto& [key, value] : record.items())
    if (!own.contains(key)) played[key] = value;
}

}  // namespace lintrel
