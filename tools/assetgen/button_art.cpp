/*
 * Builds painters for the common button layouts: each function returns a closure that draws a
 * plate and, for most, an icon, taking its size from the canvas it is given. Icon, tone and scale
 * are captured by value, because the closure runs long after the call that made it.
 */
#include "button_art.hpp"

#include <algorithm>

namespace assetgen::buttons {

using style::Tone;

PressPainter iconTile(Sdf icon, Tone tone, bool labelBelow, float iconScale) {
  return [=](Canvas& c, bool pressed) {
    float w = float(c.width()), h = float(c.height());
    style::buttonPlate(c, 0, 0, w, h, std::min(w, h) * 0.18f, tone, pressed);
    float size = std::min(w, h) * (labelBelow ? iconScale * 0.9f : iconScale);
    // With a label the icon shrinks by a tenth and rises: at 148 and scale 0.5 it is 66.6 across,
    // centred at 59.2 instead of 71.
    float cy = labelBelow ? h * 0.4f : h * 0.48f;
    style::icon(c, icon, w / 2, cy, size, style::iconColour(tone, pressed));
  };
}

PressPainter roundIcon(Sdf icon, Tone tone, float iconScale) {
  return [=](Canvas& c, bool pressed) {
    float w = float(c.width()), h = float(c.height());
    float r = std::min(w, h) / 2;
    style::roundPlate(c, w / 2, h / 2, r, tone, pressed);
    style::icon(c, icon, w / 2, h / 2 - r * 0.04f, r * 2 * iconScale, style::iconColour(tone, pressed));
  };
}

PressPainter labelPlate(Tone tone, float radius) {
  return [=](Canvas& c, bool pressed) {
    style::buttonPlate(c, 0, 0, float(c.width()), float(c.height()), radius, tone, pressed);
  };
}

PressPainter iconPill(Sdf icon, Tone tone) {
  return [=](Canvas& c, bool pressed) {
    float w = float(c.width()), h = float(c.height());
    style::buttonPlate(c, 0, 0, w, h, -1.f, tone, pressed);
    style::icon(c, icon, h * 0.62f, h * 0.48f, h * 0.5f, style::iconColour(tone, pressed));
  };
}

Painter normalLook(PressPainter paint) {
  return [paint](Canvas& c) { paint(c, false); };
}

}  // namespace assetgen::buttons
