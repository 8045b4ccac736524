#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/display_object.hpp"

namespace eng {

class App;
class Button;

struct ButtonEvent {
  enum Phase { Pressed, Moved, Released, Cancelled } phase = Pressed;
  Button* target = nullptr;
  float x = 0, y = 0;
};

struct ButtonOptions {
  std::string id;
  // Pictures for the normal and pressed looks; without them the button is a rounded rectangle.
  std::string defaultFile, overFile;
  float width = 0, height = 0;  // 0: the picture's own size
  Color fillDefault{23, 181, 148, 255}, fillOver{16, 130, 106, 255};
  float cornerRadius = 12;
  std::string label;
  Color labelColorDefault{255, 255, 255, 255}, labelColorOver{0, 0, 0, 255};
  FontFace font = FontFace::System;
  float fontSize = 24;
  float labelXOffset = 0, labelYOffset = 0;
  // Handlers return true when they handled the event; press and release also take the touch.
  std::function<bool(ButtonEvent&)> onPress, onRelease, onEvent;
};

// An image button: shows its pressed look while a finger holds it, and calls onRelease when the
// finger lifts inside it. A disabled button ignores touches.
class Button : public Group {
 public:
  static std::shared_ptr<Button> create(App& app, Group* parent, const ButtonOptions& options);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // A new label keeps the label's place.
  void setLabel(const std::string& label);
  std::string label() const;
  Text* labelText() { return label_.get(); }
  const std::string& id() const { return options_.id; }
  bool pressed() const { return pressed_; }
  ButtonOptions& options() { return options_; }

 private:
  void showPressed(bool pressed);
  bool handle(TouchEvent& ev);
  App* app_ = nullptr;
  ButtonOptions options_;
  ObjectPtr normal_, over_;
  std::shared_ptr<Text> label_;
  bool enabled_ = true;
  bool pressed_ = false;
};

struct SwitchOptions {
  std::string id;
  bool initialSwitchState = false;
  // Pictures for on and off; without them a drawn check box of the given size.
  std::string onFile, offFile;
  float width = 60, height = 60;
  std::function<void(bool isOn)> onPress;
};

// A check box or on/off switch that flips with each tap.
class Switch : public Group {
 public:
  static std::shared_ptr<Switch> create(App& app, Group* parent, const SwitchOptions& options);
  bool isOn() const { return on_; }
  void setState(bool on, bool notify = false);
  void setEnabled(bool enabled) { enabled_ = enabled; }
  const std::string& id() const { return options_.id; }

 private:
  void refresh();
  SwitchOptions options_;
  ObjectPtr onLook_, offLook_;
  bool on_ = false;
  bool enabled_ = true;
};

}  // namespace eng
