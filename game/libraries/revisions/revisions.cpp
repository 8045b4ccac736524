#include "game/libraries/revisions/revisions.hpp"

#include <algorithm>
#include <cmath>

#include "game/libraries/virarivi/dump.hpp"

namespace lintrel::revisions {

namespace {
// A value a hair under a cap (summed steps of 0.1) still counts as at the cap.
constexpr double kTolerance = 1e-9;

// Rounded to a millionth, which the increments' one decimal needs, so that three steps of 0.1
// store 0.3 itself and three steps back store exactly 0.
double onGrid(const Detail& r, double steps) { return std::round((r.lowcap + steps * r.increment) * 1e6) / 1e6; }
double stepsOf(const Detail& r, double value) { return std::round((value - r.lowcap) / r.increment); }
}  // namespace

const Detail* find(const std::string& name) {
  for (auto& d : details)
    if (name == d.name) return &d;
  return nullptr;
}

std::optional<double> stepUp(const Detail& r, double value) {
  if (value >= r.highcap - kTolerance) return std::nullopt;
  return std::min(r.highcap, onGrid(r, stepsOf(r, value) + 1));
}

std::optional<double> stepDown(const Detail& r, double value) {
  if (value <= r.lowcap + kTolerance) return std::nullopt;
  return std::max(r.lowcap, onGrid(r, stepsOf(r, value) - 1));
}

std::string display(const Detail& r, double value) { return plainNumber(value) + r.postfix; }

}  // namespace lintrel::revisions
