#pragma once

namespace lintrel {

// The phase of a board game.
enum class StageState {
  notstarted,          // countdown and normal play: the only phase in which pieces take touches
  started,             // time is up, "Time's Up" shows
  gravitystarted,      // "Bonus Stage" is announced
  gravitydropstarted,  // the Bonus Stage's drops run
  gravitydropended,    // the drops are over; the summary follows
};

const char* stageStateName(StageState state);

}  // namespace lintrel
