#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/display_object.hpp"

namespace eng {

class App;
class RoundedRect;
class Rect;

// What a field tells its owner, as the keyboard edits it.
struct TextInputEvent {
  enum Phase { Began, Editing, Submitted, Ended } phase = Began;
  std::string text;      // the field's text after the change
  std::string inserted;  // Editing: what the keyboard added (empty for a deletion)
};

struct TextFieldOptions {
  std::string id;
  float width = 300, height = 60;
  float fontSize = 30;
  std::string text;
  Color textColor{20, 24, 32, 255};
  Color fill{255, 255, 255, 255};
  std::string returnKey = "done";  // the keyboard's return key label; pressing it submits
  // Runs on every phase; an Editing handler may change the text with setText.
  std::function<void(const TextInputEvent&)> onInput;
};

// A single-line text field: a plate with its text centred, a caret while it has the keyboard, and
// the keyboard's composition (an input method's pending text) shown underlined after the text.
// A touch gives it the keyboard; hiding it takes the keyboard away.
class TextField : public Group {
 public:
  static std::shared_ptr<TextField> create(App& app, Group* parent, TextFieldOptions options);

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const std::string& composition() const { return composition_; }
  const std::string& id() const { return options_.id; }
  const std::string& returnKey() const { return options_.returnKey; }

  void focus();
  void blur();
  bool focused() const;
  void hide();
  void show();

  // The keyboard's input while the field is focused (see TextFields).
  void insert(const std::string& utf8);
  void compose(const std::string& utf8);
  void deleteBack();
  void submit();

 private:
  TextField() = default;
  void layout();
  void notify(TextInputEvent::Phase phase, const std::string& inserted = "");

  App* app_ = nullptr;
  TextFieldOptions options_;
  std::string text_, composition_;
  std::shared_ptr<Text> shown_, composing_;
  std::shared_ptr<Rect> caret_, underline_;
};

// The keyboard of one device: app.module<TextFields>(). It knows the field that has the focus and
// hands it what the player types; the window asks the platform for text input while one has it.
// While a sheet stands over the game it has the keys, and the field beneath keeps its focus but
// not the keyboard.
class TextFields {
 public:
  explicit TextFields(App& app) : app_(app) {}

  // The field that has the keyboard now, if any.
  TextField* focused() const;
  // Whether the field has the focus, keyboard or not.
  bool holds(const TextField* field) const;
  void setFocus(const std::shared_ptr<TextField>& field);
  void clearFocus(const TextField* field = nullptr);

  // From the window (SDL text input and editing events) or the driver's `type`.
  bool typeText(const std::string& utf8);
  bool composeText(const std::string& utf8);
  bool backspace();
  bool returnKey();

  // Set by the window back end: turns the platform's text input (and its input method) on and off.
  std::function<void(bool on)> onKeyboardWanted;

 private:
  TextField* holder() const;
  App& app_;
  std::weak_ptr<TextField> focused_;
};

// Counts and cuts text as a player sees it: whole characters (code points), never a broken byte.
std::size_t characterCount(const std::string& utf8);
std::string firstCharacters(const std::string& utf8, std::size_t count);
// The text without its last character.
std::string withoutLastCharacter(const std::string& utf8);

}  // namespace eng
