/*
 * Gives each stage phase its enumerator's own spelling as a constant string the caller must not
 * free; a value outside the enumerators yields "?".
 */
#include "game/board/stage_state.hpp"

namespace lintrel {

const char* stageStateName(StageState state) {
  switch (state) {
    case StageState::notstarted:
      return "notstarted";
    case StageState::started:
      return "started";
    case StageState::gravitystarted:
      return "gravitystarted";
    case StageState::gravitydropstarted:
      return "gravitydropstarted";
    case StageState::gravitydropended:
      return "gravitydropended";
  }
  return "?";
}

}  // namespace lintrel
