#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The player the network knows on this device.
struct GamePlayer {
  std::string playerID;
  std::string alias;  // the name shown on leaderboards
};

// Every answer says whether the network refused or failed; the caller examines it.
struct GameNetworkAnswer {
  bool isError = false;
  std::string errorMessage;
};

struct PlayerAnswer : GameNetworkAnswer {
  std::optional<GamePlayer> player;  // none when nobody is signed in
};

struct LeaderboardEntry {
  int rank = 0;  // 1 for the best
  std::string playerID, alias;
  std::int64_t value = 0;
  std::string formattedValue;  // "12,345"
  std::int64_t date = 0;       // seconds since the epoch, when the best was posted
};

struct ScoresAnswer : GameNetworkAnswer {
  std::string leaderboardId;
  std::vector<LeaderboardEntry> entries;  // best first
};

// Which platform network's road the game takes in. Game Center signs the player in as it starts;
// Google Play game services start first and sign in on a separate login.
enum class GameNetworkKind { GooglePlay, GameCenter };

// The third network's shape: a client that is ready or not, a signed-in listener, and score posts
// that answer nothing.
class GameCircleClient {
 public:
  virtual ~GameCircleClient() = default;
  virtual void init(bool leaderboards, bool achievements, bool whispersync) = 0;
  virtual bool isReady() const = 0;
  // Told true when the player has signed in, false when signed out. A new listener replaces the old.
  virtual void setSignedInListener(std::function<void(bool signedIn)> listener) = 0;
  virtual void submitScore(const std::string& leaderboardId, std::int64_t value) = 0;
  virtual void showLeaderboardOverlay(const std::string& leaderboardId = "") = 0;
};

// The platform game network: players, leaderboards and achievements. Answers arrive later, on the
// frame thread, never inside the call. Posting and unlocking need a signed-in player; reading the
// boards does not.
class GameNetwork {
 public:
  using Answer = std::function<void(const GameNetworkAnswer&)>;
  using PlayerCallback = std::function<void(const PlayerAnswer&)>;
  using ScoresCallback = std::function<void(const ScoresAnswer&)>;
  virtual ~GameNetwork() = default;

  virtual void init(GameNetworkKind kind, Answer done) = 0;
  virtual void login(bool userInitiated, Answer done) = 0;
  virtual void loadLocalPlayer(PlayerCallback done) = 0;
  // Keeps the player's best on that board; answers success also when the score is not a new best.
  virtual void submitScore(const std::string& leaderboardId, std::int64_t value, Answer done) = 0;
  // The best maxEntries of the board (1 to 25), best first.
  virtual void loadScores(const std::string& leaderboardId, int maxEntries, ScoresCallback done) = 0;
  // The network's own leaderboard screen, opened at that board (or at the first one), over the game.
  virtual void showLeaderboards(const std::string& leaderboardId = "", std::function<void()> onClosed = nullptr) = 0;
  virtual void unlockAchievement(const std::string& achievementId, Answer done = nullptr) = 0;
  virtual GameCircleClient& gameCircle() = 0;
};

}  // namespace eng
