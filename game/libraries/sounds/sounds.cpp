/*
 * Loads the game's sounds and plays them on channels that can move. One table pairs each handle
 * with its file and its member in Sounds, and setUp walks it to fill the handles before it
 * reserves the channels and reads the master volume. Later, play asks for a live channel and
 * writes back the one actually used, so the next sound follows it.
 */
#include "game/libraries/sounds/sounds.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/app.hpp"

namespace lintrel {

// The size is part of the type: a row too many won't compile, but a row too few leaves an entry
// with null pointers, which setUp would then follow. Adding or removing a sound therefore means
// changing the 24 here and in the header. The handle text isn't used for loading; the path and
// member are.
const std::array<SoundFile, 24>& soundFiles() {
  static const std::array<SoundFile, 24> files{{
      {"startGameSound", "assets/sounds/material/start-game.mp3", &Sounds::startGameSound},
      {"gameOverSound", "assets/sounds/game-over.mp3", &Sounds::gameOverSound},
      {"highScoreSound", "assets/sounds/high-score.mp3", &Sounds::highScoreSound},
      {"dropSwitchSound", "assets/sounds/material/drop-switch.mp3", &Sounds::dropSwitchSound},
      {"dropSwitchEnableSound", "assets/sounds/material/drop-switch-enable.mp3", &Sounds::dropSwitchEnableSound},
      {"movePieceSound", "assets/sounds/move-piece.mp3", &Sounds::movePieceSound},
      {"changeSceneSound", "assets/sounds/material/change-scene.mp3", &Sounds::changeSceneSound},
      {"closeDrawerSound", "assets/sounds/material/drawer-close.mp3", &Sounds::closeDrawerSound},
      {"lowTimeSound", "assets/sounds/low-time.mp3", &Sounds::lowTimeSound},
      {"bonusDropSound", "assets/sounds/drop-beep.mp3", &Sounds::bonusDropSound},
      {"bombSound", "assets/sounds/bomb.mp3", &Sounds::bombSound},
      {"countdownBeepSound", "assets/sounds/material/countdown-beep.mp3", &Sounds::countdownBeepSound},
      {"powerupScissorsSound", "assets/sounds/material/powerup-scissors.mp3", &Sounds::powerupScissorsSound},
      {"powerupFanSound", "assets/sounds/material/powerup-fan.mp3", &Sounds::powerupFanSound},
      {"powerupSpeedupSound", "assets/sounds/material/powerup-speedup.mp3", &Sounds::powerupSpeedupSound},
      {"zyncapEarnedSound", "assets/sounds/material/zyncap-earned.mp3", &Sounds::zyncapEarnedSound},
      {"queuePopSound", "assets/sounds/low-time.mp3", &Sounds::queuePopSound},
      {"singleScoreSound", "assets/sounds/material/triple-score.mp3", &Sounds::singleScoreSound},
      {"doubleScoreSound", "assets/sounds/material/triple-score.mp3", &Sounds::doubleScoreSound},
      {"tripleScoreSound", "assets/sounds/material/triple-score.mp3", &Sounds::tripleScoreSound},
      {"quadScoreSound", "assets/sounds/material/triple-score.mp3", &Sounds::quadScoreSound},
      {"pentaScoreSound", "assets/sounds/material/triple-score.mp3", &Sounds::pentaScoreSound},
      {"playLoopSound", "assets/sounds/play-loop.mp3", &Sounds::playLoopSound},
      {"lobbyLoopSound", "assets/sounds/lobby-loop.mp3", &Sounds::lobbyLoopSound},
  }};
  return files;
}

void Sounds::setUp() {
  auto& audio = app_.audio();
  // The member pointer picks which field of this object receives the sound. Files named twice,
  // such as low-time.mp3 for lowTimeSound and queuePopSound, are requested once per row.
  for (auto& file : soundFiles()) this->*file.member = audio.loadSound(file.path);
  audio.reserveChannels(S_reservedChannels);
  // Set again here, so a repeated setUp brings back channels that play had moved.
  userChannel = defaultUserChannel;
  gameChannel = defaultGameChannel;
  lobbyChannel = defaultLobbyChannel;
  musicChannel = defaultMusicChannel;
  playMusicChannel = defaultPlayMusicChannel;
  priorityChannel = defaultPriorityChannel;
  origVolume = audio.getVolume();
}

int Sounds::play(int& liveChannel, const eng::Sound& sound, int loops, int fadeinMs) {
  int used = app_.audio().play(sound, {.channel = liveChannel, .loops = loops, .fadeinMs = fadeinMs});
  // If liveChannel is 2 and the play reports 7, the next call asks for 7; if it reports 0, the 2
  // stays.
  if (used != 0) liveChannel = used;
  return used;
}

}  // namespace lintrel
