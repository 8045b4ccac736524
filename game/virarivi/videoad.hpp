#pragma once
#include <memory>

#include "engine/core/timers.hpp"
#include "engine/scene/scene.hpp"

namespace eng {
class App;
class Button;
class Text;
struct VideoAdEvent;
}  // namespace eng

namespace lintrel {

// "virarivi.videoad": plays one rewarded video. A completed view pays a cap a second, at most 15,
// and closes the video offer for an hour; a failure says so and leaves the way Back open.
class VideoAdScene : public eng::Scene {
 public:
  static constexpr std::int64_t S_loadingStepMs = 500;
  static constexpr std::int64_t S_backDelayMs = 20;
  static constexpr std::int64_t S_returnDelayMs = 2000;

  using eng::Scene::Scene;
  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  eng::Text* statusLine() const { return status_.get(); }
  eng::Button* backButton() const { return back_.get(); }

 private:
  void onVideoEvent(const eng::VideoAdEvent& event);
  void stopLoading();
  void placeLoadingLine();
  void showBack(bool shown);

  std::shared_ptr<eng::Text> status_;
  std::shared_ptr<eng::Button> back_;
  eng::TimerId loading_ = 0;
  int loadingCounter_ = 1;
  bool readyAnswered_ = false;  // a video was asked for on a ready notice this visit
};

// Registers the screen under "virarivi.videoad".
void registerVideoAdScene(eng::App& app);

}  // namespace lintrel
