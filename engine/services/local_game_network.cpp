/*
 * Plays the part of an online game service using a local store. Requests that take an answer
 * callback are counted at once, then their work and answer are put off through later(), so sign-in
 * state and behaviour are read when the answer is made. trySignIn sets signedIn_, which score
 * posts, achievements and the player request depend on. Circle offers the same network in a second
 * shape and shares its store, player and sign-in state. The store and Circle are made on first
 * use, and one leaderboard screen is open at a time.
 */
#include "engine/services/local_game_network.hpp"

#include <algorithm>
#include <random>

#include "engine/core/app.hpp"
#include "engine/services/game_network_store.hpp"
#include "engine/services/leaderboard_view.hpp"
#include "engine/system/device.hpp"
#include "engine/system/settings.hpp"

namespace eng {

namespace {
constexpr std::size_t kViewRows = 10;

GameNetworkAnswer success() { return {}; }
GameNetworkAnswer error(std::string why) { return {true, std::move(why)}; }

std::string freshPlayerId() {
  std::random_device device;
  static const char* hex = "0123456789abcdef";
  std::string id = "local-";
  for (int i = 0; i < 16; ++i) id += hex[device() % 16];
  return id;
}
}  // namespace

// The client shape: ready once initialised, signs in when a listener is set, posts without answers.
class LocalGameNetwork::Circle : public GameCircleClient {
 public:
  explicit Circle(LocalGameNetwork& net) : net_(net) {}

  void init(bool, bool, bool) override {
    ++net_.calls_.circleInit;
    ready_ = !net_.behaviour.gameCircleNotReady;
  }
  bool isReady() const override { return ready_; }
  void setSignedInListener(std::function<void(bool)> listener) override {
    listener_ = std::move(listener);
    if (!ready_) return;
    net_.later([this] {
      bool in = net_.trySignIn();
      int times = net_.behaviour.signInAnswersTwice ? 2 : 1;
      for (int i = 0; i < times; ++i) {
        auto l = listener_;  // the listener may replace itself
        if (l) l(in);
      }
    });
  }
  void submitScore(const std::string& leaderboardId, std::int64_t value) override {
    ++net_.calls_.circleSubmit;
    // This shape has no way to answer, so a post that cannot be taken is dropped silently; only a
    // failed write is logged.
    if (!ready_ || !net_.signedIn_ || leaderboardId.empty() || net_.behaviour.refusePosts) return;
    GamePlayer me = net_.localPlayer();
    if (!net_.store().post(leaderboardId, me, value, net_.app_.device().now()))
      net_.app_.log().error("game network: a score could not be kept");
  }
  void showLeaderboardOverlay(const std::string& leaderboardId) override { net_.showLeaderboards(leaderboardId); }

 private:
  LocalGameNetwork& net_;
  bool ready_ = false;
  std::function<void(bool)> listener_;
};

LocalGameNetwork::LocalGameNetwork(App& app) : app_(app), owner_(app.newOwner()) {}

LocalGameNetwork::~LocalGameNetwork() {
  // Pending answers capture this or the Circle, so they are cancelled before either is destroyed.
  app_.cancelOwner(owner_);
  view_.reset();
}

GameNetworkStore& LocalGameNetwork::store() {
  if (!store_) store_ = std::make_unique<GameNetworkStore>(app_);
  return *store_;
}

GameCircleClient& LocalGameNetwork::gameCircle() {
  if (!circle_) circle_ = std::make_unique<Circle>(*this);
  return *circle_;
}

void LocalGameNetwork::later(std::function<void()> fn) {
  app_.timers().performWithDelay(owner_, std::max<std::int64_t>(0, behaviour.answerDelayMs), std::move(fn));
}

GamePlayer LocalGameNetwork::localPlayer() {
  if (auto kept = store().player()) return *kept;
  GamePlayer made{freshPlayerId(), app_.module<Settings>().get(kAliasSetting, "Player")};
  if (!store().setPlayer(made)) app_.log().error("game network: the local player could not be kept");
  return made;
}

void LocalGameNetwork::setLocalPlayer(const GamePlayer& player) {
  signedIn_ = false;
  if (!store().setPlayer(player)) app_.log().error("game network: the local player could not be kept");
}

bool LocalGameNetwork::trySignIn() {
  signedIn_ = !behaviour.refuseLogin;
  // Called for its effect: a first sign-in makes the player and keeps it.
  if (signedIn_) localPlayer();
  return signedIn_;
}

void LocalGameNetwork::answerSignIn(Answer done, GameNetworkAnswer answer) {
  int times = behaviour.signInAnswersTwice ? 2 : 1;
  for (int i = 0; i < times; ++i)
    if (done) done(answer);
}

void LocalGameNetwork::init(GameNetworkKind kind, Answer done) {
  ++calls_.init;
  later([this, kind, done = std::move(done)] {
    // For GooglePlay, init succeeds and leaves signedIn_ as it was; login does the signing in. For
    // other kinds init signs in itself, and its answer is the sign-in's.
    if (kind == GameNetworkKind::GooglePlay) {
      if (done) done(success());
      return;
    }
    answerSignIn(done, trySignIn() ? success() : error("the player did not sign in"));
  });
}

void LocalGameNetwork::login(bool, Answer done) {
  ++calls_.login;
  later([this, done = std::move(done)] {
    answerSignIn(done, trySignIn() ? success() : error("the player did not sign in"));
  });
}

void LocalGameNetwork::loadLocalPlayer(PlayerCallback done) {
  ++calls_.loadLocalPlayer;
  later([this, done = std::move(done)] {
    PlayerAnswer a;
    if (signedIn_ && !behaviour.noPlayer) {
      a.player = localPlayer();
    } else {
      a.isError = true;
      a.errorMessage = "no player is signed in";
    }
    if (done) done(a);
  });
}

void LocalGameNetwork::submitScore(const std::string& leaderboardId, std::int64_t value, Answer done) {
  ++calls_.submitScore;
  later([this, leaderboardId, value, done = std::move(done)] {
    GameNetworkAnswer a;
    // The first check that fails gives the answer, and the post itself is the last of them. A
    // signed-out player with an empty id therefore hears about the sign-in, and no score is
    // written unless all the earlier checks pass.
    if (!signedIn_)
      a = error("no player is signed in");
    else if (leaderboardId.empty())
      a = error("no leaderboard id");
    else if (behaviour.refusePosts)
      a = error("the network refused the score");
    else if (!store().post(leaderboardId, localPlayer(), value, app_.device().now()))
      a = error("the score could not be kept");
    if (done) done(a);
  });
}

void LocalGameNetwork::loadScores(const std::string& leaderboardId, int maxEntries, ScoresCallback done) {
  ++calls_.loadScores;
  later([this, leaderboardId, maxEntries, done = std::move(done)] {
    ScoresAnswer a;
    a.leaderboardId = leaderboardId;
    if (leaderboardId.empty()) {
      a.isError = true;
      a.errorMessage = "no leaderboard id";
    } else {
      a.entries = topScores(leaderboardId, maxEntries);
    }
    if (done) done(a);
  });
}

std::vector<LeaderboardEntry> LocalGameNetwork::topScores(const std::string& leaderboardId, int maxEntries) {
  // Requests are held to 1 through 25 rows: 0 or -5 gives 1 and 100 gives 25. The clamp comes
  // before the cast, as a negative int would become a huge size_t.
  return store().top(leaderboardId, static_cast<std::size_t>(std::clamp(maxEntries, 1, kMaxScores)));
}

void LocalGameNetwork::unlockAchievement(const std::string& achievementId, Answer done) {
  ++calls_.unlockAchievement;
  later([this, achievementId, done = std::move(done)] {
    GameNetworkAnswer a;
    if (!signedIn_)
      a = error("no player is signed in");
    else if (achievementId.empty())
      a = error("no achievement id");
    else if (!store().unlock(localPlayer().playerID, achievementId, app_.device().now()))
      a = error("the achievement could not be kept");
    if (done) done(a);
  });
}

bool LocalGameNetwork::isUnlocked(const std::string& achievementId) {
  // localPlayer() makes a player and keeps it if there is none yet, so this query can write to the
  // store.
  return store().isUnlocked(localPlayer().playerID, achievementId);
}

std::string LocalGameNetwork::boardTitle(const std::string& id) {
  return app_.module<Settings>().get(kTitleSettingPrefix + id, leaderboardTitleFromId(id));
}

void LocalGameNetwork::showLeaderboards(const std::string& leaderboardId, std::function<void()> onClosed) {
  ++calls_.showLeaderboards;
  closeLeaderboards();  // one screen at a time; a newer one replaces it
  std::vector<std::string> ids = store().boardIds();
  // The requested board is added when the store does not list it, so that the screen can open on
  // it.
  if (!leaderboardId.empty() && std::find(ids.begin(), ids.end(), leaderboardId) == ids.end())
    ids.push_back(leaderboardId);
  std::vector<LeaderboardView::Board> boards;
  std::size_t first = 0;
  for (auto& id : ids) {
    if (id == leaderboardId) first = boards.size();
    boards.push_back({id, boardTitle(id), store().top(id, kViewRows)});
  }
  // Reads the store and not localPlayer(), so that looking at the boards does not make a player;
  // without one the id is empty and no row is marked.
  std::string me = store().player() ? store().player()->playerID : "";
  // Set only after closeLeaderboards above, which runs and clears the callback of the replaced
  // screen; set earlier, the new callback would run at once if a screen was open.
  onViewClosed_ = std::move(onClosed);
  // Tells this screen from later ones: a close timer left from screen 1 sees 2 once another has
  // opened, and does nothing.
  int opened = ++viewsOpened_;
  auto close = [this, opened] {
    // Closed at the next step, so that the closing tap ends on this screen and not on the game.
    app_.timers().performWithDelay(owner_, 0, [this, opened] {
      if (viewsOpened_ == opened) closeLeaderboards();
    });
  };
  view_ = std::make_unique<LeaderboardView>(app_, std::move(boards), first, me, close);
}

void LocalGameNetwork::closeLeaderboards() {
  if (!view_) return;
  // Screen and callback are moved out of the members first, so onClosed finds no screen open and
  // may call showLeaderboards itself. A moved-from std::function has unspecified content, hence
  // the explicit null.
  auto closing = std::move(view_);
  auto onClosed = std::move(onViewClosed_);
  onViewClosed_ = nullptr;
  closing.reset();
  if (onClosed) onClosed();
}

}  // namespace eng
