#pragma once
#include <string>

namespace eng {
class App;
}

namespace lintrel {

// The link the app was opened by: the social network's login answer or an invitation
// ("qdw2://invite=CODE"). A login answer counts only when it carries the state of a login this app
// started; anything else is logged and ignored.
void handleAppLink(eng::App& app, const std::string& link);
// The link as it may be logged: every credential value replaced.
std::string redactLink(const std::string& link);
// Whether a link's key (as parseQuery names it) carries a credential that must never be logged.
bool isSecretLinkKey(const std::string& key);

}  // namespace lintrel
