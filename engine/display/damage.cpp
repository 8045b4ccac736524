/*
 * Turns two lists of draw calls into a short list of output-pixel boxes to redraw. changedRegion()
 * finds the boxes that differ, mergeRects() cuts their number, and holdWholeCalls() widens them
 * around calls that cannot be clipped exactly, merging again as they grow. The last two functions
 * convert between pixel boxes and clip rectangles in whole content units, following SDL's
 * rounding.
 */
#include "engine/display/damage.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace eng {

std::vector<PixelRect> changedRegion(const std::vector<DrawCall>& before, const std::vector<DrawCall>& now,
                                     const PixelRect& output) {
  // Calls are matched in order: a repeated call found before the last match is a reordering.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> earlier;
  // Filled from the end, so taking from the back yields the earliest index first. With A B C
  // before and B A C now, B matches index 1, A's index 0 is then too early and is dropped, and C
  // matches 2; A is reported at both its old and new box.
  for (std::size_t i = before.size(); i-- > 0;) earlier[before[i].fingerprint].push_back(i);
  std::vector<bool> kept(before.size(), false);
  std::vector<PixelRect> rects;
  std::size_t last = 0;
  bool any = false;
  for (const DrawCall& call : now) {
    auto it = earlier.find(call.fingerprint);
    bool matched = false;
    if (it != earlier.end()) {
      auto& slots = it->second;  // the lowest index at the back
      while (!slots.empty() && any && slots.back() <= last) slots.pop_back();
      if (!slots.empty()) {
        last = slots.back(), any = true, matched = true;
        kept[last] = true;
        slots.pop_back();
      }
    }
    if (!matched) rects.push_back(call.pixels.intersect(output));
  }
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!kept[i]) rects.push_back(before[i].pixels.intersect(output));
  std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
  return rects;
}

namespace {
// Joins every pair of overlapping boxes, until none overlap.
void joinOverlapping(std::vector<PixelRect>& rects) {
  bool joined = true;
  while (joined) {
    joined = false;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (rects[i].intersects(rects[j])) {
          rects[i] = rects[i].unite(rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
          // The grown box may now reach boxes it missed, so j starts again at i + 1. Boxes before
          // i are caught by the next outer pass.
          j = i;
        }
  }
}
}  // namespace

void mergeRects(std::vector<PixelRect>& rects, std::size_t maxRects) {
  joinOverlapping(rects);
  while (rects.size() > std::max<std::size_t>(maxRects, 1)) {
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        // Area the joined box adds over its two parts. The boxes are disjoint here, so it is not
        // negative and -1 can stand for no pair yet. Two 10 x 10 boxes with a 10-pixel gap side by
        // side give 300 - 200 = 100.
        long long growth = rects[i].unite(rects[j]).area() - rects[i].area() - rects[j].area();
        if (best < 0 || growth < best) best = growth, bi = i, bj = j;
      }
    rects[bi] = rects[bi].unite(rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    joinOverlapping(rects);
  }
}

void holdWholeCalls(std::vector<PixelRect>& rects, const std::vector<DrawCall>& calls, std::size_t from,
                    const PixelRect& output, std::size_t maxRects) {
  std::vector<PixelRect> whole;
  for (std::size_t i = from; i < calls.size(); ++i) {
    PixelRect shown = calls[i].pixels.intersect(output);
    if (!calls[i].clipExact && !shown.empty()) whole.push_back(shown);
  }
  bool grown = true;
  // Growing or merging can make a box touch further calls, so this runs until a whole pass changes
  // nothing.
  while (grown) {
    grown = false;
    for (PixelRect& rect : rects)
      for (const PixelRect& w : whole)
        if (rect.intersects(w) && !rect.contains(w)) rect = rect.unite(w), grown = true;
    if (grown) mergeRects(rects, maxRects);
  }
}

namespace {
// SDL scales a clip rectangle, then takes the whole pixels of its corner and of its size.
int clipStart(int u, float s) { return static_cast<int>(std::floor(static_cast<double>(u) * s)); }
int clipSize(int u, float s) { return static_cast<int>(std::floor(static_cast<double>(u) * s)); }

// The whole units [u0, u0 + w) whose clip covers pixels [p0, p1).
void coverAxis(int p0, int p1, float s, int& u0, int& w) {
  // Starts a unit high and steps back to the last unit starting at or before p0. For pixels 4 to
  // 10 at scale 1.5, u0 is 3 (4.5 floors to 4); w starts at 3, reaching pixel 8, and grows to 4,
  // reaching 10. The scale must be positive.
  u0 = static_cast<int>(std::floor(p0 / static_cast<double>(s))) + 1;
  while (clipStart(u0, s) > p0) --u0;
  int start = clipStart(u0, s);
  w = std::max(0, static_cast<int>(std::ceil((p1 - start) / static_cast<double>(s))) - 1);
  while (start + clipSize(w, s) < p1) ++w;
}
}  // namespace

PixelRect clipPixels(const SDL_Rect& u, float sx, float sy) {
  int x = clipStart(u.x, sx), y = clipStart(u.y, sy);
  return {x, y, x + clipSize(u.w, sx), y + clipSize(u.h, sy)};
}

SDL_Rect unitsCovering(const PixelRect& p, float sx, float sy) {
  SDL_Rect u{};
  coverAxis(p.x0, p.x1, sx, u.x, u.w);
  coverAxis(p.y0, p.y1, sy, u.y, u.h);
  return u;
}

}  // namespace eng
