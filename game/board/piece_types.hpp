#pragma once
#include <string>
#include <string_view>

namespace lintrel {

// A kind is a text, and also the circle's colour.
using Kind = std::string;

// The kind texts the engine itself knows by name; modes add their own colours ("5" to "14").
namespace PieceTypes {
inline constexpr std::string_view westEast = "1";
inline constexpr std::string_view diagonal = "2";
inline constexpr std::string_view northSouth = "3";
inline constexpr std::string_view white = "4";  // all eight directions
inline constexpr std::string_view immovable = "15";
inline constexpr std::string_view bomb = "16";
inline constexpr std::string_view blank = "20";
inline constexpr std::string_view glue = "glue";
inline constexpr std::string_view empty = "empty";
}  // namespace PieceTypes

inline constexpr std::string_view kEmptyPieceImage = "assets/game/piece_empty.png";

// Kinds are short texts compared all the time by the line search and the redraw; a plain loop beats
// a library compare on one or two characters.
inline bool sameKind(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

inline bool isEmptyKind(std::string_view kind) { return sameKind(kind, PieceTypes::empty); }

// "assets/game/piece_" + kind + ".png": the picture of a kind unless a mode draws its own.
std::string pieceImageFor(std::string_view kind);

}  // namespace lintrel
