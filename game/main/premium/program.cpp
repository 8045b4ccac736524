/*
 * Runs the shared launcher as the Pro edition, returning its status.
 */
#include "game/main/premium/edition.hpp"
#include "game/main/launcher.hpp"

int main(int argc, char** argv) { return lintrel::runLintrel(argc, argv, lintrel::premium::edition()); }
