#pragma once
// `libraries/multiplayer`: the first version of the match module, kept under that name.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/net/match_client.hpp"
#include "game/libraries/virariviprofile/profile_record.hpp"

namespace eng {
class App;
}

namespace lintrel {

// The peer command names of the first match module.
struct FirstMatchNotifications {
  const char* startGame = "startgame";
  const char* gameComplete = "gamecomplete";
  const char* leaveGame = "leavegame";
  const char* updateScore = "updatescore";
  const char* delimiter = "|";
};

// The first version of the real-time match module. Nothing loads it; it stays beside
// `Multiplayer2` as the game's earlier way of meeting one opponent: pools by a single number, plain
// text peer updates, no seed, no accept, no private rooms. It speaks to the same match server.
class Multiplayer {
 public:
  explicit Multiplayer(eng::App& app);
  ~Multiplayer();

  static constexpr FirstMatchNotifications notifications{};
  static constexpr const char* S_deathMatchGroup = "qdw.multi.deathMatch";
  static constexpr const char* S_bestOfThreeGroup = "qdw.multi.bestOfThree";
  static constexpr const char* bestOfFiveGroup = "qdw.multi.bestOfFive";
  static constexpr const char* battleRoyaleGroup = "qdw.multi.battleRoyale";

  struct GameType {
    const char* label;
    int turns;
  };
  static constexpr GameType deathMatchType{"Death Match", 1};
  static constexpr GameType bestThreeType{"Best of Three", 3};
  static constexpr GameType bestFiveType{"Best of Five", 5};
  static constexpr GameType battleRoyaleType{"Battle Royale", 1};

  // One pool row; callers put the number they search under into `playerGroup`.
  struct Bracket {
    std::string label;
    int deathMatchGroup = 0, bestThreeGroup = 0, bestFiveGroup = 0, battleRoyaleGroup = 0;
    int playerGroup = 0;
  };
  static std::optional<Bracket> bracketForLevel(long long level);
  static Bracket casualBracket();

  using Listener = std::function<void(const std::string& text)>;

  // --- state ---
  std::string currentUser;
  std::string roomId;
  bool roomOwner = false;
  bool inProgress = false;
  std::optional<Bracket> bracket;
  std::string opponentId, opponentName, opponentBadge, opponentBadgeSmall;
  long long opponentLevel = 0;
  double opponentELORating = 0;

  void init(std::function<void()> onConnected, std::function<void()> onConnectionFailed, Listener opponentListener);
  std::optional<Bracket> getLevelBracket(const ProfileRecord& profile);
  void joinRoom(const Bracket& bracket, std::function<void(const std::string& userId, const std::string& roomId)> onJoined);
  void handshake(std::function<void(const std::string& id, const std::string& name, const std::string& badge)> onHandshook);
  void playerReady();
  void setGameListener(Listener listener) { listener_ = std::move(listener); }
  void changeGameListener(Listener listener) { listener_ = std::move(listener); }
  void notifyOpponent(const std::string& text);
  void sendGameChat(const std::string& text);
  void setEndGameListener(std::function<void(const nlohmann::json&)> listener);
  void disconnect();
  void reset();

 private:
  void onRoomMessage(const std::string& type, const nlohmann::json& message);
  void joinBy(const std::string& method, const std::string& target);

  eng::App& app_;
  eng::MatchClient client_;
  Listener listener_;
  std::function<void(const nlohmann::json&)> chatListener_;
  std::function<void(const std::string&, const std::string&)> onJoined_;
  std::function<void(const std::string&, const std::string&, const std::string&)> onHandshook_;
  std::optional<eng::MatchRoomId> room_;
  std::string ownerId_;
  bool connected_ = false;
};

}  // namespace lintrel
