#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/services/social_network.hpp"

namespace eng {

class App;
class SocialSheet;

// The social network of this machine. A login shows its own sheet on the system layer (the player
// allows, refuses or cancels); once allowed, the same app is let in again at once for the rest of
// the run. The request dialog lists a few local friends to pick. Tests answer for the player
// through `behaviour` instead of the sheets, and can make the network fail.
class LocalSocialNetwork : public SocialNetwork {
 public:
  enum class Answer { Allow, Refuse, Cancel, Fail };
  struct Behaviour {
    std::optional<Answer> loginAnswer;   // set: the next logins answer so, without a sheet
    std::optional<bool> dialogSends;     // set: dialogs send to the first friend (true) or are cancelled
    bool dialogFails = false;            // dialogs answer with an error
    std::int64_t tokenLifetimeSeconds = 60LL * 24 * 3600;
    std::int64_t answerDelayMs = 0;
  };
  struct Calls {
    int login = 0, dialog = 0, links = 0;
  };
  static constexpr const char* kNameSetting = "socialNetworkName";

  explicit LocalSocialNetwork(App& app);
  ~LocalSocialNetwork() override;

  void login(const SocialLoginRequest& request, Listener listener) override;
  void showDialog(const std::string& action, const std::string& title, const std::string& message,
                  Listener opener = nullptr) override;

  Behaviour behaviour;
  const Calls& calls() const { return calls_; }
  const SocialLoginRequest& lastRequest() const { return lastRequest_; }
  // The friends the request dialog offers.
  static const std::vector<std::string>& friends();

  bool showingLogin() const;
  bool showingDialog() const;
  // Answers for the player on the sheet that shows (as its buttons do).
  void answerLogin(Answer answer);
  void answerDialog(bool send, std::vector<std::string> to = {});
  // Forgets the apps the player allowed.
  void forgetGrants() { granted_.clear(); }

 private:
  void later(std::function<void()> fn);
  void finishLogin(const SocialLoginRequest& request, Answer answer);
  void finishDialog(bool send, const std::vector<std::string>& to);
  void emit(const SocialEvent& event);
  void emitDialog(const SocialEvent& event);
  void closeSheet();

  App& app_;
  Owner owner_;
  Calls calls_;
  Listener listener_, dialogOpener_;
  SocialLoginRequest lastRequest_;
  std::set<std::string> granted_;
  std::unique_ptr<SocialSheet> sheet_;
  bool sheetIsLogin_ = false;
  int requests_ = 0;
};

}  // namespace eng
