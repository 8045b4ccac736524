/*
 * Pure functions over JSON records and plain numbers, with no state kept between calls. A received
 * record is reduced to bounded whole numbers, sentTotal makes the figure that decide compares, and
 * rate turns the outcome into new ratings. For turn matches, turnEntry snapshots are collected in
 * an array that sumTurns adds up; winBonus pays from those sums, rankedBuyInPayout from the stake
 * alone.
 */
#include "game/board/career/match_rules.hpp"

#include <cmath>
#include <utility>

#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/elo.hpp"
#include "game/libraries/virarivigame/keys.hpp"

namespace lintrel::matchrules {

namespace vg = virarivigame;

namespace {

constexpr long long kMaxScore = 1'000'000'000;
constexpr long long kMaxSeconds = 100'000'000'000;  // a time stamp in seconds, far past any clock
constexpr long long kMaxCount = 1'000'000;

struct Field {
  const char* key;
  long long highest;
};
// Serves both directions: acceptOpponentRecord requires every key here, and chatText keeps these
// keys when it shortens a record. A key added here makes records without it refused.
constexpr Field kFields[] = {{vg::preliminaryScore, kMaxScore}, {vg::bonusDropScore, kMaxScore},
                             {vg::startTimestamp, kMaxSeconds},  {vg::endTimestamp, kMaxSeconds},
                             {vg::bonusTimeGained, kMaxCount},   {vg::totalMoves, kMaxCount},
                             {vg::doubleScores, kMaxCount},      {vg::tripleScores, kMaxCount},
                             {vg::quadScores, kMaxCount},        {vg::pentaScores, kMaxCount},
                             {vg::bombs, kMaxCount}};

std::optional<long long> boundedWhole(const nlohmann::json& value, long long highest) {
  // Unsigned comes first because is_number_integer is true for unsigned values too. Comparing as
  // unsigned keeps a value above the long long range from turning negative before the check.
  if (value.is_number_unsigned()) {
    if (value.get<unsigned long long>() > static_cast<unsigned long long>(highest)) return std::nullopt;
    return static_cast<long long>(value.get<unsigned long long>());
  }
  if (value.is_number_integer()) {
    long long v = value.get<long long>();
    if (v < 0 || v > highest) return std::nullopt;
    return v;
  }
  if (value.is_number_float()) {
    double v = value.get<double>();
    // A float passes only when it is whole, so 5.0 gives 5 and 5.5 is refused. The range is
    // checked before the cast, which is undefined for values long long cannot hold.
    if (!std::isfinite(v) || v != std::floor(v) || v < 0 || v > static_cast<double>(highest)) return std::nullopt;
    return static_cast<long long>(v);
  }
  return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> acceptOpponentRecord(const nlohmann::json& received) {
  if (!received.is_object()) return std::nullopt;
  nlohmann::json copy = nlohmann::json::object();
  for (const Field& f : kFields) {
    auto it = received.find(f.key);
    if (it == received.end()) return std::nullopt;
    auto v = boundedWhole(*it, f.highest);
    if (!v) return std::nullopt;
    copy[f.key] = *v;
  }
  // Both times are known to be present and whole by now; equal times pass.
  if (copy[vg::endTimestamp].get<long long>() < copy[vg::startTimestamp].get<long long>()) return std::nullopt;
  return copy;
}

nlohmann::json abandonedOpponentRecord(const nlohmann::json& own, const nlohmann::json& opponentEntry) {
  nlohmann::json r = nlohmann::json::object();
  for (const char* key : {vg::preliminaryScore, vg::bonusDropScore, vg::totalMoves, vg::doubleScores, vg::tripleScores,
                          vg::quadScores, vg::pentaScores, vg::bonusTimeGained, vg::bombs})
    r[key] = 0;
  // A key the own record lacks is left out, not stored as null.
  for (const char* key : {vg::startTimeDate, vg::startTimestamp, vg::endTimestamp, vg::gameType, vg::matchType,
                          vg::roomOwner, vg::roomId})
    if (own.is_object() && own.contains(key)) r[key] = own[key];
  r[vg::previousELO] = numberValue(numberOr(opponentEntry, "eloRating", 0));
  r[vg::multiplayerUserId] = textOr(opponentEntry, "multiplayerUserId", "");
  return r;
}

long long sentTotal(const nlohmann::json& record) {
  return wholeOr(record, vg::preliminaryScore, 0) + wholeOr(record, vg::bonusDropScore, 0);
}

Outcome decide(long long own, long long opponent) {
  if (opponent < own) return Outcome::win;
  if (own < opponent) return Outcome::loss;
  return Outcome::draw;
}

// Both bounds are inclusive: 4000 is kept, while 4001 or NaN against an own rating of 1500 gives
// 1500.
double checkedOpponentRating(double card, double own) {
  if (std::isfinite(card) && card >= kLowestRating && card <= kHighestRating) return card;
  return own;
}

Ratings rate(double own, double opponent, Outcome outcome) {
  // The two scores add up to 1: a draw keeps 0.5 each, a win gives 1 and 0.
  double a = 0.5, b = 0.5;
  if (outcome == Outcome::win) a = 1, b = 0;
  if (outcome == Outcome::loss) a = 0, b = 1;
  auto [ownAfter, opponentAfter] = Elo::Calculate(own, opponent, a, b);
  return {ownAfter, opponentAfter};
}

std::string chatText(const nlohmann::json& record) {
  nlohmann::json sent = record;
  // Erases from a copy, so the caller's record keeps its events.
  if (sent.is_object()) sent.erase("specialEvents");
  // The replace handler substitutes invalid UTF-8, where the default would throw. The limit below
  // counts the bytes of this serialised text, not characters.
  std::string text = sent.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() <= kMaxChatBytes) return text;
  nlohmann::json small = nlohmann::json::object();
  for (const Field& f : kFields)
    if (record.contains(f.key)) small[f.key] = record[f.key];
  for (const char* key : {vg::gameType, vg::matchType, vg::multiplayerUserId, vg::roomId})
    if (record.contains(key)) small[key] = record[key];
  return small.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Adding a half before the floor turns 2.5 into 3 and 2.4 into 2.
long long wholeCredit(double amount) { return static_cast<long long>(std::floor(amount + 0.5)); }

// Missing figures become 0, so each entry carries all six keys.
nlohmann::json turnEntry(const nlohmann::json& record) {
  nlohmann::json e = nlohmann::json::object();
  for (const char* key : {vg::preliminaryScore, vg::bonusDropScore, vg::preliminaryExperience, vg::bonusExperience,
                          vg::boostExperience, vg::rewardPoints})
    e[key] = wholeOr(record, key, 0);
  return e;
}

TurnSums sumTurns(const nlohmann::json& turnDetails) {
  TurnSums s;
  // Anything but an array, such as null before a first turn is stored, sums to zeros.
  if (!turnDetails.is_array()) return s;
  for (const auto& e : turnDetails) {
    s.points += wholeOr(e, vg::preliminaryScore, 0) + wholeOr(e, vg::bonusDropScore, 0);
    s.experience += wholeOr(e, vg::preliminaryExperience, 0) + wholeOr(e, vg::bonusExperience, 0) +
                    wholeOr(e, vg::boostExperience, 0);
    s.rewardPoints += wholeOr(e, vg::rewardPoints, 0);
  }
  return s;
}

// With a stake of 100 the pot is 200: the winner gets 200, a loser with at least one turn won gets
// 30, and one with none gets 0.
MatchPayout rankedBuyInPayout(double stake, bool winner, long long turnsWon) {
  const double pot = 2 * stake;
  if (winner) return {wholeCredit(pot), 0};
  return {turnsWon > 0 ? wholeCredit(0.15 * pot) : 0, 0};
}

// Each turn won adds a quarter of the sums, whoever won the match: 400 reward points and 3 turns
// won pay 300, and no turns won pay nothing.
MatchPayout winBonus(const TurnSums& sums, long long turnsWon) {
  return {wholeCredit(static_cast<double>(sums.rewardPoints) * 0.25 * static_cast<double>(turnsWon)),
          wholeCredit(static_cast<double>(sums.experience) * 0.25 * static_cast<double>(turnsWon))};
}

}  // namespace lintrel::matchrules
