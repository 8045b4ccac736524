#pragma once
// The rules of a match game that need no screen: what of the opponent's record the board keeps, how
// a game or turn is decided and rated, and what a turn match pays at its end.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace lintrel::matchrules {

enum class Outcome { win, loss, draw };

// The opponent's record of one game or turn, as received: only the fields a result screen reads,
// each a whole number within its bounds. Anything else the sender put in is dropped; a record with a
// listed field missing, of the wrong kind, not whole or out of bounds is refused whole.
std::optional<nlohmann::json> acceptOpponentRecord(const nlohmann::json& received);

// The record kept for an opponent who left: zero figures, the times and match keys of the player's
// own record, and the opponent's id and card rating.
nlohmann::json abandonedOpponentRecord(const nlohmann::json& own, const nlohmann::json& opponentEntry);

// The figure both boards compare: the score as sent, before the receiver's own bonus points.
long long sentTotal(const nlohmann::json& record);
Outcome decide(long long ownTotal, long long opponentTotal);

// The opponent's rating for Elo: the card's when it is a rating a player can hold, else the player's
// own (an even game), so a forged card moves no rating further than an even result would.
double checkedOpponentRating(double cardRating, double ownRating);
inline constexpr double kLowestRating = 0;
inline constexpr double kHighestRating = 4000;

struct Ratings {
  long long own = 0, opponent = 0;
};
Ratings rate(double ownRating, double opponentRating, Outcome outcome);

// What the record sent as room chat holds: the whole match record but the owner's event schedule,
// and, should that still be too long for a chat line, only the fields the receiver reads.
std::string chatText(const nlohmann::json& record);
inline constexpr std::size_t kMaxChatBytes = 3072;

// Credits are whole reward points, halves rounded up.
long long wholeCredit(double amount);

// Sums over the turn entries of a turn match.
struct TurnSums {
  long long points = 0, experience = 0, rewardPoints = 0;
};
TurnSums sumTurns(const nlohmann::json& turnDetails);
nlohmann::json turnEntry(const nlohmann::json& record);

// The end of a turn match: the ranked buy-in payout from its pot, or the best-of win bonuses.
struct MatchPayout {
  long long rewardPoints = 0;  // credited when above 0
  long long experience = 0;    // given when above 0 (not in a ranked buy-in)
};
MatchPayout rankedBuyInPayout(double stake, bool winner, long long turnsWon);
MatchPayout winBonus(const TurnSums& sums, long long turnsWon);

}  // namespace lintrel::matchrules
