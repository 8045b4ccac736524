#pragma once
#include <cstdint>

#include "engine/display/display.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"

namespace lintrel {

// Where `navigate` goes when it is given no scene key: the choose-profile screen.
inline constexpr const char* defaultLanding = scenes::chooseProfile;
inline constexpr const char* S_defaultNavTransition = "fade";
inline constexpr std::int64_t S_defaultNavTiming = 100;

// The top-left corners of a 2 x 2 grid of 240 x 240 boxes, 20 apart, centred across the screen. The
// navigation pane and several screens lay out their four big buttons on it.
inline constexpr float S_boxSize = 240;
inline constexpr float S_box1X = eng::Display::kContentWidth / 2 - 250;   // 150
inline constexpr float S_box1Y = eng::Display::kContentHeight / 2 - 400;  // 240
inline constexpr float S_box2X = eng::Display::kContentWidth / 2 + 10;    // 410
inline constexpr float S_box2Y = S_box1Y;
inline constexpr float S_box3X = S_box1X;
inline constexpr float S_box3Y = eng::Display::kContentHeight / 2 - 140;  // 500
inline constexpr float S_box4X = S_box2X;
inline constexpr float S_box4Y = S_box3Y;

}  // namespace lintrel
