/*
 * Builds and drives the layer that covers the board from time-up on. timeUp creates the overlay,
 * the stage text and a hidden counter together, and the later calls only change those three until
 * remove drops them. Calls that come before timeUp or after remove find null pointers and do
 * nothing. Two members carry state between calls: stageFade_ is the transition now working on the
 * stage text, and counterShown_ says whether the counter should be seen when no pause menu hides
 * it.
 */
#include "game/board/play_stage_texts.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "game/board/board_texts.hpp"
#include "game/board/play_looks.hpp"
#include "game/libraries/theme.hpp"

namespace lintrel {

namespace {
using namespace playlook;
constexpr std::int64_t kTimesUpFadeMs = 2200;
constexpr std::int64_t kClosingFadeMs = 1000;
}  // namespace

PlayStageTexts::PlayStageTexts(eng::App& app, eng::Group& view, eng::Owner owner)
    : app_(app), view_(view), owner_(owner) {}

void PlayStageTexts::timeUp(bool withText) {
  auto& display = app_.display();
  overlay_ = display.newImageRect(&view_, app_.module<Theme>()["game_modal_no_border"], kWidth + 2, kHeight);
  // With the anchor at the top left, a start at -2 and a width of kWidth + 2 put the right edge
  // exactly at kWidth.
  overlay_->setAnchor(0, 0);
  overlay_->x = -2, overlay_->y = 0;
  overlay_->name = "time-up overlay";

  eng::TextOptions t;
  t.text = kTimesUpText, t.font = eng::FontFace::Display, t.fontSize = 80, t.color = kWhite;
  t.x = kCentreX, t.y = 250;
  stageText_ = display.newText(&view_, t);
  stageText_->name = "stage text";
  if (withText) {
    eng::Tween fade;
    fade.alpha = 0, fade.time = kTimesUpFadeMs, fade.easing = eng::Easing::InExpo;
    stageFade_ = app_.transitions().to(owner_, stageText_, fade);
  } else {
    stageText_->setText(kBonusStageText);
    stageText_->alpha = 0;
  }

  // The options are reused, so the counter keeps the stage text's font, colour and x; only the
  // text, size and y differ.
  t.text = "", t.fontSize = 300, t.y = 542;
  counter_ = display.newText(&view_, t);
  counter_->name = "drop counter";
  counter_->visible = false;
}

void PlayStageTexts::bonusStageAnnounced(int drops) {
  if (!stageText_) return;
  // The "Time's Up" fade may still be running, and would go on pulling alpha down from the 1 set
  // below.
  app_.transitions().cancel(stageFade_);
  stageText_->setText(kBonusStageText);
  stageText_->alpha = 1;
  setCounter(std::to_string(drops));
  counter_->visible = counterShown_ = true;
}

void PlayStageTexts::setCounter(const std::string& text) {
  if (counter_) counter_->setText(text);
}

void PlayStageTexts::counterToFront() {
  if (counter_) counter_->toFront();
}

void PlayStageTexts::hideCounter() {
  if (counter_) counter_->visible = counterShown_ = false;
}

// Visits overlay, stage text, counter in that order. toFront depends on it: each object in turn
// goes to the front, so the counter ends topmost and the overlay stays behind both texts.
template <class Each>
void PlayStageTexts::forEachShown(Each each) const {
  for (eng::DisplayObject* o : {static_cast<eng::DisplayObject*>(overlay_.get()), static_cast<eng::DisplayObject*>(stageText_.get()),
                                static_cast<eng::DisplayObject*>(counter_.get())})
    if (o) each(*o);
}

void PlayStageTexts::toFront() {
  forEachShown([](eng::DisplayObject& o) { o.toFront(); });
}

void PlayStageTexts::fadeOut() {
  eng::Tween fade;
  fade.alpha = 0, fade.time = kClosingFadeMs, fade.easing = eng::Easing::InExpo;
  if (overlay_) app_.transitions().to(owner_, overlay_, fade);
  if (stageText_) {
    // One fade replaces the other, so two transitions never work on the text's alpha at once. The
    // counter is not faded here; hideCounter takes it away.
    app_.transitions().cancel(stageFade_);
    stageFade_ = app_.transitions().to(owner_, stageText_, fade);
  }
}

void PlayStageTexts::setTextsShown(bool shown) {
  if (stageText_) stageText_->visible = shown;
  // A counter hidden before the pause stays hidden after it: shown is true but counterShown_ is
  // false.
  if (counter_) counter_->visible = shown && counterShown_;
}

void PlayStageTexts::remove() {
  forEachShown([this](eng::DisplayObject& o) {
    // Transitions on the object are cancelled before it is removed, so none goes on changing an
    // object that has left the screen.
    app_.transitions().cancelTarget(&o);
    o.removeSelf();
  });
  overlay_.reset(), stageText_.reset(), counter_.reset();
  counterShown_ = false;
  stageFade_ = 0;
}

}  // namespace lintrel
