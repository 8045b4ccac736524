/*
 * Answers logins and request dialogs either from the scripted behaviour or from a sheet the player
 * taps. Both ways end in finishLogin or finishDialog, which build the event, and they get there
 * through later, so callers hear nothing before their call returns. One sheet_ serves both kinds,
 * with sheetIsLogin_ telling them apart. Each login takes a number from requests_, and an answer
 * carrying an older number is dropped.
 */
#include "engine/services/local_social_network.hpp"

#include <cstdio>

#include "engine/core/app.hpp"
#include "engine/services/social_sheet.hpp"
#include "engine/system/device.hpp"
#include "engine/system/secure_random.hpp"
#include "engine/system/settings.hpp"

namespace eng {

namespace {
// A token nobody can guess; it goes to the caller and the app link only, never to the log.
std::string freshToken() {
  const std::string hex = secureRandomHex(24);
  // An empty result stays empty instead of becoming a bare "local", so finishLogin can tell that
  // no token was made.
  return hex.empty() ? "" : "local" + hex;
}

std::string answerName(LocalSocialNetwork::Answer a) {
  switch (a) {
    case LocalSocialNetwork::Answer::Allow: return "allowed";
    case LocalSocialNetwork::Answer::Refuse: return "refused";
    case LocalSocialNetwork::Answer::Cancel: return "cancelled";
    case LocalSocialNetwork::Answer::Fail: return "failed";
  }
  return "?";
}
}  // namespace

LocalSocialNetwork::LocalSocialNetwork(App& app) : app_(app), owner_(app.newOwner()) {}

LocalSocialNetwork::~LocalSocialNetwork() {
  app_.cancelOwner(owner_);
  sheet_.reset();
}

const std::vector<std::string>& LocalSocialNetwork::friends() {
  static const std::vector<std::string> names{"Ana Pereira", "Tomas Okafor", "Mira Lindqvist", "Jun Takeda"};
  return names;
}

// sheetIsLogin_ keeps its last value after a sheet closes, so it counts only while sheet_ is set.
bool LocalSocialNetwork::showingLogin() const { return sheet_ && sheetIsLogin_; }
bool LocalSocialNetwork::showingDialog() const { return sheet_ && !sheetIsLogin_; }

void LocalSocialNetwork::later(std::function<void()> fn) {
  // A negative delay counts as 0. The timer belongs to owner_, so the destructor can cancel
  // answers that would use a destroyed object.
  app_.timers().performWithDelay(owner_, std::max<std::int64_t>(0, behaviour.answerDelayMs), std::move(fn));
}

void LocalSocialNetwork::emit(const SocialEvent& event) {
  auto listener = listener_;  // the listener may start another login
  if (listener) listener(event);
}

void LocalSocialNetwork::emitDialog(const SocialEvent& event) {
  // The opener given to showDialog comes first; without one the answer goes to the login listener.
  // The copy keeps the callable alive if the listener opens another dialog.
  auto listener = dialogOpener_ ? dialogOpener_ : listener_;
  if (listener) listener(event);
  else app_.log().info("social network: nobody listens for the dialog's answer");
}

void LocalSocialNetwork::closeSheet() {
  // At the next step, so that the closing tap ends on the sheet and not on the game.
  if (!sheet_) return;
  // sheet_ becomes null at once, so the showing checks turn false and a new sheet can take its
  // place, while the timer's closure keeps the old one alive. The pointer is shared because
  // std::function needs a closure that can be copied.
  std::shared_ptr<SocialSheet> closing(std::move(sheet_));
  app_.timers().performWithDelay(owner_, 0, [closing] {});
}

void LocalSocialNetwork::login(const SocialLoginRequest& request, Listener listener) {
  ++calls_.login;
  listener_ = std::move(listener);
  lastRequest_ = request;
  // A new login makes older pending answers stale. If login 2 starts while the answer to login 1
  // waits, that answer finds requests_ at 2 and is not told.
  const int id = ++requests_;
  if (request.appId.empty()) {
    app_.log().info("social network: a login without an app id fails");
    return later([this, request, id] {
      if (id == requests_) finishLogin(request, Answer::Fail);
    });
  }
  // A scripted answer wins over an earlier grant, so a test can still refuse an app the player has
  // allowed.
  std::optional<Answer> answer = behaviour.loginAnswer;
  if (!answer && granted_.count(request.appId)) answer = Answer::Allow;
  if (answer) {
    return later([this, request, id, a = *answer] {
      if (id == requests_) finishLogin(request, a);
    });
  }
  // A sheet already up, of either kind, makes way for this one without giving an answer.
  closeSheet();
  sheetIsLogin_ = true;
  sheet_ = SocialSheet::login(app_, app_.module<Settings>().get(kNameSetting, "Facebook"), request.appId,
                              request.permissions, [this](const std::string& choice, const std::vector<std::string>&) {
                                answerLogin(choice == "allow"    ? Answer::Allow
                                            : choice == "refuse" ? Answer::Refuse
                                                                 : Answer::Cancel);
                              });
}

void LocalSocialNetwork::answerLogin(Answer answer) {
  // A second tap on a closing sheet ends here, since closeSheet has already cleared sheet_.
  if (!showingLogin()) return;
  closeSheet();
  const int id = requests_;
  // The request is copied, because lastRequest_ may change before the answer is due.
  later([this, request = lastRequest_, id, answer] {
    if (id == requests_) finishLogin(request, answer);
  });
}

void LocalSocialNetwork::finishLogin(const SocialLoginRequest& request, Answer answer) {
  app_.log().info("social network: login " + answerName(answer));
  SocialEvent e;
  e.type = SocialEvent::Type::Login;
  if (answer != Answer::Allow) {
    // Only Cancel is reported without an error; Refuse and Fail both become LoginFailed with
    // isError set.
    e.phase = answer == Answer::Cancel ? SocialEvent::Phase::LoginCancelled : SocialEvent::Phase::LoginFailed;
    e.isError = answer != Answer::Cancel;
    return emit(e);
  }
  std::string token = freshToken();
  if (token.empty()) {
    e.phase = SocialEvent::Phase::LoginFailed, e.isError = true;
    return emit(e);
  }
  // The grant is stored only once a token exists, so a login that failed for want of one does not
  // let the app in later without a sheet.
  granted_.insert(request.appId);
  const std::int64_t lifetime = std::max<std::int64_t>(0, behaviour.tokenLifetimeSeconds);
  e.phase = SocialEvent::Phase::Login;
  e.token = token;
  // The event carries the moment of expiry, while the link below carries the lifetime itself. The
  // default lifetime is 60 * 24 * 3600 = 5184000 seconds.
  e.expiration = app_.device().now() + lifetime;
  emit(e);
  // Only a request with a state gets the link, and it gets it after the listener has been told.
  if (request.state.empty()) return;
  // The answer also comes back the way a browser login returns to the app: as its link.
  ++calls_.links;
  app_.device().raise(AppEvent::OpenUrl, "fb" + request.appId + "://authorize#access_token=" + token +
                                             "&expires_in=" + std::to_string(lifetime) + "&state=" + request.state);
}

void LocalSocialNetwork::showDialog(const std::string& action, const std::string& title, const std::string& message,
                                    Listener opener) {
  ++calls_.dialog;
  // Replaced even by a null opener, so an earlier dialog's opener does not receive this one's
  // answer.
  dialogOpener_ = std::move(opener);
  if (action != "apprequests") {
    app_.log().info("social network: no dialog \"" + action + "\" here");
    return;
  }
  // Failure is checked first, so dialogFails wins when dialogSends is set too.
  if (behaviour.dialogFails) {
    return later([this] {
      SocialEvent e;
      e.type = SocialEvent::Type::Dialog, e.isError = true, e.response = "the dialog could not be opened";
      emitDialog(e);
    });
  }
  if (behaviour.dialogSends) {
    bool send = *behaviour.dialogSends;
    return later([this, send] { finishDialog(send, send ? std::vector<std::string>{friends().front()} : std::vector<std::string>{}); });
  }
  closeSheet();
  sheetIsLogin_ = false;
  sheet_ = SocialSheet::requests(app_, title, message, friends(),
                                 [this](const std::string& choice, const std::vector<std::string>& ticked) {
                                   answerDialog(choice == "send", ticked);
                                 });
}

void LocalSocialNetwork::answerDialog(bool send, std::vector<std::string> to) {
  if (!showingDialog()) return;
  closeSheet();
  later([this, send, to = std::move(to)] { finishDialog(send, to); });
}

void LocalSocialNetwork::finishDialog(bool send, const std::vector<std::string>& to) {
  SocialEvent e;
  e.type = SocialEvent::Type::Dialog;
  // Sending with no friend ticked counts as not completed and leaves the response empty.
  e.didComplete = send && !to.empty();
  if (e.didComplete) {
    // The number follows the count of dialogs asked for. If the first dialog picks two friends,
    // the response starts "request=1001" and goes on with "&to%5B0%5D=" and "&to%5B1%5D=", each
    // followed by a name; %5B and %5D are the encoded square brackets.
    e.response = "request=" + std::to_string(1000 + calls_.dialog);
    for (std::size_t i = 0; i < to.size(); ++i) e.response += "&to%5B" + std::to_string(i) + "%5D=" + to[i];
  }
  app_.log().info(std::string("social network: request dialog ") + (e.didComplete ? "sent" : "closed"));
  emitDialog(e);
}

}  // namespace eng
