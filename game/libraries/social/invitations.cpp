/*
 * Turns an invite code into an e-mail or text-message invitation and hands it to the desktop's
 * composer. Both senders first pass the code through the same check, then build a mailto: or sms:
 * address together with a readable copy of the message. If the composer doesn't open, that copy
 * appears in an alert, from which the player can put it on the clipboard. The store links come
 * from the settings, with built-in pages as the fallback.
 */
#include "game/libraries/social/invitations.hpp"

#include "engine/core/app.hpp"
#include "engine/native/alerts.hpp"
#include "engine/native/clipboard.hpp"
#include "engine/native/url_opener.hpp"
#include "engine/net/url.hpp"
#include "engine/system/settings.hpp"
#include "game/libraries/social/social.hpp"
#include "game/libraries/virarivi/constants.hpp"

namespace lintrel {

namespace {
constexpr const char* kDefaultAppStore = "https://apps.apple.com/app/id981240117";
constexpr const char* kDefaultPlayStore = "https://play.google.com/store/apps/details?id=com.lintrel.game";

std::string link(const std::string& target, const std::string& text) { return "<a href=\"" + target + "\">" + text + "</a>"; }

// The desktop's composer where there is one, else the message to copy.
void compose(eng::App& app, const std::string& address, const std::string& title, const std::string& message) {
  if (app.module<eng::UrlOpener>().openCompose(address)) return;
  // The handler keeps its own copy of the message because the alert can be answered after this
  // function has returned. Buttons count from 1, so 1 is Copy; Close needs no action.
  app.alerts().show(title, message, {"Copy", "Close"}, [&app, message](int button) {
    if (button == 1) app.module<eng::Clipboard>().copy(message);
  });
}

// Codes are shown and sent as the queued view writes them: upper-case base 36.
std::optional<std::string> sendableCode(eng::App& app, const std::string& code) {
  // The code must already equal its normalized form: "AB12" passes, while "ab12" normalizes to
  // "AB12", differs and is refused, as are an empty code and one of 11 characters.
  auto valid = Social::normalizeInviteCode(code);
  if (!valid || *valid != code) {
    app.log().info("no invitation without the invite code of a queued match");
    return std::nullopt;
  }
  return valid;
}
}  // namespace

std::string getGameText(const std::string& gameType) {
  if (gameType == S_multiDeathMatch) return "Single Elimination Death Match";
  if (gameType == S_multiBestThree) return "Best of 3 Match";
  // For other types the e-mail keeps its "Game Type: " label with nothing after it.
  return "";
}

std::string getAppStoreUrl(eng::App& app) { return app.module<eng::Settings>().get("appStoreUrl", kDefaultAppStore); }
std::string getPlayStoreUrl(eng::App& app) { return app.module<eng::Settings>().get("playStoreUrl", kDefaultPlayStore); }

// The code goes in twice, once inside the link and once to be typed by hand. The plain-text
// version below repeats this wording, so a change to one belongs in the other too.
std::string emailInviteBody(const std::string& code, const std::string& gameType, const std::string& appStoreUrl,
                            const std::string& playStoreUrl) {
  return "You've been gifted Lintrel Match 3 Pro (a $2.99 value)! <br><br>Join me for a casual multiplayer Voltrane "
         "match.<br><br>" +
         link("qdw2://invite=" + code, "Accept Invitation") + " or enter code " + code +
         " on the multiplayer screen.<br><br>Match Type: Casual<br>Game Type: " + getGameText(gameType) +
         "<br><br>Install Voltrane at the " + link(appStoreUrl, "iTunes App Store") + " or the " +
         link(playStoreUrl, "Google Play Store") + ".";
}

std::string emailInvitePlainText(const std::string& code, const std::string& gameType, const std::string& appStoreUrl,
                                 const std::string& playStoreUrl) {
  return "You've been gifted Lintrel Match 3 Pro (a $2.99 value)!\n\nJoin me for a casual multiplayer Voltrane "
         "match.\n\nAccept Invitation: qdw2://invite=" +
         code + " or enter code " + code + " on the multiplayer screen.\n\nMatch Type: Casual\nGame Type: " +
         getGameText(gameType) + "\n\nInstall Voltrane at the iTunes App Store (" + appStoreUrl +
         ") or the Google Play Store (" + playStoreUrl + ").";
}

std::string textInviteBody(const std::string& code) {
  return "A challenge! Join me for a Voltrane match with code: " + code + " \n\n Download from iTunes or Google Play.";
}

bool emailGameInvite(eng::App& app, const std::string& code, const std::string& gameType) {
  auto valid = sendableCode(app, code);
  if (!valid) return false;
  const std::string apple = getAppStoreUrl(app), google = getPlayStoreUrl(app);
  // No recipient: the player picks one in the composer.
  compose(app,
          "mailto:?subject=" + eng::escapePathSegment(kInviteSubject) +
              "&body=" + eng::escapePathSegment(emailInviteBody(*valid, gameType, apple, google)),
          kInviteSubject, emailInvitePlainText(*valid, gameType, apple, google));
  // True means the code was good and the invitation was offered, whether by composer or alert; it
  // doesn't tell that anything was sent.
  return true;
}

bool textGameInvite(eng::App& app, const std::string& code, const std::string&) {
  auto valid = sendableCode(app, code);
  if (!valid) return false;
  compose(app, "sms:?body=" + eng::escapePathSegment(textInviteBody(*valid)), "Text Invite", textInviteBody(*valid));
  return true;
}

}  // namespace lintrel
