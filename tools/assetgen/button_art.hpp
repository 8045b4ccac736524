#pragma once
// The button pictures' shared layouts, in the look of style.hpp.

#include "asset_table.hpp"
#include "style.hpp"

namespace assetgen::buttons {

// A square plate with an icon; `labelBelow` leaves the lower part free for the label the screen
// draws over it (so the icon sits higher).
PressPainter iconTile(Sdf icon, style::Tone tone, bool labelBelow, float iconScale = 0.5f);
// A round plate with an icon.
PressPainter roundIcon(Sdf icon, style::Tone tone, float iconScale = 0.5f);
// A wide plate for a label the screen draws; radius < 0 makes a pill.
PressPainter labelPlate(style::Tone tone, float radius = -1.f);
// A wide plate with an icon at its left, the rest free for a label.
PressPainter iconPill(Sdf icon, style::Tone tone);

// The normal look alone, for a picture that has no pressed twin.
Painter normalLook(PressPainter paint);

}  // namespace assetgen::buttons
