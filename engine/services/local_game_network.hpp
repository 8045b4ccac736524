#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/services/game_network.hpp"

namespace eng {

class App;
class GameNetworkStore;
class LeaderboardView;

// The game network of this machine: one local player (made on the first sign-in and kept), the
// boards and achievements kept in a document of the documents folder, and its own leaderboard
// screen on the stage's system layer. It serves both network shapes: init/login/loadLocalPlayer
// with answers, and the client with a ready flag and a signed-in listener.
//
// Answers come answerDelayMs of frame time after the call (at the next step at the soonest) and
// describe the network as it stands then. Tests shape it through `behaviour`.
class LocalGameNetwork : public GameNetwork {
 public:
  struct Behaviour {
    bool refuseLogin = false;         // sign-ins fail and nobody is signed in
    bool noPlayer = false;            // the local player's answer carries no player
    bool refusePosts = false;         // score posts answer with an error
    bool signInAnswersTwice = false;  // every sign-in answer comes a second time
    std::int64_t answerDelayMs = 0;
    bool gameCircleNotReady = false;  // the client stays not ready after init
  };
  // Requests that reached the network, for tests that check what was asked.
  struct Calls {
    int init = 0, login = 0, loadLocalPlayer = 0, submitScore = 0, loadScores = 0, showLeaderboards = 0,
        unlockAchievement = 0, circleInit = 0, circleSubmit = 0;
  };
  static constexpr int kMaxScores = 25;
  static constexpr const char* kAliasSetting = "gameNetworkAlias";
  static constexpr const char* kTitleSettingPrefix = "leaderboardTitle.";

  explicit LocalGameNetwork(App& app);
  ~LocalGameNetwork() override;

  void init(GameNetworkKind kind, Answer done) override;
  void login(bool userInitiated, Answer done) override;
  void loadLocalPlayer(PlayerCallback done) override;
  void submitScore(const std::string& leaderboardId, std::int64_t value, Answer done) override;
  void loadScores(const std::string& leaderboardId, int maxEntries, ScoresCallback done) override;
  void showLeaderboards(const std::string& leaderboardId = "", std::function<void()> onClosed = nullptr) override;
  void unlockAchievement(const std::string& achievementId, Answer done = nullptr) override;
  GameCircleClient& gameCircle() override;

  Behaviour behaviour;
  const Calls& calls() const { return calls_; }

  // The device's player: the one kept in the document, else a new one with a fresh id and the alias
  // of the setting "gameNetworkAlias" ("Player" without it).
  GamePlayer localPlayer();
  // Makes another player the device's own (tests, a second player on one device); signs out.
  void setLocalPlayer(const GamePlayer& player);
  bool signedIn() const { return signedIn_; }
  void signOut() { signedIn_ = false; }

  bool isUnlocked(const std::string& achievementId);
  std::vector<LeaderboardEntry> topScores(const std::string& leaderboardId, int maxEntries = 10);

  bool showingLeaderboards() const { return view_ != nullptr; }
  LeaderboardView* leaderboardView() { return view_.get(); }
  void closeLeaderboards();

 private:
  class Circle;
  void later(std::function<void()> fn);
  bool trySignIn();
  void answerSignIn(Answer done, GameNetworkAnswer answer);
  std::string boardTitle(const std::string& id);
  GameNetworkStore& store();

  App& app_;
  Owner owner_;
  Calls calls_;
  bool signedIn_ = false;
  std::unique_ptr<GameNetworkStore> store_;
  std::unique_ptr<Circle> circle_;
  std::unique_ptr<LeaderboardView> view_;
  std::function<void()> onViewClosed_;
  int viewsOpened_ = 0;
};

}  // namespace eng
