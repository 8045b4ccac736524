#pragma once
#include <functional>
#include <optional>
#include <string>

namespace eng {
class App;
}

namespace lintrel {

// The social network as far as start-up and app links need it: the install ping, the one-time state
// of a login this app started, and invitation codes handed in by a link.
class Social {
 public:
  explicit Social(eng::App& app);

  // Tells the social network that the app was started (its install counter).
  void publishInstall(const std::string& appId);
  int installPings() const { return installPings_; }

  // A login is about to leave for the social network: the state value its answer must carry back.
  // It is kept in the credentials store, so an answer that reaches a fresh process still matches.
  std::string beginLogin();
  // True once, for the answer of the login this app started most recently; the state is used up.
  bool acceptLoginAnswer(const std::string& state);

  // An invitation code as a link carries it: 1 to 10 letters and digits, any case; the code in capitals.
  static std::optional<std::string> normalizeInviteCode(const std::string& code);
  // Joins the invited match; the match service installs what it does with the code.
  void useInviteCode(const std::string& code);
  std::function<void(const std::string& code)> onInviteCode;

 private:
  eng::App& app_;
  int installPings_ = 0;
};

}  // namespace lintrel
