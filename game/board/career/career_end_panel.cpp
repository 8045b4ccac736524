/*
 * Builds the end panel and leads out of it by one of two ways: the button, or a repeating timer
 * that rewrites the countdown line and leaves on its last firing. Both end in exit(), which takes
 * the panel down and then runs the callback given to show(). The group, the line and the timer
 * live and die together through hide().
 */
#include "game/board/career/career_end_panel.hpp"

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "game/board/career/panel_parts.hpp"
#include "game/board/play_looks.hpp"
#include "game/board/play_summary.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {
using namespace playlook;
constexpr float kValueRight = 690;
const std::string kOpening = "Opening game summary in ";
}  // namespace

void CareerEndPanel::row(const std::string& label, const std::string& value, float y, float valueRight) {
  addPanelRow(app_, *group_, label, value, y, valueRight);
}

void CareerEndPanel::levelBar(int before, int after, float y) {
  addLevelProgressBar(app_, *group_, owner_, before, after, y);
}

void CareerEndPanel::show(const CareerEndRows& rows, std::function<void()> onExit) {
  hide();
  auto& display = app_.display();
  group_ = newGameCompletePanel(app_, view_, "end panel", true);

  // Running height of the last row. With experience it ends at 660, so the line sits at 740 and
  // the button at 840; without it they move up to 460 and 560.
  float y = 380;
  row("Final Score:", addCommas(rows.finalScore), y);
  if (rows.experience) {
    row("Experience:", addCommas(*rows.experience), y += 75);
    row("Zyn caps:", std::to_string(rows.zynCaps), y += 75, kValueRight - 60);
    auto cap = display.newImageRect(group_.get(), app_.module<Theme>()["zyncap"], 48, 48);
    cap->x = kValueRight - 24, cap->y = y;
    row("Level Progress:", "", y += 75);
    levelBar(rows.progressBefore, rows.progressAfter, y += 55);
  }

  eng::TextOptions line;
  line.text = kOpening + std::to_string(kFirings) + " seconds", line.fontSize = 30, line.color = kCountdownRed;
  line.x = kCentreX, line.y = y + 80;
  line_ = display.newText(group_.get(), line);
  line_->name = "summary countdown";

  addThemeButton(app_, *group_, menuButton("Summary", y + 180, [this] { exit(); }));

  onExit_ = std::move(onExit);
  // The line already reads 10, so firings one to nine write 9 down to 1, and the tenth finds 0 and
  // leaves.
  summaryCountdown_ = kFirings - 1;
  timer_ = app_.timers().performWithDelay(owner_, kStepMs, [this] { autoSummary(); }, kFirings);
}

void CareerEndPanel::autoSummary() {
  if (summaryCountdown_ > 0) {
    line_->setText(kOpening + std::to_string(summaryCountdown_) + " seconds.");
    --summaryCountdown_;
    return;
  }
  // This is the timer's last firing; clearing the id keeps hide() from cancelling it from inside
  // its own callback.
  timer_ = 0;
  exit();
}

// Once only: the panel and its countdown go before the way out.
void CareerEndPanel::exit() {
  // Moved to a local so that a second call finds no callback, and so that no member is touched
  // once the callback runs.
  auto onExit = std::move(onExit_);
  onExit_ = nullptr;
  hide();
  if (onExit) onExit();
}

// Can be called with nothing shown, as show() does first; it drops the panel without running the
// exit callback.
void CareerEndPanel::hide() {
  if (timer_) app_.timers().cancel(timer_);
  timer_ = 0;
  if (group_) group_->removeSelf(), group_.reset();
  line_.reset();
}

}  // namespace lintrel
