#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace eng {
class App;
}

namespace lintrel {

// A player card made safe to show, the player's own before it goes out and another device's as it
// arrives: the badge must name one of the game's own badge pictures (else the unknown badge), the
// name is held to the rule of a profile name (no bidirectional override can turn the screen's text
// around, and the match server takes every name so held), and level and rating are held to their
// ranges.
nlohmann::json sanitizedCard(eng::App& app, const nlohmann::json& card);

// The badge path a card may carry: "assets/badges/<name>.png", lower-case letters, digits, "_".
bool isBadgePath(const std::string& path);

}  // namespace lintrel
