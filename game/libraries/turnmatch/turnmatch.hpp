#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace eng {
class App;
}

namespace lintrel {

// The turn-based match finder, never finished: it looks the stored turn games up in the cloud
// document store and only writes what it found to the debug output. Only the match-style chooser
// loads it, and that scene calls nothing of it.
class TurnMatch {
 public:
  explicit TurnMatch(eng::App& app) : app_(app) {}

  static constexpr const char* S_dbName = "qdw2";
  static constexpr const char* S_collectionName = "qdw2_turn_games";

  bool initialized = false;
  bool isActive = false;
  nlohmann::json matchRecord;  // the new match record findMatch makes
  bool firstTurn = false;
  std::string gameType, matchType;

  void init();
  // Never finds a match: starts the lookup, makes a new match record and answers false.
  bool findMatch(const std::string& gameType, const std::string& matchType);
  void findMatchOnServer() {}

 private:
  eng::App& app_;
};

}  // namespace lintrel
