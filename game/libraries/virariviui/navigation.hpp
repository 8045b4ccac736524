#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/display/display_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/libraries/virariviui/nav_layout.hpp"

namespace eng {
class App;
class Button;
class Line;
class Text;
}  // namespace eng

namespace lintrel {

// How `navigate` changes scene; what a caller leaves out becomes "fade" over 100 ms.
struct NavOptions {
  std::optional<std::string> effect;
  std::optional<std::int64_t> time;
  eng::SceneParams params = eng::SceneParams::object();
  bool click = true;  // false: the caller plays the click of the change itself
};

// What the opener of the navigation pane hears when the pane goes: `cancel` is true for Cancel,
// false when the pane went because the scene changed.
struct NavClosed {
  bool cancel = false;
};

// The opener's wishes for one navigation pane.
struct NavPaneRequest {
  std::optional<std::string> backTarget;  // where Back goes; none: the previous scene
  std::optional<std::string> purge;       // the scene Back purges once it has started the change
  bool backDisabled = false;
  std::function<void(const NavClosed&)> onNavClosed;
};

// Scene navigation and the navigation pane, one per device: app.module<Navigation>(). Every screen
// changes scene through `navigate`; buttons bind the shortcuts directly (each returns true: the
// touch is handled).
class Navigation {
 public:
  explicit Navigation(eng::App& app);

  // Closes a pane that is up, fills in the standard transition, plays the click sound, goes to the
  // scene (no key: the choose-profile screen), purges `purge` when it names a loaded scene, and
  // tells the pane's opener the pane is gone.
  void navigate(const std::optional<std::string>& key = std::nullopt,
                const std::optional<NavOptions>& options = std::nullopt,
                const std::optional<std::string>& purge = std::nullopt);
  bool cancelNavigation();
  bool navigateBack();

  bool navigateToMenu();
  bool navigateHome();
  bool navigateChangeProfile();
  bool navigateSettings();
  bool navigateRewardStore();
  bool navigateNewProfile();
  bool navigateTutorial();
  // The pane's box "The Helper": the pane goes (its opener hears `cancel` false) and The Helper's
  // pointer comes up over the screen.
  bool showHelper();

  // Opens the full-screen navigation pane above every screen. A pane already up is replaced.
  void showNavPane(NavPaneRequest request = {});
  bool paneShown() const { return pane_.navPaneGroup != nullptr; }
  bool paneClosing() const { return pane_.closing; }

  // The pane as it stands, for screens that must know and for tests.
  eng::Group* navPaneGroup() const { return pane_.navPaneGroup.get(); }
  eng::Group* navHelpGroup() const { return pane_.navHelpGroup.get(); }
  const std::optional<std::string>& backOverrideTarget() const { return pane_.backOverrideTarget; }
  const std::optional<std::string>& purgeKey() const { return pane_.purge; }

 private:
  // A caption: the red line from a corner button and its blue text on a dark plate.
  struct Caption {
    std::shared_ptr<eng::Line> line;
    std::shared_ptr<eng::DisplayObject> plate;
    std::shared_ptr<eng::Text> text;
  };
  struct PaneState {
    eng::GroupPtr navPaneGroup;
    eng::GroupPtr navHelpGroup;
    std::optional<std::string> backOverrideTarget;
    std::optional<std::string> purge;
    std::function<void(const NavClosed&)> onNavClosed;
    bool closing = false;
    int generation = 0;  // which pane this state belongs to
  };

  void buildPaneButtons(eng::Group& layer, std::shared_ptr<eng::Button>& settings,
                        std::shared_ptr<eng::Button>& helper, std::shared_ptr<eng::Button>& back);
  Caption addCaption(eng::Group& layer, float x1, float y1, float ex, float ey, float strokeEndX,
                     const std::string& text, float textX, float textY);
  void showProfileState(bool backDisabled, eng::Button& settings, const Caption& settingsCaption,
                        eng::Button& helper, eng::Button& back, const Caption& backCaption);
  void fadePane();
  void removePaneNow();
  void notifyClosed(bool cancel);

  eng::App& app_;
  eng::Owner owner_;
  PaneState pane_;
  int paneCount_ = 0;
};

}  // namespace lintrel
