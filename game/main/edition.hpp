#pragma once
#include <string>

#include "game/libraries/slots/slot_prize_table.hpp"
#include "game/libraries/virarivi/build_settings.hpp"

namespace eng {
class App;
}

namespace lintrel {

// What one executable is: its name, its documents folder name and its build settings.
struct Edition {
  std::string programName;
  std::string appName;  // documents folder name
  bool pro = false;
  BuildSettings settings;
  const SlotPrizeTable* slotPrizes = nullptr;  // the slot machine's prizes
};

// Gives the App this edition's build settings and slot-machine prizes; start-up does it first, and tests that start a device
// of either edition do the same.
void applyEdition(eng::App& app, const Edition& edition);

}  // namespace lintrel
