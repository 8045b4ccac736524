/*
 * Runs the social-network login and keeps its result in two places: the token through Virarivi's
 * token calls, the expiry in the globals record. facebookLogin starts a request carrying the state
 * from beginLogin, and its callback either stores the login or drops that state. hasValidLogin
 * needs both parts, so losing either one makes the player count as logged out.
 */
#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/services/services.hpp"
#include "engine/services/social_network.hpp"
#include "engine/system/credentials.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/social/social.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/navigation.hpp"

namespace lintrel {

void Social::storeLogin(const std::string& token, long long expiresOn, bool fresh) {
  auto& vr = app_.module<Virarivi>();
  // A token that can't be kept is only logged; the expiry is still written below.
  if (!vr.setFacebookAccessToken(token)) app_.log().error("the social-network login could not be kept");
  // The globals are edited as a copy, so the changes count only once saveGlobals is called.
  GlobalsRecord g = vr.globals();
  g.facebookAccessTokenExpiresOn = expiresOn;
  g.isFacebookTokenFresh = fresh;
  vr.saveGlobals(g);
}

bool Social::hasValidLogin() {
  auto& vr = app_.module<Virarivi>();
  const std::optional<long long> expiry = vr.globals().facebookAccessTokenExpiresOn;
  if (!expiry) return false;
  auto token = vr.facebookAccessToken();
  // The expiry moment itself still counts: with an expiry of 1000, the login holds at 1000 and is
  // gone at 1001.
  return token && !token->empty() && *expiry >= app_.device().now();
}

void Social::forgetLogin() {
  auto& vr = app_.module<Virarivi>();
  vr.clearFacebookAccessToken();
  GlobalsRecord g = vr.globals();
  g.facebookAccessTokenExpiresOn.reset();
  vr.saveGlobals(g);  // writes only what changed; a first start makes the document here
}

void Social::abandonLogin() {
  auto& store = app_.module<eng::Credentials>();
  // These two keys must match the ones beginLogin writes, or the abandoned state would stay in the
  // store.
  store.erase("facebookLoginState");
  store.erase("facebookLoginStateTime");
}

void Social::facebookLogin(std::function<void()> done) {
  auto& vr = app_.module<Virarivi>();
  vr.sceneHandoffs.facebookLoginOnly = true;
  // beginLogin runs while the request is being built, so the state is stored before the login
  // leaves.
  eng::SocialLoginRequest request{vr.serviceSettings().facebookAppId, {"user_friends"}, beginLogin()};
  app_.services().socialNetwork().login(request, [this, done = std::move(done)](const eng::SocialEvent& e) {
    switch (e.type) {
      case eng::SocialEvent::Type::Login:
        if (e.phase != eng::SocialEvent::Phase::Login) {
          // Nothing was logged in: a later login starts afresh, and no link stands in for this one.
          app_.module<Virarivi>().sceneHandoffs.facebookLoginOnly = false;
          abandonLogin();
          return;
        }
        storeLogin(e.token, e.expiration, false);
        app_.module<PushFacade>().pushService().setTag(tags::facebookLogin, "true");
        app_.module<Analytics>().logEvent("Facebook Login");
        // Runs after the login is stored, so the caller's step can already rely on it; an empty
        // function is skipped.
        if (done) done();
        return;
      case eng::SocialEvent::Type::Request:
        return;
      case eng::SocialEvent::Type::Dialog:
        app_.module<PushFacade>().pushService().setTag(tags::sharedFacebook, "true");
        app_.module<Analytics>().logEvent("Shared on Facebook");
        app_.module<Navigation>().navigate("menu");
        return;
    }
  });
}

}  // namespace lintrel
