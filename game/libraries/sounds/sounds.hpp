#pragma once
#include <array>

#include "engine/audio/sound.hpp"
#include "game/libraries/sounds/channels.hpp"

namespace eng {
class App;
}

namespace lintrel {

// The game's sounds and channels, one set per App: the 24 handles, the six live channel numbers that
// screens play on, and the master volume as it stood at start.
class Sounds {
 public:
  explicit Sounds(eng::App& app) : app_(app) {}

  // Start-up: loads the 24 sounds, reserves the six channels, points the live channels at them and
  // reads `origVolume`.
  void setUp();

  // Plays on the channel held in `liveChannel` and stores back the channel the play used. A play that
  // plays nothing (its file is missing) leaves the live channel alone: storing 0 would send every
  // later sound of that channel to a free channel outside the sound and music switches' reach.
  int play(int& liveChannel, const eng::Sound& sound, int loops = 0, int fadeinMs = 0);

  eng::Sound startGameSound;
  eng::Sound gameOverSound;
  eng::Sound highScoreSound;
  eng::Sound dropSwitchSound;
  eng::Sound dropSwitchEnableSound;
  eng::Sound movePieceSound;
  eng::Sound changeSceneSound;
  eng::Sound closeDrawerSound;
  eng::Sound lowTimeSound;
  eng::Sound bonusDropSound;
  eng::Sound bombSound;
  eng::Sound countdownBeepSound;
  eng::Sound powerupScissorsSound;
  eng::Sound powerupFanSound;
  eng::Sound powerupSpeedupSound;
  eng::Sound zyncapEarnedSound;
  eng::Sound queuePopSound;
  eng::Sound singleScoreSound;
  eng::Sound doubleScoreSound;
  eng::Sound tripleScoreSound;
  eng::Sound quadScoreSound;
  eng::Sound pentaScoreSound;
  eng::Sound playLoopSound;
  eng::Sound lobbyLoopSound;

  int userChannel = defaultUserChannel;
  int gameChannel = defaultGameChannel;
  int lobbyChannel = defaultLobbyChannel;
  int musicChannel = defaultMusicChannel;
  int playMusicChannel = defaultPlayMusicChannel;
  int priorityChannel = defaultPriorityChannel;

  // The master volume read at start; the sound switch gives it back to the sound channels.
  float origVolume = 1.0f;

 private:
  eng::App& app_;
};

// Which file each handle plays. Several handles may share a file and stay handles of their own.
struct SoundFile {
  const char* handle;
  const char* path;
  eng::Sound Sounds::*member;
};
const std::array<SoundFile, 24>& soundFiles();

}  // namespace lintrel
