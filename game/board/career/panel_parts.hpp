#pragma once
#include <string>

#include "engine/core/owner.hpp"

namespace eng {
class App;
class Group;
}  // namespace eng

namespace lintrel {

// The parts the end panels over the career board share.
// A row: the white label at the left, its teal value ending at valueRight (the value is named after
// its label).
void addPanelRow(eng::App& app, eng::Group& group, const std::string& label, const std::string& value, float y,
                 float valueRight = 690);
// The level bar, 300 long, in per cent of the level: a dark track, yellow up to `before`, and green
// from there to `after`, growing over 2000 ms after 300 ms.
void addLevelProgressBar(eng::App& app, eng::Group& group, eng::Owner owner, int before, int after, float y);

}  // namespace lintrel
