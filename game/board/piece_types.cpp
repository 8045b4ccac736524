/*
 * Puts the kind into the picture path as it stands, suffix included.
 */
#include "game/board/piece_types.hpp"

namespace lintrel {

std::string pieceImageFor(std::string_view kind) {
  std::string path = "assets/game/piece_";
  path += kind;
  path += ".png";
  return path;
}

}  // namespace lintrel
