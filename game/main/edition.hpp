#pragma once
#include <string>

namespace lintrel {

// What one executable is: its name, its documents folder name and its build settings.
struct Edition {
  std::string programName;
  std::string appName;  // documents folder name
  bool pro = false;
};

}  // namespace lintrel
