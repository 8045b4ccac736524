#pragma once
#include <functional>
#include <memory>

#include "engine/display/display_object.hpp"
#include "game/libraries/helper/callout_placement.hpp"
#include "game/libraries/helper/tooltip.hpp"

namespace eng {
class App;
class Button;
class Text;
}  // namespace eng

namespace lintrel {

// What a callout is drawn of, once built.
struct CalloutView {
  std::shared_ptr<eng::RoundedRect> frame;  // the pink frame round the target; none with hideBorder
  eng::GroupPtr callout;                    // the box with everything on it
  std::shared_ptr<eng::RoundedRect> box;
  std::shared_ptr<eng::Text> title, text, link;
  std::shared_ptr<eng::Button> closeButton;  // none when the callout closes by itself
  Box placed;                                // where the box stands on the screen
};

// Draws the callout of a record next to its target into `parent`: frame, black box, title, text,
// the link when the record has one, and the close button unless the record closes by itself.
CalloutView buildCalloutView(eng::App& app, eng::Group& parent, const Tooltip& record, const Box& target,
                             std::function<void()> onClose);

}  // namespace lintrel
