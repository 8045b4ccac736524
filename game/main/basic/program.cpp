/*
 * Runs the shared launcher as the free edition, returning its status.
 */
#include "game/main/basic/edition.hpp"
#include "game/main/launcher.hpp"

int main(int argc, char** argv) { return lintrel::runLintrel(argc, argv, lintrel::basic::edition()); }
