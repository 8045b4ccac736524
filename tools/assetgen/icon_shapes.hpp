#pragma once
// Glyph-free icons, each a shape in the unit box (0..1 both ways, y down). `place` from shapes.hpp
// puts one at any size.

#include "shapes.hpp"

namespace assetgen::icons {

Sdf home();
Sdf gear();
Sdf gift();
Sdf question();
Sdf person();
Sdf people();
Sdf podium();
Sdf trophy();
Sdf cross();
Sdf plus();
Sdf check();
Sdf arrow(float degrees);  // a bold arrow pointing at the screen angle (0 east, 90 south)
Sdf chevron(float degrees);
Sdf doubleChevron(float degrees);
Sdf play();
Sdf pause();
Sdf speaker();
Sdf speakerWaves();
Sdf note();
Sdf slash();  // the "off" stroke laid over an icon
Sdf padlockOpen();
Sdf replay();
Sdf reset();
Sdf magnifier();
Sdf cart();
Sdf receipt();
Sdf star();
Sdf lightning();
Sdf shuffle();
Sdf pips(int count);  // dice pips: 3 or 5
Sdf coins();
Sdf swords();
Sdf share();
Sdf reels();
Sdf megaphone();
Sdf stopwatch();
Sdf scissors(float openDegrees);
Sdf fanBlades(float turnDegrees);
Sdf hole();
Sdf back();  // a curved "return" arrow
Sdf bulb();
Sdf menuBars();

}  // namespace assetgen::icons
