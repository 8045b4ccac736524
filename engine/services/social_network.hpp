#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// What the social network tells the listener of a login: the login's own outcome, answers to graph
// requests, and the completion of a dialog opened later (a dialog has no listener of its own).
struct SocialEvent {
  enum class Type { Login, Request, Dialog };
  enum class Phase { Login, LoginFailed, LoginCancelled };
  Type type = Type::Login;
  Phase phase = Phase::Login;
  std::string token;           // the access token of a successful login
  std::int64_t expiration = 0; // its expiry, seconds since the epoch
  bool isError = false;
  bool didComplete = false;    // a dialog: the player sent it (not cancelled)
  std::string response;        // a dialog's or request's answer ("request=...&to=...")
};

struct SocialLoginRequest {
  std::string appId;
  std::vector<std::string> permissions;
  // When set, the answer also comes back to the app as a link
  // ("fb<appId>://authorize#access_token=...&expires_in=...&state=<state>").
  std::string state;
};

// The social network: login with permissions, and its dialogs. Answers arrive later, on the frame
// thread, never inside the call.
class SocialNetwork {
 public:
  using Listener = std::function<void(const SocialEvent&)>;
  virtual ~SocialNetwork() = default;
  // A new login's listener replaces the last one; dialogs report to it.
  virtual void login(const SocialLoginRequest& request, Listener listener) = 0;
  // The dialog of that name ("apprequests"), with a title and a message. Its completion goes to the
  // screen that opened it when that screen gives its listener, else to the latest login's listener
  // (which may belong to another screen).
  virtual void showDialog(const std::string& action, const std::string& title, const std::string& message,
                          Listener opener = nullptr) = 0;
};

}  // namespace eng
