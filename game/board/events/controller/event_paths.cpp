/*
 * Lists the runs of cells where falling events may enter, in an order that depends only on the
 * board's size.
 */
#include "game/board/events/controller/event_paths.hpp"

#include <algorithm>

namespace lintrel::events {

std::vector<EventPath> astVectors(int maxX, int maxY) {
  std::vector<EventPath> paths;
  for (int d = 0; d <= maxX + maxY; ++d) {
    EventPath path;
    // With maxX 2 and maxY 1, diagonal 2 gives (2,0) and (1,1), then stops because (0,2) lies
    // below the board.
    for (int x = std::min(d, maxX); x >= 0 && d - x <= maxY; --x) path.emplace_back(x, d - x);
    paths.push_back(std::move(path));
  }
  return paths;
}

std::vector<EventPath> meteorVectors(int maxX, int maxY) {
  std::vector<EventPath> paths;
  // Stopping at the smaller index keeps every diagonal whole, with d + 1 cells.
  for (int d = 0; d <= std::min(maxX, maxY); ++d) {
    EventPath path;
    for (int x = 0; x <= d; ++x) path.emplace_back(x, d - x);
    paths.push_back(std::move(path));
  }
  for (int c = 1; c <= maxX; ++c) {
    EventPath path;
    for (int x = c; x <= maxX; ++x) path.emplace_back(x, 0);
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace lintrel::events
