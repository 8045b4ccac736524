/*
 * Builds two display parts inside a group the caller supplies: a label and value pair, and a level
 * bar made of rectangles. The row's texts stay as placed, while the bar's green part is handed to
 * the transitions under the given owner. In the bar the track is added first, so that yellow and
 * green come after it.
 */
#include "game/board/career/panel_parts.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "game/board/play_looks.hpp"

namespace lintrel {

namespace {
using namespace playlook;
constexpr eng::Color kTrack{40, 40, 40, 255};
constexpr eng::Color kGreen{40, 244, 57, 255};
constexpr float kLabelLeft = 110, kRowFont = 40;
constexpr float kBarLength = 300, kBarHeight = 24;
}  // namespace

void addPanelRow(eng::App& app, eng::Group& group, const std::string& label, const std::string& value, float y,
                 float valueRight) {
  auto& display = app.display();
  eng::TextOptions t;
  t.text = label, t.font = eng::FontFace::Display, t.fontSize = kRowFont, t.color = kWhite;
  t.align = eng::TextAlign::Left;
  auto l = display.newText(&group, t);
  l->setAnchor(0, 0.5f);
  l->x = kLabelLeft, l->y = y;
  t.text = value, t.color = kTeal, t.align = eng::TextAlign::Right;
  auto v = display.newText(&group, t);
  v->setAnchor(1, 0.5f);
  v->x = valueRight, v->y = y;
  v->name = label;
}

void addLevelProgressBar(eng::App& app, eng::Group& group, eng::Owner owner, int before, int after, float y) {
  auto& display = app.display();
  const float left = kCentreX - kBarLength / 2;
  auto part = [&](float x, float width, eng::Color colour) {
    auto r = display.newRect(&group, x + width / 2, y, width, kBarHeight);
    r->setFillColor(colour);
    return r;
  };
  part(left, kBarLength, kTrack)->name = "level track";
  // One per cent is 3 units, as 100 * 3 fills the 300 bar. Going from 40 to 65 gives yellow 120
  // and green 75; from 90 to 120, yellow is 270 and green is cut from 90 to the 30 left.
  const float yellow = std::clamp(before * 3.f, 0.f, kBarLength);
  const float green = std::clamp((after - before) * 3.f, 0.f, kBarLength - yellow);
  if (yellow > 0) part(left, yellow, kBarYellow)->name = "level before";
  if (green <= 0) return;
  auto grow = part(left + yellow, green, kGreen);
  grow->name = "level gained";
  // part() places by the centre. With the anchor on the left edge x has to be set again, and the
  // scale then grows to the right only.
  grow->setAnchor(0, 0.5f);
  grow->x = left + yellow;
  grow->xScale = 0.01f;
  eng::Tween t;
  t.xScale = 1, t.delay = 300, t.time = 2000, t.easing = eng::Easing::OutExpo;
  app.transitions().to(owner, grow, t);
}

}  // namespace lintrel
