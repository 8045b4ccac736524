/*
 * Builds the items around the board and changes them as the game reports scores, clock ticks and
 * switch states. build must run first, because several methods use its items unchecked; it also
 * copies the few mode settings that later calls need. Fades run as transitions under owner_, and
 * where a new fade or look could meet a running one on the same item, the old one is cancelled
 * first. Items that a mode or a moment may lack, such as the switch, the board button, the "Top:"
 * line or the clock bar, are null until made, and the methods that touch them check for that.
 */
#include "game/board/play_hud.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/widget/button.hpp"
#include "game/board/play_looks.hpp"
#include "game/board/play_mode.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"

namespace lintrel {

namespace {
using namespace playlook;

constexpr const char* kWarningIcon = "assets/themes/skyscrapers/time_warning.png";
// Below the rule of the title band (y 119 to 120.5), clear of the drawer button (down to y 101).
constexpr float kBarTop = 122, kBarHeight = 20, kBarLeft = -2, kBarWidth = kWidth + 2;
constexpr eng::Color kBarBackground{85, 82, 0, 255};
constexpr eng::Color kBarRed{156, 0, 0, 255};
constexpr eng::Color kBarGreen{40, 244, 57, 255};
// The icon's alpha at rest; a blink raises it to 1 and brings it back here.
constexpr float kWarningIconDim = 0.3f;
constexpr float kRoundButtonSize = 148;
constexpr float kRoundButtonY = kHeight - 270;
constexpr float kScoreFont = 44;
constexpr float kScoreLeft = 360, kScoreWidth = 300;
constexpr float kStatusFont = 45;
constexpr eng::Color kStatusColour{246, 239, 0, 255};
constexpr std::int64_t kStatusHoldMs = 3000, kStatusFadeMs = 1000;
constexpr std::int64_t kScoreFadeMs = 500;

// Anchored at its top left corner, so left and top give the corner of the text and a longer text
// grows to the right.
std::shared_ptr<eng::Text> scoreLine(eng::App& app, eng::Group& view, const std::string& text, float left, float top) {
  eng::TextOptions t;
  t.text = text, t.font = eng::FontFace::Display, t.fontSize = kScoreFont, t.color = kTeal;
  t.align = eng::TextAlign::Left;
  auto line = app.display().newText(&view, t);
  line->setAnchor(0, 0);
  line->x = left, line->y = top;
  return line;
}

// The Pause button and the Unlock Switch: round, with a label under the middle.
std::shared_ptr<eng::Button> roundButton(eng::App& app, eng::Group& view, const std::string& id,
                                         const std::string& imageKey, const std::string& label, float x,
                                         std::function<void()> action) {
  auto& theme = app.module<Theme>();
  eng::ButtonOptions o;
  o.id = id;
  o.defaultFile = theme[imageKey];
  // The pressed look relies on the theme's key naming: "pause_button" is paired with
  // "pause_button_over".
  o.overFile = theme[imageKey + "_over"];
  o.width = o.height = kRoundButtonSize;
  o.label = label, o.font = eng::FontFace::SystemBold, o.fontSize = 30;
  o.labelColorDefault = kWhite, o.labelColorOver = kBlack;
  o.labelYOffset = 40;
  // An action left empty in PlayHudActions is allowed; the release is still reported as handled.
  o.onRelease = [action = std::move(action)](eng::ButtonEvent&) {
    if (action) action();
    return true;
  };
  auto button = eng::Button::create(app, &view, o);
  button->x = x, button->y = kRoundButtonY;
  button->setEnabled(false);
  return button;
}
}  // namespace

PlayHud::PlayHud(eng::App& app, eng::Group& view, eng::Owner owner) : app_(app), view_(view), owner_(owner) {}

void PlayHud::build(const PlayMode& mode, PlayHudActions actions) {
  auto& display = app_.display();
  const Backdrop& backdrop = mode.pictures.backdrop;
  auto background = display.newImageRect(&view_, backdrop.image, kWidth + backdrop.overhang, kHeight);
  background->setAnchor(0, 0);
  // The picture is wider than the screen by the overhang and starts that far to the left. With an
  // overhang of 10 it runs from -10 to kWidth, so its right edge still meets the screen's.
  background->x = -backdrop.overhang, background->y = 0;
  background->name = "board background";

  restingAlpha_ = mode.drops.restingAlpha;
  switchFadesBack_ = mode.drops.switchFadesBack;
  scoreWithCommas_ = mode.scoreWithCommas;
  // Made right after the background, so pieces added to it stay behind the buttons and texts that
  // follow.
  pieceLayer_ = display.newGroup(&view_);
  pieceLayer_->name = "piece layer";
  pieceLayer_->visible = false;

  drawerButton_ = addDrawerButton(app_, view_, {.enabled = false, .beforeOpen = std::move(actions.beforeDrawer)});
  addTitle(app_, view_, mode.title);

  warningIcon_ = display.newImageRect(&view_, kWarningIcon, 64, 64);
  warningIcon_->x = kCentreX - 3, warningIcon_->y = kHeight - 359;
  warningIcon_->alpha = kWarningIconDim;
  warningIcon_->name = "time warning";

  pauseButton_ =
      roundButton(app_, view_, "pause button", "pause_button", mode.pauseLabel, kWidth - 145, std::move(actions.pause));
  // The switch and the mode's own button share the place at x 135, so at most one is made and the
  // other pointer stays null.
  if (mode.hasUnlockSwitch())
    unlockSwitch_ = roundButton(app_, view_, "unlock switch", "drop_button", "Unlock", 135, std::move(actions.unlock));
  else if (const auto& button = mode.drops.boardButton)
    boardButton_ =
        roundButton(app_, view_, button->id, button->imageKey, button->label, 135, std::move(actions.boardButton));

  ptsLabel_ = scoreLine(app_, view_, "Pts:", 240, 955);
  ptsLabel_->name = "scoreNumberText";
  // The bottom edge of "Pts:", taken from its measured height. The score is anchored at its bottom
  // left on this value, so the two line up at the bottom whatever the height of the score text.
  scoreBaseline_ = ptsLabel_->y + ptsLabel_->height();
  scoreText_ = scoreLine(app_, view_, "0", kScoreLeft, 0);
  scoreText_->setWrap(kScoreWidth);
  scoreText_->setAnchor(0, 1);
  scoreText_->y = scoreBaseline_;
  scoreText_->name = "score";
}

// The line is made anew on each call, so a pointer taken from topLabel() earlier no longer refers
// to the line on screen.
void PlayHud::showTop(std::int64_t points) {
  if (topLabel_) topLabel_->removeSelf();
  topLabel_ = scoreLine(app_, view_, "Top: " + addCommas(static_cast<long long>(points)), 240, 1020);
  topLabel_->name = "highScoreNumber";
}

void PlayHud::showScore(std::int64_t score) {
  scoreText_->setText(scoreWithCommas_ ? addCommas(static_cast<long long>(score)) : std::to_string(score));
  // The anchor and position are set again after each text change, which keeps the bottom left
  // corner fixed as the number grows.
  scoreText_->setAnchor(0, 1);
  scoreText_->x = kScoreLeft, scoreText_->y = scoreBaseline_;
  scoreText_->alpha = 0;
  // A second score within 500 ms would otherwise leave two fades working on the same text; the new
  // one restarts from 0.
  app_.transitions().cancelTarget(scoreText_.get());
  eng::Tween in;
  in.alpha = 1, in.time = kScoreFadeMs;
  app_.transitions().to(owner_, scoreText_, in);
}

// The order of the list is the order of stacking, with "Top:" last and so frontmost. It may not
// exist yet, hence the null check.
void PlayHud::scoreLinesToFront() {
  for (eng::DisplayObject* line : {static_cast<eng::DisplayObject*>(ptsLabel_.get()),
                                   static_cast<eng::DisplayObject*>(scoreText_.get()),
                                   static_cast<eng::DisplayObject*>(topLabel_.get())})
    if (line) line->toFront();
}

// The previous text is removed even in the middle of its fade. A new one is fully visible for 3000
// ms and reaches alpha 0 at 4000 ms, but the object is kept until the next status replaces it.
void PlayHud::showStatus(const std::string& text) {
  if (status_) status_->removeSelf();
  eng::TextOptions t;
  t.text = text, t.fontSize = kStatusFont, t.color = kStatusColour;
  t.x = kCentreX, t.y = kHeight - 75;
  status_ = app_.display().newText(&view_, t);
  status_->name = "status line";
  eng::Tween fade;
  fade.alpha = 0, fade.delay = kStatusHoldMs, fade.time = kStatusFadeMs;
  app_.transitions().to(owner_, status_, fade);
}

// With its left edge at -2 and a width of kWidth + 2, a full bar ends exactly at the right edge of
// the screen. The left anchor makes a shrinking bar lose width from the right.
std::shared_ptr<eng::Rect> PlayHud::barRect(eng::Color colour) {
  auto bar = app_.display().newRect(&view_, 0, 0, kBarWidth, kBarHeight);
  bar->setAnchor(0, 0);
  bar->x = kBarLeft, bar->y = kBarTop;
  bar->setFillColor(colour);
  return bar;
}

void PlayHud::showTempBar() {
  tempBar_ = barRect(kBarYellow);
  tempBar_->name = "tempBar";
}

void PlayHud::removeTempBar() {
  if (tempBar_) tempBar_->removeSelf(), tempBar_.reset();
}

// The background has to be made before the front bar, or it would cover it. The closing tick
// applies the real width and colours at once instead of showing a full yellow bar until the next
// tick.
void PlayHud::clockStarted(const ClockState& clock) {
  barBackground_ = barRect(kBarBackground);
  barBackground_->name = "clock bar background";
  frontBar_ = barRect(kBarYellow);
  frontBar_->name = "frontBar";
  clockTicked(clock);
}

void PlayHud::clockTicked(const ClockState& clock) {
  // No front bar means the clock has not started or has stopped, so such a tick changes neither
  // the bars nor the icon.
  if (!frontBar_) return;
  // A width below zero, say -3.5, is drawn as 0.
  frontBar_->setWidth(static_cast<float>(std::max(0.0, clock.frontBarWidth)));
  frontBar_->setFillColor(clock.frontBarGreen ? kBarGreen : kBarYellow);
  barBackground_->setFillColor(clock.backgroundRed ? kBarRed : kBarBackground);
  if (clock.blink == ClockState::Blink::none) return;
  // Only a tick that carries a blink gets here. It replaces the last icon fade, so the alpha heads
  // for one target at a time: 1 for toRed, the dim value otherwise.
  app_.transitions().cancel(iconFade_);
  eng::Tween t;
  t.alpha = clock.blink == ClockState::Blink::toRed ? 1.0f : kWarningIconDim;
  t.time = 200;
  iconFade_ = app_.transitions().to(owner_, warningIcon_, t);
}

// Only the front bar goes; the background stays on screen in its last colour. Resetting the
// pointer is what makes later ticks do nothing.
void PlayHud::clockStopped() {
  if (frontBar_) frontBar_->removeSelf(), frontBar_.reset();
}

// Only ready lets the switch be pressed; every other state disables it, whatever it looks like. A
// mode without the switch ignores the call.
void PlayHud::setUnlockSwitch(UnlockSwitchState state) {
  if (!unlockSwitch_) return;
  auto& button = *unlockSwitch_;
  button.setEnabled(state == UnlockSwitchState::ready);
  auto fadeTo = [&](float alpha, eng::Easing easing) {
    app_.transitions().cancel(switchFade_);
    eng::Tween t;
    t.alpha = alpha, t.time = 500, t.easing = easing;
    switchFade_ = app_.transitions().to(owner_, unlockSwitch_, t);
  };
  switch (state) {
    case UnlockSwitchState::ready:
      // When the mode fades the switch back, it returns to full alpha over 500 ms; otherwise ready
      // falls through and takes the full look at once, like waiting.
      if (switchFadesBack_) {
        fadeTo(1, eng::Easing::InExpo);
        break;
      }
      [[fallthrough]];
    case UnlockSwitchState::waiting:
      // A fade still running would go on changing the alpha after it is set here.
      app_.transitions().cancel(switchFade_);
      button.alpha = 1;
      break;
    case UnlockSwitchState::resting: fadeTo(restingAlpha_, eng::Easing::OutExpo); break;
    case UnlockSwitchState::cut:
      app_.transitions().cancel(switchFade_);
      button.alpha = 0.15f;
      break;
    case UnlockSwitchState::paused:
    // A fade already under way is not cancelled either, so it runs on to its end.
    case UnlockSwitchState::over: break;  // the look stays as it is
  }
}

void PlayHud::setPauseEnabled(bool enabled) { pauseButton_->setEnabled(enabled); }

// Does nothing in a mode that has the Unlock Switch or no button of its own.
void PlayHud::setBoardButtonEnabled(bool enabled) {
  if (boardButton_) boardButton_->setEnabled(enabled);
}

void PlayHud::setDrawerEnabled(bool enabled) { setDrawerButtonEnabled(*drawerButton_, enabled); }

}  // namespace lintrel
