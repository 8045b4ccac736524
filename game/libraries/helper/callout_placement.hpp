#pragma once

namespace lintrel {

// A box in content units: left, top, width, height.
struct Box {
  float left = 0, top = 0, width = 0, height = 0;
  float right() const { return left + width; }
  float bottom() const { return top + height; }
  bool contains(float x, float y) const { return x >= left && x <= right() && y >= top && y <= bottom(); }
  bool operator==(const Box&) const = default;
};

// Where a callout stands for a target, before and after its content is laid out.
struct CalloutPlacement {
  Box box;     // the 600 x 400 box as first placed
  bool above;  // the callout stands above its target
};

inline constexpr float kCalloutWidth = 600;
inline constexpr float kCalloutStartHeight = 400;
// Space above the title and below the last line of the content.
inline constexpr float kCalloutPadding = 60;

// Places the 600 x 400 box next to the target: across, 10 px past the target's left edge or, when
// the box would reach the screen's right side, 10 px past its right edge, and always 15 px clear of
// both sides; down, 60 px below the target unless that leaves no room, else 60 px above it.
CalloutPlacement placeCallout(const Box& target);

// The box once its content is known: as tall as the content plus the padding, a callout above its
// target keeping 60 px over it. The box then lies wholly on the content area even where the target
// leaves no room on either side (a huge target, a box that grew past the screen's edge).
Box fitCallout(const CalloutPlacement& placement, const Box& target, float contentHeight);

// The frame drawn around a target: 15 px outside its box on every side.
Box targetFrameBox(const Box& target);

}  // namespace lintrel
