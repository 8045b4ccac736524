#include "game/libraries/virariviui/navigation.hpp"

#include "engine/core/app.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/libraries/virariviui/shell_sounds.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"

namespace lintrel {

Navigation::Navigation(eng::App& app) : app_(app), owner_(app.newOwner()) {}

void Navigation::navigate(const std::optional<std::string>& key, const std::optional<NavOptions>& options,
                          const std::optional<std::string>& purge) {
  if (paneShown()) fadePane();

  eng::SceneChange change;
  change.effect = options && options->effect ? *options->effect : S_defaultNavTransition;
  change.time = options && options->time ? *options->time : S_defaultNavTiming;
  if (options) change.params = options->params;

  if (!options || options->click) playChangeSceneSound(app_);
  std::string target = key && !key->empty() ? *key : defaultLanding;
  // The screen shown already stays (and builds no new drawer): the way there only shuts its drawer.
  if (target == app_.scenes().currentKey()) app_.module<SideDrawer>().slideShut();
  app_.log().debug("### navigate to \"" + target + "\" (" + change.effect + ", " + std::to_string(change.time) +
                   " ms)");
  app_.scenes().gotoScene(target, std::move(change));
  // The change lands at the next frame, so the scene being left is purged when it has gone.
  if (purge && !purge->empty()) app_.scenes().purgeScene(*purge);
  notifyClosed(false);
}

bool Navigation::cancelNavigation() {
  if (paneShown()) fadePane();
  notifyClosed(true);
  return true;
}

bool Navigation::navigateBack() {
  // Read before navigating: the pane's state goes with the pane.
  std::optional<std::string> target = pane_.backOverrideTarget;
  std::optional<std::string> purge = pane_.purge;
  if (!target) {
    std::string previous = app_.scenes().previousKey();
    if (!previous.empty()) target = previous;
  }
  navigate(target);
  if (purge && !purge->empty()) app_.scenes().purgeScene(*purge);
  return true;
}

bool Navigation::navigateToMenu() { return navigate(scenes::menu), true; }
bool Navigation::navigateHome() { return navigate(scenes::careerHome), true; }
bool Navigation::navigateChangeProfile() { return navigate(scenes::chooseProfile), true; }
bool Navigation::navigateSettings() { return navigate(scenes::profileDetail), true; }
bool Navigation::navigateRewardStore() { return navigate(scenes::rewardStoreHome), true; }
bool Navigation::navigateNewProfile() { return navigate(scenes::newProfile), true; }
bool Navigation::navigateTutorial() { return navigate(scenes::classicintro), true; }

void Navigation::notifyClosed(bool cancel) {
  if (!pane_.onNavClosed) return;
  auto callback = pane_.onNavClosed;  // the callback may open a new pane
  callback(NavClosed{cancel});
}

}  // namespace lintrel
