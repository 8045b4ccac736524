#include "game/main/app_links.hpp"

#include <optional>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/social/social.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"

namespace lintrel {

namespace {

// Ten years; a longer one would only overflow the expiry time.
constexpr long long kLongestTokenLifetime = 10LL * 365 * 24 * 3600;


std::string plainText(const QueryTable& q, const std::string& key) {
  auto it = q.find(key);
  return it == q.end() || it->second.isTable ? "" : it->second.text;
}

// The invitation link's key carries its scheme ("qdw2://invite"); a plain "invite" key counts too.
// Nothing when the link is no invitation; an empty code when it is one whose code cannot be read
// (bracket groups after the key).
std::optional<std::string> inviteCode(const QueryTable& q) {
  std::optional<std::string> found;
  for (const char* key : {"invite", "qdw2://invite"}) {
    std::string code = plainText(q, key);
    if (!code.empty()) return code;
    if (q.count(key) && q.at(key).isTable) found = "";
  }
  return found;
}

// The first key carries the link's scheme and path: "fb123://authorize#access_token".
std::string valueEndingWith(const QueryTable& q, const std::string& name) {
  for (auto& [key, value] : q) {
    if (value.isTable) continue;
    if (key == name || (key.size() > name.size() && key.compare(key.size() - name.size(), name.size(), name) == 0 &&
                        (key[key.size() - name.size() - 1] == '#' || key[key.size() - name.size() - 1] == '?')))
      return value.text;
  }
  return "";
}

}  // namespace

bool isSecretLinkKey(const std::string& key) {
  auto ends = [&](const std::string& tail) {
    return key.size() >= tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0;
  };
  return ends("access_token") || ends("state") || ends("code");
}

std::string redactLink(const std::string& link) { return hideQueryValues(link, isSecretLinkKey); }

void handleAppLink(eng::App& app, const std::string& link) {
  if (link.size() > kMaxQueryBytes) {
    app.log().info("ignored a link of " + std::to_string(link.size()) + " bytes, longer than any link of the game");
    return;
  }
  app.log().debug("### event.url: " + redactLink(link));
  if (link.empty()) return;
  QueryTable query = parseQuery(link);
  for (auto& [key, value] : query) {
    app.log().debug("### main key: " + key);
    if (!value.isTable && !isSecretLinkKey(key)) app.log().debug("### key: " + key + " " + value.text);
  }
  std::string token = valueEndingWith(query, "access_token");
  std::string expiresIn = valueEndingWith(query, "expires_in");
  std::string state = valueEndingWith(query, "state");
  std::optional<std::string> invite = inviteCode(query);
  auto& vr = app.module<Virarivi>();
  auto& social = app.module<Social>();

  bool answered = false;
  if (!token.empty()) {
    // A lifetime that is not a plain number, or is past any real one, is no lifetime.
    long long lifetime = wholeNumberFrom(expiresIn).value_or(-1);
    if (lifetime > kLongestTokenLifetime) lifetime = -1;
    if (!social.acceptLoginAnswer(state)) {
      app.log().info("ignored a login answer for a login this app did not start");
    } else if (lifetime < 0) {
      app.log().info("ignored a login answer without a lifetime");
    } else {
      GlobalsRecord g = vr.globals();
      vr.setFacebookAccessToken(token);
      g.facebookAccessTokenExpiresOn = app.device().now() + lifetime;
      g.isFacebookTokenFresh = true;
      vr.saveGlobals(g);
      answered = true;
    }
  }

  if (invite) {
    // The code is the player's way into a room: it is not written to the log.
    app.log().debug("### invite code received");
    social.useInviteCode(*invite);
    return;
  }
  if (!answered) {
    if (token.empty()) app.log().info("ignored a link that carries neither a login answer nor an invitation");
    return;
  }
  auto& handoffs = vr.sceneHandoffs;
  if (handoffs.facebookLoginOnly) {
    handoffs.facebookLoginOnly = false;
    app.module<Navigation>().navigate("menu");
  } else {
    app.module<Navigation>().navigate("virarivi.multiplayer.facebook");
  }
}

}  // namespace lintrel
