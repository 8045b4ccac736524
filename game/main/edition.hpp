#pragma once
#include <string>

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
};

// Gives the App this edition's build settings; start-up does it first, and tests that start a device
// of either edition do the same.
void applyEdition(eng::App& app, const Edition& edition);

}  // namespace lintrel
