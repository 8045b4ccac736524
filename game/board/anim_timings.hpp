#pragma once

namespace lintrel {

// The durations, in milliseconds, that board animations and delayed board steps use.
struct AnimTimings {
  int moveTime = 400;       // glide of a dropping piece to its new cell
  int removeTime = 500;     // the old image of an emptied cell grows and fades
  int showTime = 700;       // a new image fades in
  int refillDelay = 650;    // from a drop to its refill
  int recheckDelay = 1200;  // from a drop to its clear pass
  bool operator==(const AnimTimings&) const = default;
};

inline constexpr AnimTimings kNormalTimings{400, 500, 700, 650, 1200};
inline constexpr AnimTimings kBonusStageTimings{200, 200, 400, 450, 800};
// The fast set of the turbo boards.
inline constexpr AnimTimings TurboTimings{100, 100, 100, 200, 400};

}  // namespace lintrel
