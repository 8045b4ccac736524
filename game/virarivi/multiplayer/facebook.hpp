#pragma once
#include <memory>
#include <string>

#include "engine/core/timers.hpp"
#include "engine/display/display_object.hpp"
#include "engine/scene/scene.hpp"

namespace eng {
class App;
class Button;
class Text;
struct SocialEvent;
}  // namespace eng

namespace lintrel {

// The share screen "virarivi.multiplayer.facebook": without a valid social-network login it waits
// ("One Moment" cycling), logs in 4 s later and then offers Continue; with one it opens the
// network's request dialog, whose completion returns to the menu. Its login-only variant
// "virarivi.multiplayer.facebooklogin" always logs in (2 s later, no permission) and returns to
// the menu as soon as it succeeds.
class SocialShareScene : public eng::Scene {
 public:
  struct Variant {
    const char* title;
    std::int64_t loginDelayMs;
    bool loginOnly;
  };
  static const Variant kShare, kLoginOnly;

  SocialShareScene(eng::App& app, const Variant& variant);
  ~SocialShareScene() override;
  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  eng::Text* waitingText() const { return waiting_.get(); }
  eng::Text* errorText() const { return error_.get(); }
  eng::Button* continueButton() const { return continue_.get(); }
  bool loginUnderWay() const { return loginUnderWay_; }

  static constexpr const char* kShareKey = "virarivi.multiplayer.facebook";
  static constexpr const char* kLoginOnlyKey = "virarivi.multiplayer.facebooklogin";
  static constexpr const char* kRequestTitle = "Choose Friends";
  static constexpr const char* kRequestMessage = "Choose a friend to invite.";

 private:
  void startLogin();
  void onSocialEvent(const eng::SocialEvent& e);
  void stopWaiting();

  Variant variant_;
  // The waiting animation and the login delay outlive a visit: answers may come after the player left.
  eng::Owner timers_;
  eng::TimerId animation_ = 0;
  int step_ = 0;
  bool loginUnderWay_ = false;
  std::shared_ptr<eng::Text> waiting_, error_;
  std::shared_ptr<eng::Button> continue_;
};

void registerSocialShareScenes(eng::App& app);

}  // namespace lintrel
