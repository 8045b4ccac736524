/*
 * Signs the player in to the platform's game network and reports one result to the caller. On
 * Android the path is start, sign-in, then loading the local player; elsewhere the sign-in step is
 * left out. A loaded player is kept, so later requests are answered at once without the network.
 * Callbacks are stored between the steps and cleared before they are called. The GameCircle login
 * is a separate path with its own callback.
 */
#include "game/libraries/game_network/gc_multiplayer.hpp"

#include "engine/core/app.hpp"
#include "engine/services/services.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

GcMultiplayer::GcMultiplayer(eng::App& app) : app_(app) {}

// Holds one request at a time: a new call replaces the callbacks of one still waiting. With a kept
// player or in test mode the success callback runs before this method returns.
void GcMultiplayer::playerLogin(LoginSuccess onSuccess, LoginFail onFail) {
  onLoginSuccess_ = std::move(onSuccess);
  onLoginFail_ = std::move(onFail);
  if (currentPlayer_) {
    succeed(*currentPlayer_);
    return;
  }
  if (app_.module<Virarivi>().settings().S_multiplayerTestMode) {
    // A test build's stand-in player; the shipped editions keep the switch off.
    eng::GamePlayer testPlayer;
    testPlayer.alias = kTestPlayerAlias;
    // The test player is not kept, so the switch is read again at the next request.
    succeed(testPlayer);
    return;
  }
  auto& network = app_.services().gameNetwork();
  if (app_.device().platformName == "Android") {
    network.init(eng::GameNetworkKind::GooglePlay, [this](const eng::GameNetworkAnswer& a) { gpgsInitCallback(a); });
  } else {
    network.init(eng::GameNetworkKind::GameCenter,
                 [this](const eng::GameNetworkAnswer& a) { gameNetworkLoginCallback(a); });
  }
}

// The answers of the start and of the sign-in are not examined: the local player's answer tells
// whether anyone is signed in.
void GcMultiplayer::gpgsInitCallback(const eng::GameNetworkAnswer&) {
  app_.services().gameNetwork().login(true, [this](const eng::GameNetworkAnswer& a) { gameNetworkLoginCallback(a); });
}

void GcMultiplayer::gameNetworkLoginCallback(const eng::GameNetworkAnswer&) {
  app_.services().gameNetwork().loadLocalPlayer([this](const eng::PlayerAnswer& a) { loadLocalPlayerCallback(a); });
}

void GcMultiplayer::loadLocalPlayerCallback(const eng::PlayerAnswer& answer) {
  if (!answer.player) {
    // The request ends here; nothing is kept, and the next request starts the login again.
    app_.log().debug("### game network login ended without a player");
    // Moved out and cleared first, so a failure callback may call playerLogin again without its
    // new callbacks being wiped.
    auto fail = std::move(onLoginFail_);
    onLoginSuccess_ = nullptr;
    onLoginFail_ = nullptr;
    if (fail) fail();
    return;
  }
  currentPlayer_ = *answer.player;
  succeed(*currentPlayer_);
}

// Ends the request on success, clearing both callbacks before the call for the same reason as on
// failure.
void GcMultiplayer::succeed(const eng::GamePlayer& player) {
  auto callback = std::move(onLoginSuccess_);
  onLoginSuccess_ = nullptr;
  onLoginFail_ = nullptr;
  if (callback) callback(player);
}

void GcMultiplayer::gameCircleLogin(GameCircleComplete onComplete) {
  onGameCircleComplete_ = std::move(onComplete);
  if (!gamecircle_) gamecircle_ = &app_.services().gameNetwork().gameCircle();
  gamecircle_->init(true, true, true);
  // When not ready, no listener is set and the callback stays stored without being called.
  if (!gamecircle_->isReady()) {
    app_.log().debug("### GameCircle is not ready");
    return;
  }
  gamecircle_->setSignedInListener([this](bool signedIn) { PlayerSignedInCallback(signedIn); });
}

// Signing out keeps the callback for a later sign-in. The first sign-in uses it up, so further
// ones call nothing.
void GcMultiplayer::PlayerSignedInCallback(bool signedIn) {
  if (!signedIn) {
    app_.log().debug("### GameCircle player signed out");
    return;
  }
  auto callback = std::move(onGameCircleComplete_);
  onGameCircleComplete_ = nullptr;
  if (callback) callback();
}

}  // namespace lintrel
