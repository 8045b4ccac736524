/*
 * Shows the end-of-game panel and runs the countdown that leaves it by itself. show builds the
 * panel, buttons and line in one group, then starts a repeating timer whose firings go to
 * autoSummary. That either rewrites the line or, at the last firing, calls the stored
 * onCountdownOver. A timer_ of 0 means no countdown is running, so stopCountdown can be called at
 * any time.
 */
#include "game/board/play_summary.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "game/board/play_looks.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {
using namespace playlook;
constexpr const char* kPanel = "assets/themes/material/summary_modal.png";
const std::string kReturning = "Returning to Challenge Modes menu in ";
}  // namespace

eng::GroupPtr newGameCompletePanel(eng::App& app, eng::Group& view, const std::string& name, bool blocksTouches,
                                   const std::string& headingText) {
  auto& display = app.display();
  eng::GroupPtr group = display.newGroup(&view);
  group->name = name;
  auto panel = display.newImageRect(group.get(), kPanel, kWidth + 25, kHeight);
  panel->setAnchor(0, 0);
  // Starting at -25 with a width of kWidth + 25, the picture ends exactly at kWidth on the right.
  panel->x = -25, panel->y = 0;
  // Returning true marks the touch as handled, so it does not go on to what lies beneath.
  if (blocksTouches) panel->addTouchListener([](eng::TouchEvent&) { return true; });

  eng::TextOptions heading;
  heading.text = headingText, heading.font = eng::FontFace::Display, heading.fontSize = 65, heading.color = kTeal;
  heading.x = kCentreX, heading.y = 250;
  display.newText(group.get(), heading);
  return group;
}

void PlaySummary::show(SummaryActions actions) {
  // A second show first drops the old panel and its timer; otherwise two timers would count the
  // same number down.
  hide();
  auto& display = app_.display();
  group_ = newGameCompletePanel(app_, view_, "summary", false);

  ThemeButtonOptions share = menuButton("Share Score", 550, std::move(actions.onShareScore));
  ThemeButtonOptions next = menuButton("Continue", 700, std::move(actions.onContinue));
  share.fontSize = next.fontSize = static_cast<float>(actions.buttonFontSize);
  addThemeButton(app_, *group_, share);
  addThemeButton(app_, *group_, next);

  eng::TextOptions line;
  line.text = kReturning + "15 seconds", line.fontSize = 30, line.color = kCountdownRed;
  line.align = eng::TextAlign::Left;
  line_ = display.newText(group_.get(), line);
  line_->setWrap(kWidth - 125, 300);
  line_->setAnchor(0, 0);
  line_->x = 80, line_->y = 785;
  line_->name = "summary countdown";

  onCountdownOver_ = std::move(actions.onCountdownOver);
  summaryCountdown_ = kFirstShown;
  timer_ = app_.timers().performWithDelay(owner_, kStepMs, [this] { autoSummary(); }, kFirings);
}

void PlaySummary::autoSummary() {
  // The line starts at 15. Firings 1 to 14 show 14 down to 1, and firing 15 finds 0 and ends the
  // wait, 15 × 1000 ms after show. kFirings must therefore stay one more than kFirstShown.
  if (summaryCountdown_ > 0) {
    line_->setText(kReturning + std::to_string(summaryCountdown_) + " seconds.");
    --summaryCountdown_;
    return;
  }
  timer_ = 0;
  // timer_ is already 0 and the callback is moved into a local, so the callback may itself call
  // hide or show.
  if (auto over = std::move(onCountdownOver_)) over();
}

void PlaySummary::stopCountdown() {
  if (timer_) app_.timers().cancel(timer_);
  timer_ = 0;
}

// The panel and its buttons stay. With the timer gone nothing calls autoSummary, so
// onCountdownOver cannot run.
void PlaySummary::holdReturn() {
  stopCountdown();
  if (line_) line_->visible = false;
}

void PlaySummary::hide() {
  stopCountdown();
  if (group_) group_->removeSelf(), group_.reset();
  line_.reset();
}

}  // namespace lintrel
