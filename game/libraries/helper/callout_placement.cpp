#include "game/libraries/helper/callout_placement.hpp"

#include <algorithm>

#include "engine/display/display.hpp"

namespace lintrel {

namespace {
constexpr float kScreenW = eng::Display::kContentWidth, kScreenH = eng::Display::kContentHeight;
constexpr float kSideMargin = 15;
constexpr float kGap = 60;         // between the target and the box
constexpr float kAlignOffset = 10; // how far the box reaches past the target's edge
constexpr float kFrameOutset = 15;
constexpr float kRoomBelow = 440;  // what the target must leave under it for the callout to go there
}  // namespace

CalloutPlacement placeCallout(const Box& target) {
  CalloutPlacement p;
  p.box.width = kCalloutWidth;
  p.box.height = kCalloutStartHeight;

  float left = target.right() + kCalloutWidth >= kScreenW ? target.right() - kCalloutWidth + kAlignOffset
                                                          : target.left - kAlignOffset;
  if (left <= kSideMargin) {
    left = kSideMargin;
  } else if (left + kCalloutWidth >= kScreenW - kSideMargin) {
    left = kScreenW - kSideMargin - kCalloutWidth;
  }
  p.box.left = left;

  p.above = target.bottom() + kRoomBelow > kScreenH;
  p.box.top = p.above ? target.top - kCalloutStartHeight - kGap : target.bottom() + kGap;
  return p;
}

Box fitCallout(const CalloutPlacement& placement, const Box& target, float contentHeight) {
  Box box = placement.box;
  box.height = std::min(contentHeight + kCalloutPadding, kScreenH);
  // Above its target the box grows or shrinks upward, so its bottom keeps its distance.
  if (placement.above) box.top = target.top - kGap - box.height;
  box.top = std::clamp(box.top, 0.0f, kScreenH - box.height);
  return box;
}

Box targetFrameBox(const Box& target) {
  return {target.left - kFrameOutset, target.top - kFrameOutset, target.width + 2 * kFrameOutset,
          target.height + 2 * kFrameOutset};
}

}  // namespace lintrel
