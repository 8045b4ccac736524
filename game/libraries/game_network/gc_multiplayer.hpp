#pragma once
// `libraries/gc_multiplayer`: the login to the platform game network, kept under that name.
#include <functional>
#include <optional>

#include "engine/services/game_network.hpp"

namespace eng {
class App;
}

namespace lintrel {

// The login to the platform game network, one per device: app.module<GcMultiplayer>(). Callers log
// in first and then talk to the network themselves (post a score, open the leaderboards):
//
//   app.module<GcMultiplayer>().playerLogin([&](const eng::GamePlayer&) { ...post... });
//   Amazon builds:  gc.gameCircleLogin([&] { gc.gamecircle()->submitScore(id, value); });
//
// Google Play game services on Android, Game Center elsewhere; the player, once loaded, is kept for
// the rest of the run. Each request's callback runs at most once; a newer request replaces the
// pending callback of an older one still under way.
class GcMultiplayer {
 public:
  using LoginSuccess = std::function<void(const eng::GamePlayer&)>;
  using LoginFail = std::function<void()>;
  using GameCircleComplete = std::function<void()>;

  static constexpr const char* kTestPlayerAlias = "MultiTestHarness";

  explicit GcMultiplayer(eng::App& app);

  // Calls onSuccess with the player once signed in (at once when a player is already known). A
  // login that ends without a player calls onFail instead, when given.
  void playerLogin(LoginSuccess onSuccess = {}, LoginFail onFail = {});
  // Amazon builds: signs in through the GameCircle client; onComplete runs, without arguments, when
  // the client reports the player signed in. The client is in gamecircle() when this returns.
  void gameCircleLogin(GameCircleComplete onComplete);

  // The GameCircle client once gameCircleLogin has loaded it; none before.
  eng::GameCircleClient* gamecircle() const { return gamecircle_; }
  const std::optional<eng::GamePlayer>& currentPlayer() const { return currentPlayer_; }

 private:
  void gpgsInitCallback(const eng::GameNetworkAnswer& answer);
  void gameNetworkLoginCallback(const eng::GameNetworkAnswer& answer);
  void loadLocalPlayerCallback(const eng::PlayerAnswer& answer);
  void PlayerSignedInCallback(bool signedIn);
  // Runs the pending success callback, if any, once.
  void succeed(const eng::GamePlayer& player);

  eng::App& app_;
  std::optional<eng::GamePlayer> currentPlayer_;
  LoginSuccess onLoginSuccess_;
  LoginFail onLoginFail_;
  eng::GameCircleClient* gamecircle_ = nullptr;
  GameCircleComplete onGameCircleComplete_;
};

}  // namespace lintrel
