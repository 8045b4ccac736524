#pragma once

namespace lintrel {

// The sounds a board asks for; the scene plays them from the game's sound handles.
enum class BoardSound {
  movePieceSound,
  singleScoreSound,
  doubleScoreSound,
  tripleScoreSound,
  quadScoreSound,
  pentaScoreSound,
  bombSound,
  dropSwitchSound,
  dropSwitchEnableSound,
  lowTimeSound,
  gameOverSound,
  highScoreSound,
  countdownBeepSound,
};

// The reserved channels a board plays on, by their numbers.
enum class SoundChannel { defaultUserChannel = 1, defaultGameChannel = 2, defaultPriorityChannel = 6 };

const char* boardSoundName(BoardSound sound);

}  // namespace lintrel
