#pragma once

namespace lintrel {

struct Edition;

// The shared entry of both executables: reads the command line, then runs the game in a window or
// headless under a script.
int runLintrel(int argc, char** argv, const Edition& edition);

}  // namespace lintrel
