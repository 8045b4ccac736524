#pragma once
#include <memory>

#include "engine/scene/scene.hpp"

namespace eng {
class App;
class Button;
class Sprite;
}  // namespace eng

namespace lintrel {

// The gameplay help page "help": the board's rules in three short texts, each over a picture, and
// the way to the credits. The two moving pictures play as sprites.
class HelpScene : public eng::Scene {
 public:
  using eng::Scene::Scene;
  void create(const eng::SceneParams& params) override;

  eng::Button* headerButton() const { return header_.get(); }
  eng::Button* creditsButton() const { return credits_.get(); }

 private:
  std::shared_ptr<eng::Button> header_, credits_;
};

// The two moving pictures, each a sheet of frames in one row.
struct HelpAnimation {
  const char* path;
  int frameWidth, frameHeight, frames, timeMs;
};
inline constexpr HelpAnimation kHelpDotDirection{"assets/help_dot_direction_sheet.png", 400, 140, 8, 2400};
inline constexpr HelpAnimation kHelpDots{"assets/help_dots_sheet.png", 400, 140, 8, 2400};

void registerHelpScene(eng::App& app);

}  // namespace lintrel
