#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/board/grid_defs.hpp"
#include "game/board/piece_types.hpp"

namespace lintrel {

// The picture that shows a piece, by number: the board scene keeps the display object of each
// number. 0 is no picture.
using ImageId = std::uint64_t;

// The occupant of one cell.
struct GridPiece {
  int xPosition = 0;
  int yPosition = 0;
  ImageId image = 0;
  std::string imagePath;  // the picture the image was made from
  Kind pieceType;
  std::optional<std::string> toRemove;  // "drop" while a refill is about to re-image the cell
  double xCoords = 0;                   // the home: the centre of the cell the piece occupies
  double yCoords = 0;
  std::string powerupType;  // boards with power-ups; empty for none

  int getXPosition() const { return xPosition; }
  void setXPosition(int x) { xPosition = x; }
  int getYPosition() const { return yPosition; }
  void setYPosition(int y) { yPosition = y; }
  ImageId getImage() const { return image; }
  void setImage(ImageId id) { image = id; }
  const Kind& getPieceType() const { return pieceType; }
  void setPieceType(Kind kind) { pieceType = std::move(kind); }
  const std::optional<std::string>& getToRemove() const { return toRemove; }
  void setToRemove(std::optional<std::string> mark) { toRemove = std::move(mark); }
  double getXCoords() const { return xCoords; }
  void setXCoords(double x) { xCoords = x; }
  double getYCoords() const { return yCoords; }
  void setYCoords(double y) { yCoords = y; }
  const std::string& getPowerupType() const { return powerupType; }
  void setPowerupType(std::string type) { powerupType = std::move(type); }

  BoardPoint home() const { return {xCoords, yCoords}; }
  // Puts the piece on the centre of its cell and records that centre as its home.
  void drop(const GridDefs& defs) {
    BoardPoint c = defs.centreOf(xPosition, yPosition);
    xCoords = c.x, yCoords = c.y;
  }
  bool isEmpty() const { return isEmptyKind(pieceType); }
};

using PieceRef = std::shared_ptr<GridPiece>;

}  // namespace lintrel
