/*
 * Looks up the app's Sounds module, plays the shell sound asked for on the channel that module
 * holds for it, then logs the sound's name.
 */
#include "game/libraries/virariviui/shell_sounds.hpp"

#include "engine/core/app.hpp"
#include "game/libraries/sounds/sounds.hpp"

namespace lintrel {

void playChangeSceneSound(eng::App& app) {
  auto& sounds = app.module<Sounds>();
  sounds.play(sounds.userChannel, sounds.changeSceneSound);
  app.log().debug("### sound changeSceneSound");
}

void playCloseDrawerSound(eng::App& app) {
  auto& sounds = app.module<Sounds>();
  sounds.play(sounds.gameChannel, sounds.closeDrawerSound);
  app.log().debug("### sound closeDrawerSound");
}

}  // namespace lintrel
