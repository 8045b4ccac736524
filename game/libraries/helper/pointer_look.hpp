#pragma once
#include "engine/core/owner.hpp"
#include "engine/display/display_object.hpp"

namespace eng {
class App;
}

namespace lintrel {

inline constexpr float kPointerSize = 136;

// The pointer's picture and its blinking border, centred on the group's origin. The theme's
// pictures when the build has them, else the same look drawn.
void addPointerLook(eng::App& app, eng::Owner owner, eng::Group& group);

}  // namespace lintrel
