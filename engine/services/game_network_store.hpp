#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/game_network.hpp"

namespace eng {

class App;

// What the local game network keeps on the device, in one JSON document of the documents folder:
//   {"player": {"playerID", "alias"},
//    "leaderboards": {board id: [{"playerID", "alias", "value", "date"}, ...]},
//    "achievements": {player id: {achievement id: date}}}
// Each player keeps one best per board. A change is kept only when the document was written; a
// document that is unreadable in part gives up only its bad entries.
class GameNetworkStore {
 public:
  static constexpr const char* kDocumentName = "game-network.json";
  static constexpr std::size_t kMaxEntriesPerBoard = 100;

  explicit GameNetworkStore(App& app);

  std::optional<GamePlayer> player() const { return state_.player; }
  bool setPlayer(const GamePlayer& player);

  // False when the document could not be written; nothing changes then.
  bool post(const std::string& boardId, const GamePlayer& player, std::int64_t value, std::int64_t date);
  std::vector<LeaderboardEntry> top(const std::string& boardId, std::size_t maxEntries) const;
  // Boards in the order they first took a score.
  std::vector<std::string> boardIds() const;

  bool unlock(const std::string& playerId, const std::string& achievementId, std::int64_t date);
  bool isUnlocked(const std::string& playerId, const std::string& achievementId) const;

  // What the store holds of its document.
  struct Score {
    std::string playerID, alias;
    std::int64_t value = 0, date = 0;
  };
  struct State {
    std::optional<GamePlayer> player;
    std::vector<std::pair<std::string, std::vector<Score>>> boards;
    std::map<std::string, std::map<std::string, std::int64_t>> achievements;
  };
  // The document as read, in the store's terms (what load() keeps of it), and the document a write of
  // a state makes.
  static State stateOf(const nlohmann::json& document);
  static nlohmann::json documentOf(const State& state);

 private:
  static void sortBoard(std::vector<Score>& scores);
  void load();
  bool commit(State next);

  App& app_;
  std::string path_;
  State state_;
};

}  // namespace eng
