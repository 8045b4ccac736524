#include "game/main/launcher.hpp"

#include <cstdio>

#include "game/main/edition.hpp"

namespace lintrel {

int runLintrel(int argc, char** argv, const Edition& edition) {
  std::printf("%s\n", edition.programName.c_str());
  return 0;
}

}  // namespace lintrel
