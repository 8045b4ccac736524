#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/display_object.hpp"

namespace eng {

class App;
class Button;

// The pieces every service screen is drawn from. A service screen stands on the stage's system
// layer, above the game, and keeps every touch and tap from the game below it.
GroupPtr newSystemScreen(App& app, const std::string& name, Color shade);

// The round "X" that closes a service screen.
std::shared_ptr<Button> newCloseControl(App& app, Group* parent, float x, float y, std::function<void()> onClose);

}  // namespace eng
