#pragma once
#include <string>

#include "engine/display/display_object.hpp"

namespace eng {
class App;
}

namespace lintrel {

// The box that explains a mode: the modal panel over a shade, the mode's title in the chalk font,
// its text, and "Close". A page holds one; it shows at most one box at a time.
class InfoBox {
 public:
  InfoBox(eng::App& app, eng::Group& parent) : app_(app), parent_(parent) {}

  bool isOpen() const { return group_ != nullptr; }
  // Builds the box with this title and text and shows it; nothing when a box is already open.
  void open(const std::string& title, const std::string& text);
  // Hides and removes the box.
  void close();
  eng::Group* group() const { return group_.get(); }

 private:
  eng::App& app_;
  eng::Group& parent_;
  eng::GroupPtr group_;
};

}  // namespace lintrel
