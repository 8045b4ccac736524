/*
 * Builds the outline around a target from the box targetFrameBox returns, under the parent it is
 * given.
 */
#include "game/libraries/helper/target_frame.hpp"

#include "engine/display/display.hpp"

namespace lintrel {

namespace {
constexpr float kFrameRadius = 25;
}

std::shared_ptr<eng::RoundedRect> newTargetFrame(eng::Display& display, eng::Group* parent, const Box& target,
                                                 eng::Color stroke, float strokeWidth) {
  Box f = targetFrameBox(target);
  auto frame = display.newRoundedRect(parent, f.left, f.top, f.width, f.height, kFrameRadius);
  // The anchor at 0, 0 makes f.left and f.top the frame's top-left corner.
  frame->setAnchor(0, 0);
  frame->setNoFill();
  frame->setStrokeColor(stroke);
  frame->setStrokeWidth(strokeWidth);
  frame->name = "helper frame";
  return frame;
}

}  // namespace lintrel
