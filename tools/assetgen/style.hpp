#pragma once
// The one look every picture shares: a dark board in deep blue-greys, the teal accent of the
// game's labels, soft shadows, glossy highlights.

#include "canvas.hpp"

namespace assetgen::style {

inline constexpr Rgba kTeal = rgb(23, 181, 148);
inline constexpr Rgba kTealLight = rgb(88, 226, 193);
inline constexpr Rgba kTealDark = rgb(10, 110, 90);
inline constexpr Rgba kInk = rgb(12, 20, 28);        // icons on a lit (pressed) button
inline constexpr Rgba kWhite = rgb(240, 244, 248);
inline constexpr Rgba kRed = rgb(220, 52, 58);
inline constexpr Rgba kGreen = rgb(60, 196, 96);
inline constexpr Rgba kGold = rgb(246, 196, 58);

// A soft shadow of the shape, offset and blurred.
void shadow(Canvas& c, const Sdf& shape, float dx, float dy, float blur, float opacity = 0.55f);
// A soft glow around the shape.
void glow(Canvas& c, const Sdf& shape, Rgba colour, float radius, float opacity = 0.6f);

// A lit top edge: a light band along the inside of the shape's upper part.
void topHighlight(Canvas& c, const Sdf& shape, float top, float bottom, float strength = 0.22f);

enum class Tone { Teal, Blue, Red, Green, Gold, Slate };
Rgba toneColour(Tone tone);

// A button plate in the box: dark glossy slate with a coloured rim; pressed, it lights up in the
// tone's colour (so the black pressed labels stay readable). `radius` < 0 makes a pill.
void buttonPlate(Canvas& c, float x, float y, float w, float h, float radius, Tone tone, bool pressed);
// A round button plate.
void roundPlate(Canvas& c, float cx, float cy, float r, Tone tone, bool pressed);
// The colour an icon takes on such a plate.
Rgba iconColour(Tone tone, bool pressed);
// An icon (unit shape) drawn on a plate, with a thin shadow below it.
void icon(Canvas& c, const Sdf& unitShape, float cx, float cy, float size, Rgba colour);

// A panel: dark translucent card with a teal hairline rim.
void panel(Canvas& c, float x, float y, float w, float h, float radius, float opacity = 0.92f, bool rim = true);

// The board's backdrop: deep night gradient, faint diagonal light and fine grain.
void backdrop(Canvas& c, uint32_t seed, float opacity = 1.f);

}  // namespace assetgen::style
