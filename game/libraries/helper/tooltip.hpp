#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/display/display_object.hpp"
#include "game/libraries/helper/callout_placement.hpp"

namespace lintrel {

// What a callout's link does: nothing set (the default landing screen), go to a scene, or run an
// action, which says whether it led anywhere (a page that could not be opened did not).
using TooltipAction = std::function<void()>;
using LinkAction = std::function<bool()>;
using LinkTarget = std::variant<std::monostate, std::string, LinkAction>;

// One callout of The Helper: what it says about one element of a screen, and that element.
struct Tooltip {
  std::string title;
  std::string text;
  std::optional<std::string> specialLabel;  // the link's label; no label, no link
  LinkTarget specialTarget;
  TooltipAction specialTargetOnTouch;  // runs after a link that led somewhere; marks it as used
  bool hideBorder = false;
  std::optional<std::int64_t> autoClose;  // ms; such a callout closes itself and has no close button
  std::optional<std::string> promo;       // the news item's id

  // Set by the screen while it builds. Held weakly: an element that went with its screen is simply
  // no longer there to point at.
  std::weak_ptr<eng::DisplayObject> target;
  // The pointer's green frame for this record while a pointer is up.
  std::weak_ptr<eng::DisplayObject> highlight;

  void setTarget(const std::shared_ptr<eng::DisplayObject>& element) { target = element; }
  // The target's box in content units while the element hangs on the stage, else nothing.
  std::optional<Box> targetBox() const;
  bool hasLink() const { return specialLabel.has_value(); }
};

// Scene key -> the records of that screen, numbered from 1 as the screens name them (record n is
// element n - 1). The arrays never change size after the table is built, so a record stays put.
using TooltipTable = std::map<std::string, std::vector<Tooltip>>;

}  // namespace lintrel
