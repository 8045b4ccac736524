#pragma once
#include <memory>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch_event.hpp"

namespace servicestest {

// A game screen under a service screen that counts every touch and tap it is given.
struct GameUnderneath {
  int touches = 0;
  std::shared_ptr<eng::Rect> rect;
  explicit GameUnderneath(eng::App& app)
      : rect(app.display().newRect(&app.stage().scenes(), eng::Display::kContentWidth / 2,
                                   eng::Display::kContentHeight / 2, eng::Display::kContentWidth,
                                   eng::Display::kContentHeight)) {
    rect->addTouchListener([this](eng::TouchEvent&) { return ++touches, true; });
    rect->addTapListener([this](eng::TapEvent&) { return ++touches, true; });
  }
};

}  // namespace servicestest
