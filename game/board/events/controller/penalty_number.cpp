/*
 * Shows a cost as a text that one tween lowers, fades and finally removes, so the caller has
 * nothing to keep or clean up.
 */
#include "game/board/events/controller/penalty_number.hpp"

#include <string>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"

namespace lintrel::events {

namespace {
constexpr float kFont = 33, kSink = 100;
constexpr eng::Color kColour{244, 239, 0, 255};
}  // namespace

void showPenalty(eng::App& app, eng::Owner owner, eng::Group& group, float x, float y, int points,
                 std::int64_t delayMs, std::int64_t durationMs) {
  eng::TextOptions t;
  // Callers pass the cost as a positive number: 30 shows as "-30".
  t.text = std::to_string(-points), t.font = eng::FontFace::SystemBold, t.fontSize = kFont, t.color = kColour;
  t.x = x, t.y = y;
  auto text = app.display().newText(&group, t);
  text->name = "event penalty";
  eng::Tween sink;
  // The text is visible at once and stands still during the delay; with 1200 and 500 ms it is gone
  // after 1700 ms.
  sink.y = y + kSink, sink.alpha = 0, sink.delay = delayMs, sink.time = durationMs, sink.easing = eng::Easing::InExpo;
  sink.onComplete = [](eng::DisplayObject& o) { o.removeSelf(); };
  app.transitions().to(owner, text, sink);
}

}  // namespace lintrel::events
