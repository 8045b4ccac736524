/*
 * Ties the App's fixed steps and its drawing to the steady clock. Each pass handles window events,
 * takes the steps that are due, then draws if the stage's signature differs from the last one
 * drawn. Step times are counted from base_, while drawing is spaced by lastDraw_, so neither rate
 * sets the other. The wait that pass() returns is what run() sleeps on.
 */
#include "engine/core/run_loop.hpp"

#include <algorithm>

#include "engine/backend/backend.hpp"
#include "engine/core/app.hpp"
#include "engine/display/stage.hpp"
#include "engine/display/stage_signature.hpp"

namespace eng {

namespace {
// StepLength spells out 1/30 s separately, so a changed frame rate has to stop the build here.
static_assert(FrameClock::kFramesPerSecond == 30, "the loop's step length follows the frame clock");
}

RunLoop::RunLoop(App& app) : app_(app) {
  int hz = app_.backend() ? app_.backend()->refreshRate() : 60;
  minFrame_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(hz, 1)));
  base_ = Clock::now();
  // Set one frame back so that the first draw is not held up by the rate limit.
  lastDraw_ = base_ - minFrame_;
}

bool RunLoop::drawIfChanged(Clock::time_point now) {
  Backend* backend = app_.backend();
  if (!backend || !backend->showing()) return false;
  std::uint64_t signature = stageSignature(app_.stage().root(), app_.stage().clearColor);
  bool redraw = backend->takeRedrawRequest();
  if (drawnOnce_ && signature == drawnSignature_ && !redraw) {
    pending_ = false;
    return false;
  }
  if (now - lastDraw_ < minFrame_) {
    pending_ = true;
    if (redraw) backend->requestRedraw();  // keep it for when the frame is due
    return false;
  }
  app_.draw();
  drawnSignature_ = signature, drawnOnce_ = true, pending_ = false, lastDraw_ = now;
  ++stats_.draws;
  if (onPresented) onPresented();
  return true;
}

std::chrono::milliseconds RunLoop::pass() {
  if (Backend* backend = app_.backend()) backend->pumpEvents(app_);
  Clock::time_point now = Clock::now();
  int ran = 0;
  while (now >= base_ + StepLength(stepsSinceBase_ + 1) && ran < kMaxCatchUpSteps && !app_.quitRequested) {
    app_.step();
    ++stepsSinceBase_, ++ran, ++stats_.steps;
  }
  if (now >= base_ + StepLength(stepsSinceBase_ + 1)) {
    // Too far behind: the steps not taken are let go and the clock goes on from now.
    auto behind = std::chrono::duration_cast<StepLength>(now - (base_ + StepLength(stepsSinceBase_)));
    stats_.droppedSteps += static_cast<std::uint64_t>(behind.count());
    base_ = now, stepsSinceBase_ = 0;
  }
  drawIfChanged(Clock::now());
  auto next = std::chrono::time_point_cast<Clock::duration>(base_ + StepLength(stepsSinceBase_ + 1));
  if (pending_) next = std::min<Clock::time_point>(next, lastDraw_ + minFrame_);
  // Rounded up, since waking a fraction of a millisecond early would only cause a pass with
  // nothing due.
  auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
  return std::max(wait, std::chrono::milliseconds(0));
}

void RunLoop::run(const std::function<bool()>& keepGoing) {
  while (!app_.quitRequested && (!keepGoing || keepGoing())) {
    auto wait = pass();
    if (app_.quitRequested) break;
    if (wait.count() > 0 && app_.backend()) app_.backend()->waitEvents(static_cast<int>(wait.count()));
  }
}

}  // namespace eng
