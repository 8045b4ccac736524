#pragma once
#include <string>

namespace eng {
class App;
}

namespace lintrel {

// An identifier of the game networks (a leaderboard, an achievement, a banner unit) from the device
// settings file: "<edition>.<name>" first ("premium.leaderboard.gamecenter.classic"), then "<name>",
// then the fallback. Identifiers are configuration of each build, never code.
std::string networkSetting(eng::App& app, const std::string& name, const std::string& fallback = "");

}  // namespace lintrel
