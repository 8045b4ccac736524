/*
 * Drives three text objects from one repeating timer: start makes the texts and the timer, each
 * firing enters step, and the last firing removes the texts and calls the stored callback. A
 * nonzero timer_ is the shared sign that a countdown runs; hold and release do nothing without it.
 * cancel stops the timer and drops the callback, so a cancelled countdown does not go on to start
 * the game.
 */
#include "game/board/play_countdown.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "game/board/play_looks.hpp"
#include "game/board/play_sounds.hpp"

namespace lintrel {

namespace {
using namespace playlook;

std::shared_ptr<eng::Text> centredText(eng::App& app, eng::Group& view, const std::string& text, float size,
                                       eng::Color colour, float y) {
  eng::TextOptions t;
  t.text = text, t.font = eng::FontFace::Display, t.fontSize = size, t.color = colour;
  t.x = kCentreX, t.y = y;
  return app.display().newText(&view, t);
}
}  // namespace

PlayCountdown::PlayCountdown(eng::App& app, eng::Group& view, eng::Owner owner)
    : app_(app), view_(view), owner_(owner) {}

void PlayCountdown::start(const std::string& ruleLine, std::function<void()> onEnd, bool beeps) {
  // cancel also empties onEnd_, so it has to run before the new callback is stored.
  cancel();
  beeps_ = beeps;
  onEnd_ = std::move(onEnd);
  getReady_ = centredText(app_, view_, "Get Ready!", 60, kTeal, 244);
  getReady_->name = "get ready";
  ruleLine_ = centredText(app_, view_, ruleLine, 40, kWhite, 344);
  ruleLine_->name = "rule line";
  number_ = centredText(app_, view_, "", 300, kTeal, 600);
  number_->name = "countdown number";
  number_->visible = false;
  value_ = 5;
  timer_ = app_.timers().performWithDelay(
      owner_, kStepMs, [this](const eng::TimerEvent& ev) { step(ev.count); }, kSteps);
}

// Firing 1 finds value_ at 5 and shows "5", firing 5 shows "1" and leaves 0, and firing 6 only
// ends the countdown.
void PlayCountdown::step(int firing) {
  if (value_ > 0) {
    number_->setText(std::to_string(value_));
    number_->visible = true;
    --value_;
    if (beeps_) playBoardSound(app_, BoardSound::countdownBeepSound, SoundChannel::defaultGameChannel);
  }
  number_->toFront();
  if (firing < kSteps) return;
  timer_ = 0;
  removeTexts();
  // The callback is moved to a local and timer_ is already 0, so it may call start or cancel
  // without destroying the function that is executing.
  if (auto done = std::move(onEnd_)) done();
}

void PlayCountdown::hold() {
  // showTexts dereferences all three texts unchecked, and they are gone once the countdown has
  // ended.
  if (!timer_) return;
  app_.timers().pause(timer_);
  showTexts(false);
}

void PlayCountdown::release() {
  if (!timer_) return;
  showTexts(true);
  app_.timers().resume(timer_);
}

void PlayCountdown::cancel() {
  if (timer_) app_.timers().cancel(timer_);
  timer_ = 0;
  onEnd_ = nullptr;
}

void PlayCountdown::showTexts(bool shown) {
  getReady_->visible = ruleLine_->visible = shown;
  number_->visible = shown && value_ < 5;  // the number shows from its first step on
}

void PlayCountdown::removeTexts() {
  for (auto* t : {&getReady_, &ruleLine_, &number_})
    if (*t) (*t)->removeSelf(), t->reset();
}

}  // namespace lintrel
