#pragma once

namespace eng {
class App;
}

namespace lintrel {

// The shell's two sounds. Each plays on its live channel, keeps the channel the play used, and
// leaves a debug line naming the sound.
void playChangeSceneSound(eng::App& app);  // the click of a scene change, on the interface channel
void playCloseDrawerSound(eng::App& app);  // the drawer's slide, either way, on the board channel

}  // namespace lintrel
