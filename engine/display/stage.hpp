#pragma once
#include <memory>

#include "engine/display/display_object.hpp"

namespace eng {

// The root of everything drawn, in layers from back to front:
//   back     behind every scene (side drawer, background pictures)
//   scenes   the current scene's view (and the one leaving during a transition)
//   overlay  the overlay scene's view
//   front    above every scene (navigation pane, prompts, pointers)
//   system   native alerts and service screens, above everything
class Stage {
 public:
  Stage();
  Group& root() { return *root_; }
  const GroupPtr& rootPtr() const { return root_; }
  Group& back() { return *back_; }
  Group& scenes() { return *scenes_; }
  Group& overlay() { return *overlay_; }
  Group& front() { return *front_; }
  Group& system() { return *system_; }
  const GroupPtr& scenesPtr() const { return scenes_; }
  const GroupPtr& backPtr() const { return back_; }

  // Fill behind everything (the letter-box colour is black regardless).
  Color clearColor{0, 0, 0, 255};

 private:
  GroupPtr root_, back_, scenes_, overlay_, front_, system_;
};

}  // namespace eng
