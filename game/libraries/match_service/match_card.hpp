#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace eng {
class App;
}

namespace lintrel {

// A player card from another device, made safe to show: the badge must name one of the game's own
// badge pictures (else the unknown badge), the name loses its control and format characters (no
// bidirectional override can turn the screen's text around) and is cut to a profile name's letters, and level
// and rating are held to their ranges.
nlohmann::json sanitizedCard(eng::App& app, const nlohmann::json& card);

// The badge path a card may carry: "assets/badges/<name>.png", lower-case letters, digits, "_".
bool isBadgePath(const std::string& path);

}  // namespace lintrel
