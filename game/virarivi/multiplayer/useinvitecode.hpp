#pragma once
#include <memory>

#include "engine/scene/scene.hpp"

namespace eng {
class App;
class Text;
class TextField;
struct TextInputEvent;
}  // namespace eng

namespace lintrel {

// The invite-code overlay "virarivi.multiplayer.useinvitecode" over the game-type scene: the player
// types the code a friend sent; a code of an open room closes the overlay and joins that room, any
// other shows the error line. A lookup still under way when the overlay closes joins nothing.
class UseInviteCodeOverlay : public eng::Scene {
 public:
  explicit UseInviteCodeOverlay(eng::App& app);
  static constexpr const char* kKey = "virarivi.multiplayer.useinvitecode";
  static constexpr std::size_t kLongestCode = 20;
  static constexpr const char* kPlaceholder = "Code";
  static constexpr const char* kInvalid = "Invalid code. The host may have closed the game.";

  void create(const eng::SceneParams& params) override;
  void willExit() override;

  void joinGame();
  void close();
  eng::TextField* field() const { return field_.get(); }
  eng::Text* errorText() const { return error_.get(); }
  bool lookingUp() const { return lookingUp_; }

 private:
  void onInput(const eng::TextInputEvent& e);
  void endLookup();

  std::shared_ptr<eng::TextField> field_;
  std::shared_ptr<eng::Text> error_;
  // The lookup under way; ended when the overlay closes, so a late answer joins nothing.
  bool lookingUp_ = false;
  eng::Owner lookup_;
};

void registerUseInviteCodeOverlay(eng::App& app);

}  // namespace lintrel
