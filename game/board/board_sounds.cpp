/*
 * Maps a BoardSound to the text of its own enumerator; the results are string literals, so the
 * pointer stays valid for the whole run and is not to be freed.
 */
#include "game/board/board_sounds.hpp"

namespace lintrel {

const char* boardSoundName(BoardSound sound) {
  switch (sound) {
    case BoardSound::movePieceSound:
      return "movePieceSound";
    case BoardSound::singleScoreSound:
      return "singleScoreSound";
    case BoardSound::doubleScoreSound:
      return "doubleScoreSound";
    case BoardSound::tripleScoreSound:
      return "tripleScoreSound";
    case BoardSound::quadScoreSound:
      return "quadScoreSound";
    case BoardSound::pentaScoreSound:
      return "pentaScoreSound";
    case BoardSound::bombSound:
      return "bombSound";
    case BoardSound::dropSwitchSound:
      return "dropSwitchSound";
    case BoardSound::dropSwitchEnableSound:
      return "dropSwitchEnableSound";
    case BoardSound::lowTimeSound:
      return "lowTimeSound";
    case BoardSound::gameOverSound:
      return "gameOverSound";
    case BoardSound::highScoreSound:
      return "highScoreSound";
    case BoardSound::countdownBeepSound:
      return "countdownBeepSound";
  }
  // Reached only by a value outside the enumerators, such as a cast integer. With no default in
  // the switch, a compiler can still warn when a new sound has no case.
  return "?";
}

}  // namespace lintrel
