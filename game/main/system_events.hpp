#pragma once
#include <nlohmann/json.hpp>

namespace eng {
class App;
}

namespace lintrel {
// The application-event listener: start, suspend, resume, exit and links.
void installSystemEvents(eng::App& app, const nlohmann::json& globalsAtStart);
}  // namespace lintrel
