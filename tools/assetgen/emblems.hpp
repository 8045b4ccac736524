#pragma once
// Small pictures that several assets share: the Zyn cap, the reward-point medal, the padlock.

#include "canvas.hpp"

namespace assetgen::emblems {

// A crimped gold bottle cap with a teal star: the game's "Zyn caps".
void zyncap(Canvas& c, float cx, float cy, float r);
// A blue faceted medal with a star: reward points.
void rewardPoints(Canvas& c, float cx, float cy, float r);
// A closed padlock in `colour`, `size` pixels tall.
void padlock(Canvas& c, float cx, float cy, float size, Rgba colour);

}  // namespace assetgen::emblems
