/*
 * Turns stored game records into typed ones and back without losing what it does not know. Reading
 * goes through one field table, then handles the match fields by hand and sets the remaining keys
 * aside; writing starts from those remaining keys and lays the typed fields over them. Notes from
 * nested readers are absorbed upward until they reach the document's reader.
 */
#include "game/libraries/virarivigame/game_record.hpp"

#include <algorithm>

#include "engine/system/record_fields.hpp"
#include "game/libraries/virarivi/field_table.hpp"
#include "game/libraries/virarivigame/keys.hpp"

namespace lintrel {

namespace vg = virarivigame;

namespace {

// One table drives reading, writing and the test for known keys, so a plain field added here is
// covered in all three. Text fields go in the last column, with the number member left null.
const StoredField<GameRecord> kFields[] = {
    {vg::gameType, nullptr, 0, &GameRecord::gameType},
    {vg::preliminaryScore, &GameRecord::preliminaryScore},
    {vg::bonusDropScore, &GameRecord::bonusDropScore},
    {vg::preliminaryExperience, &GameRecord::preliminaryExperience},
    {vg::bonusExperience, &GameRecord::bonusExperience},
    {vg::startTimestamp, &GameRecord::startTimestamp},
    {vg::endTimestamp, &GameRecord::endTimestamp},
    {vg::bonusTimeGained, &GameRecord::bonusTimeGained},
    {vg::startTimeDate, nullptr, 0, &GameRecord::startTimeDate},
    {vg::totalMoves, &GameRecord::totalMoves},
    {vg::doubleScores, &GameRecord::doubleScores},
    {vg::tripleScores, &GameRecord::tripleScores},
    {vg::quadScores, &GameRecord::quadScores},
    {vg::pentaScores, &GameRecord::pentaScores},
    {vg::bombs, &GameRecord::bombs},
    {vg::rewardPoints, &GameRecord::rewardPoints},
    {vg::bonusRewardPoints, &GameRecord::bonusRewardPoints},
    {vg::boostExperience, &GameRecord::boostExperience},
    {vg::boostRewardPoints, &GameRecord::boostRewardPoints},
};

// The first entry of the opponents list: element 0 of a list, or the entry under "1" of a list that
// came back from a file as a keyed object.
std::optional<OpponentCard> firstOpponentIn(const nlohmann::json& record, eng::FieldReader& f) {
  // A missing list, an empty one or a first entry that is not an object gives no card. In a keyed
  // object the first entry sits under "1", not "0".
  auto it = record.find(vg::opponents);
  if (it == record.end()) return std::nullopt;
  const nlohmann::json* entry = nullptr;
  if (it->is_array() && !it->empty()) entry = &(*it)[0];
  if (it->is_object() && it->contains("1")) entry = &(*it)["1"];
  if (!entry || !entry->is_object()) return std::nullopt;
  eng::FieldReader o(*entry, f.where() + "." + vg::opponents + "[0]");
  OpponentCard card;
  card.name = o.text("name");
  card.badgeSmall = o.text("badgeSmall");
  card.eloRating = o.whole("eloRating", 0);
  card.newELO = o.whole(vg::newELO, 0);
  card.eloRatingChange = o.optionalWhole("eloRatingChange");
  f.absorb(o);
  return card;
}

}  // namespace

// Calls itself for the opponent's record, passing its own reader as the document, so a bad field
// there is noted under the full path.
std::optional<GameRecord> GameRecord::from(const nlohmann::json& entry, const std::string& where,
                                           eng::FieldReader& document) {
  eng::FieldReader f(entry, where);
  // The reader is absorbed even on this early return, otherwise the note about the bad entry would
  // be lost.
  if (!f.isRecord()) {
    document.absorb(f);
    return std::nullopt;
  }
  GameRecord r;
  readFieldTable(kFields, f, r, r.absent_);
  r.matchType = f.optionalText(vg::matchType);
  if (const nlohmann::json* details = f.object(vg::opponentDetails)) {
    if (auto o = from(*details, where + "." + vg::opponentDetails, f))
      r.opponentDetails = std::make_shared<const GameRecord>(std::move(*o));
  }
  r.firstOpponent = firstOpponentIn(entry, f);
  // The opponents list is not excluded here, so it stays in kept_ as stored. firstOpponent is only
  // a reading of it: changing the card does not change what toJson writes.
  r.kept_ = f.otherFields([](const std::string& key) {
    return key == vg::matchType || key == vg::opponentDetails || inFieldTable(kFields, key);
  });
  document.absorb(f);
  return r;
}

GameRecord GameRecord::fromStored(const nlohmann::json& stored) {
  return recordOnItsOwn<GameRecord>(stored, "game record");
}

// The kept fields must come first, since the typed values are written over them. Absent optionals
// leave no key behind.
nlohmann::json GameRecord::toJson() const {
  nlohmann::json out = kept_;
  writeFieldTable(kFields, *this, absent_, out);
  if (matchType) out[vg::matchType] = *matchType;
  if (opponentDetails) out[vg::opponentDetails] = opponentDetails->toJson();
  return out;
}

// Stored records may hold any number: the sums stop at the ends of the range.
long long GameRecord::finalScore() const { return eng::saturatingAdd(preliminaryScore, bonusDropScore); }

// Added pairwise, so each of the two steps stops at the range's end by itself.
long long GameRecord::experience() const {
  return eng::saturatingAdd(eng::saturatingAdd(preliminaryExperience, bonusExperience), boostExperience);
}

// A game cannot end before it starts: a damaged start or end time reads as a game of no time.
long long GameRecord::lengthSeconds() const { return std::max(0LL, eng::saturatingSub(endTimestamp, startTimestamp)); }

// The division is done in floating point so there is a fraction to round: 13 ticks give 2.6 and so
// 3 seconds, where whole division would give 2.
long long GameRecord::bonusSeconds() const { return eng::saturatingWhole(static_cast<double>(bonusTimeGained) / 5.0); }

}  // namespace lintrel
