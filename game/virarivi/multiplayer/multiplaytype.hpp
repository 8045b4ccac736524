#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/scene/scene.hpp"
#include "game/libraries/virariviui/career_header.hpp"

namespace eng {
class App;
class Button;
class Line;
class Text;
}  // namespace eng

namespace lintrel {

// "virarivi.multiplayer.multiplaytype": the career player picks Death Match, Best of 3, Best of 5 or
// Ranked Buy In, or joins a friend's match by invite code. It is the home of the match queue: the
// setup and Match Found panels stand in it, and its view is kept while the player is queued.
class MultiplayTypeScene : public eng::Scene {
 public:
  using eng::Scene::Scene;
  static constexpr const char* kKey = "virarivi.multiplayer.multiplaytype";
  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  void pick(int index);
  void reset(bool animated);

  eng::Button* box(int index) const { return boxes_[static_cast<std::size_t>(index)].get(); }
  eng::Button* inviteBox() const { return invite_.get(); }
  eng::Button* cancelButton() const { return cancel_.get(); }
  eng::Text* onlineText() const { return online_.get(); }
  eng::Text* headingText() const { return header_.heading.get(); }
  const std::string& chosenGameType() const { return chosenType_; }

 private:
  void refreshHeader();
  void requestOnline();
  void scheduleHelper();
  void setIdleEnabled(bool enabled);

  eng::Owner owner_ = 0;
  std::array<std::shared_ptr<eng::Button>, 4> boxes_;
  std::array<float, 4> homeX_{}, homeY_{};
  CareerHeader header_;
  std::shared_ptr<eng::Button> invite_, cancel_;
  std::shared_ptr<eng::Text> intro_, online_, anchor_;
  std::shared_ptr<eng::Line> lowerRule_;
  std::string chosenType_;
  int chosen_ = -1;
};

void registerMultiplayTypeScene(eng::App& app);

}  // namespace lintrel
