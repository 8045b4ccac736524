#pragma once
#include <memory>

#include "engine/display/display_object.hpp"
#include "game/libraries/helper/callout_placement.hpp"

namespace eng {
class Display;
}

namespace lintrel {

// The rounded frame drawn around a target, 15 px outside its box, stroked and unfilled: green and
// thin while the pointer passes over it, pink and thicker beside an open callout.
std::shared_ptr<eng::RoundedRect> newTargetFrame(eng::Display& display, eng::Group* parent, const Box& target,
                                                 eng::Color stroke, float strokeWidth);

inline constexpr eng::Color kHelperGreen{0, 255, 0, 255};
inline constexpr eng::Color kHelperPink{233, 72, 128, 255};
inline constexpr eng::Color kHelperYellow{204, 201, 20, 255};

}  // namespace lintrel
