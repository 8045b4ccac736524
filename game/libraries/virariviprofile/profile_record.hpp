#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

namespace eng {
class FieldReader;
}

namespace lintrel {

// One career profile, an entry of profiles.json, read once where the file is read. A field of the
// wrong kind reads as its default (noted on the document's reader); fields the game does not know
// are kept as they were stored and written back with the record.
struct ProfileRecord {
  std::string name;
  std::optional<std::string> current;  // "true" or "false"; absent until a profile was first chosen
  std::string multiplayerId;
  std::string dateCreated;  // "%m/%d/%Y %H:%M"
  long long level = 1;
  long long cumulativeExperience = 0;
  long long experienceForLevel = 0;
  std::optional<long long> previousLevelExperience;  // absent until the first game
  long long gamesPlayed = 0;
  long long gamesPlayedThisLevel = 0;
  long long soloGamesPlayed = 0;
  long long multiplayerGamesPlayed = 0;
  long long multiplayerGamesWon = 0;
  long long multiplayerGamesLost = 0;
  long long highestScore = 0;
  long long lowestScore = 0;
  long long totalPoints = 0;
  long long eloRating = 1000;
  long long revisionPointsBalance = 0;
  long long perkPointsBalance = 0;
  std::map<std::string, double> revisions;  // revision name -> value
  std::map<std::string, double> perks;      // perk key -> 1 (on) or 0 (off)
  std::string currentBadge;
  std::string currentBadgeOver;
  std::string currentBadgeSmall;
  std::string currentBadgeSmallOver;
  long long rewardPointsBalance = 0;  // shown by the store's balance panel; nothing writes it

  // Nothing for an entry that is not a record.
  static std::optional<ProfileRecord> from(const nlohmann::json& entry, const std::string& where,
                                           eng::FieldReader& document);
  // A record in its stored form that is not part of a document (a booking note, a test's record).
  static ProfileRecord fromStored(const nlohmann::json& stored);
  // The stored form: every field it was read with, the unknown ones as they were. A known field the
  // stored record lacked stays out while it holds its default, so reading and writing a record
  // changes nothing in the file.
  nlohmann::json toJson() const;

  bool isCurrent() const { return current == "true"; }
  bool perkOn(const char* perk) const;
  std::optional<double> revisionValue(const char* revision) const;
  bool stored(const char* key) const { return !absent_.contains(key); }
  // A field filled in by the library (an old record's counters) is written from then on.
  void markStored(const char* key) { absent_.erase(key); }

  bool operator==(const ProfileRecord& other) const { return toJson() == other.toJson(); }

 private:
  nlohmann::json unknown_ = nlohmann::json::object();
  std::set<std::string> absent_;
};

}  // namespace lintrel
