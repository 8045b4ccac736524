#pragma once
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display_object.hpp"
#include "game/board/board_observer.hpp"

namespace eng {
class App;
struct TouchEvent;
}  // namespace eng

namespace lintrel {

class BoardGame;

// The pictures of the pieces in the piece layer, by the image numbers the game gives them, and the
// touches on them, handed to the game. Everything here draws what the game already decided.
class PlayPieces {
 public:
  PlayPieces(eng::App& app, eng::Group& view, eng::Group& layer, eng::Owner owner);

  void setGame(BoardGame* game) { game_ = game; }

  void dealt(const Grid& grid);
  void shown(const Grid& grid);
  void allHidden();
  void lifted(const GridPiece& piece);
  void dragged(const GridPiece& piece, BoardPoint at);
  void released(const GridPiece& piece);
  void returnedHome(const GridPiece& piece);
  void swapped(const GridPiece& moved, const GridPiece& target, const Swap& swap);
  void reimaged(const GridPiece& piece, const Reimage& r);
  void bombArmed(ImageId image);
  void bombSwelling(ImageId image);
  void bombBurst(ImageId image);
  // A number off an emptied cell, in front of the board; it rises and fades.
  void floatingNumber(const FloatingNumber& f);
  // Takes away the numbers still floating (the pause menu opens over the board).
  void clearFloatingNumbers();

  // Lets go of a finger that holds a piece; its drag is over.
  void releaseFocus();
  std::optional<ImageId> heldImage() const { return held_; }

  // The picture of an image number; null when it no longer shows a piece.
  eng::Image* imageOf(ImageId id) const;

 private:
  std::shared_ptr<eng::Image> makeImage(ImageId id, const std::string& path, BoardPoint at);
  bool onTouch(ImageId id, eng::TouchEvent& ev);
  BoardPoint toBoard(float x, float y) const;
  void moveTo(ImageId id, BoardPoint at, const Swap* glide);
  void retire(ImageId id, std::int64_t afterMs);

  eng::App& app_;
  eng::Group& view_;
  eng::Group& layer_;
  eng::Owner owner_;
  BoardGame* game_ = nullptr;
  std::unordered_map<ImageId, std::shared_ptr<eng::Image>> images_;
  std::unordered_map<ImageId, eng::TransitionId> glides_;
  std::vector<std::weak_ptr<eng::Text>> floating_;
  std::optional<ImageId> held_;
  int heldFinger_ = 0;
};

}  // namespace lintrel
