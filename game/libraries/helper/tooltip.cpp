#include "game/libraries/helper/tooltip.hpp"

namespace lintrel {

std::optional<Box> Tooltip::targetBox() const {
  auto element = target.lock();
  // An element that left the stage (its screen went, or it was taken off) is no target any more.
  if (!element || element->removed() || !element->onStage()) return std::nullopt;
  eng::Bounds b = element->contentBounds();
  if (b.empty()) return std::nullopt;
  return Box{b.xMin, b.yMin, b.width(), b.height()};
}

}  // namespace lintrel
