#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

namespace eng {
class FieldReader;
}

namespace lintrel {

// The opponent a match record names first: the card the match service gave, with the ratings the
// career board settled into it.
struct OpponentCard {
  std::string name;
  std::string badgeSmall;
  long long eloRating = 0;
  long long newELO = 0;
  std::optional<long long> eloRatingChange;
};

// One finished career game, an entry of a history document (solohistory.json, multihistory.json),
// read once where the file is read. A field of the wrong kind reads as its default (noted on the
// document's reader); the match fields are present only in match records, and fields the game does
// not know (turn counts, seeds) are kept as they were stored.
struct GameRecord {
  std::string gameType;
  std::optional<std::string> matchType;
  long long preliminaryScore = 0;
  long long bonusDropScore = 0;
  long long preliminaryExperience = 0;
  long long bonusExperience = 0;
  long long startTimestamp = 0;
  long long endTimestamp = 0;
  long long bonusTimeGained = 0;  // ticks of 200 ms
  std::string startTimeDate;
  long long totalMoves = 0;
  long long doubleScores = 0;
  long long tripleScores = 0;
  long long quadScores = 0;
  long long pentaScores = 0;
  long long bombs = 0;
  long long rewardPoints = 0;
  long long bonusRewardPoints = 0;
  long long boostExperience = 0;
  long long boostRewardPoints = 0;
  // The opponent's own record of a match game.
  std::shared_ptr<const GameRecord> opponentDetails;
  std::optional<OpponentCard> firstOpponent;

  // Nothing for an entry that is not a record.
  static std::optional<GameRecord> from(const nlohmann::json& entry, const std::string& where,
                                        eng::FieldReader& document);
  // A record that is not part of a document (the record a screen is handed).
  static GameRecord fromStored(const nlohmann::json& stored);
  // The stored form: the fields it was read with, a known field the stored record lacked staying out
  // while it holds its default, the unknown ones as they were.
  nlohmann::json toJson() const;

  bool isMatch() const { return opponentDetails != nullptr; }
  long long finalScore() const;   // preliminaryScore + bonusDropScore
  long long experience() const;   // preliminary + bonus + boost experience
  long long lengthSeconds() const;  // endTimestamp - startTimestamp, never below 0
  // Bonus time in seconds: ticks / 5, to the nearest whole second, halves up.
  long long bonusSeconds() const;

  bool operator==(const GameRecord& other) const { return toJson() == other.toJson(); }

 private:
  nlohmann::json kept_ = nlohmann::json::object();  // unknown fields and the match service's lists
  std::set<std::string> absent_;
};

}  // namespace lintrel
