#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lintrel {

// The opponent's rating as the career board settled it with a rated game or turn: the card's rating
// it started from, the opponent's new rating as this board works it out, and the difference.
struct SettledRating {
  double previousELO = 0;
  long long newELO = 0;
  double eloRatingChange = 0;
};

// One opponent of the match: the player id the server names it by and its card, read once from the
// room's reading (see sanitizedCard), with the marks its hand-shake commands left and the rating the
// board last settled for it.
struct MatchOpponent {
  std::string multiplayerUserId;
  std::string name;
  std::string badge;
  std::string badgeSmall;
  long long level = 1;
  double eloRating = 0;
  bool accepted = false;     // its accept command came
  bool safelyEnded = false;  // its end-of-match notice came: its leaving is no abandonment
  std::optional<bool> readyForTurn;  // its ready command for the next turn came and is not yet counted
  std::optional<SettledRating> settled;

  // A card the room gave, already made safe to show (sanitizedCard).
  static MatchOpponent fromCard(const std::string& userId, const nlohmann::json& safeCard);
  nlohmann::json toJson() const;
};

// The record of the one match under way (or of the last one, until the next search): who plays, what
// was searched for, the room, the opponents, and what the career board played into it. Its json form
// is what the board sends the opponent as the turn's record, books into the history and hands to the
// summaries.
struct MatchRecord {
  std::string multiplayerUserId;  // this player's id at the server
  std::string gameType;
  std::string matchType;
  bool privateGame = false;
  // A Ranked Buy In searched for with its turns and stake (an invited one carries neither).
  std::optional<int> rankedBuyInTurns;
  std::optional<int> rankedBuyInRP;
  std::optional<long long> previousELO;  // the player's rating when the search began
  std::optional<std::string> roomId;
  std::optional<bool> roomOwner;  // unset until a room is joined or made
  std::vector<MatchOpponent> opponents;
  // What the career board wrote into the record: the figures and booking of the game or turn last
  // played, its ratings, the turns won and lost. Kept from turn to turn; the service never reads it.
  nlohmann::json played = nlohmann::json::object();

  bool ownsRoom() const { return roomOwner.value_or(false); }
  const MatchOpponent* firstOpponent() const { return opponents.empty() ? nullptr : &opponents.front(); }
  const MatchOpponent* opponentNamed(const std::string& userId) const;
  MatchOpponent* opponentNamed(const std::string& userId);
  // The opponent that is not this player (the last such entry), if any.
  const MatchOpponent* opponentOf(const std::string& myId) const;

  // The json form: the record's own keys with what the board played laid over them (the board's
  // rating before the game, once a rated game is settled, stands in place of the search's).
  nlohmann::json toJson() const;
  // Takes what the board wrote into the json form: every key but the record's own (who plays, the
  // search, the room, the opponents), which stay as they are here.
  void keepPlayed(const nlohmann::json& record);
};

}  // namespace lintrel
