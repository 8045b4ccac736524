/*
 * Carries events from a schedule or from the opponent to the board. Both ways go through receive,
 * which holds the Unlock Switch and flashes the warning; a timer then leads through playOnceNoDrop
 * to trigger, and a second timer to arrived, which gives the switch back. A direct call of trigger
 * skips the warning and the switch. built has to run first, as it sets the scene, the app, the
 * owner and the layer that the rest uses, and stop is final for the controller.
 */
#include "game/board/events/controller/controller.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/board/play_scene.hpp"
#include "game/board/events/blackhole/blackhole.hpp"
#include "game/board/events/falling/falling_events.hpp"
#include "game/board/effects/powerups.hpp"

namespace lintrel::events {

namespace {
constexpr const char* kWarningImage = "assets/themes/skyscrapers/events/event_warning.png";
// Beside the clock's own warning, left of it, over the board's lower edge.
constexpr float kWarningX = 319, kWarningY = 1280 - 359, kWarningSize = 64;
constexpr float kWarningDim = 0.15f;
constexpr std::int64_t kFlashMs = 500;
constexpr std::int64_t kArrivalMs = 2000, kDropLookMs = 500, kSwitchBackMs = 1500;
}  // namespace

EventController::EventController() = default;

// The timers and the frame listener capture this, so they must be cancelled before the members go;
// app_ is null if built never ran.
EventController::~EventController() {
  if (app_) app_->cancelOwner(owner_);
}

EventController* EventController::of(PlayScene& scene) {
  for (const auto& extra : scene.extras())
    if (auto* c = dynamic_cast<EventController*>(extra.get())) return c;
  return nullptr;
}

void EventController::built(PlayScene& scene) {
  scene_ = &scene;
  app_ = &scene.app();
  owner_ = app_->newOwner();
  // In front of the pieces; pieces re-imaged later go in front of it, so it comes forward every frame.
  layer_ = app_->display().newGroup(&scene.hud().pieceLayer());
  layer_->name = "board events";
  app_->addFrameListener(owner_, [this] { everyFrame(); });
}

// The physics world is made only when something asks for it. It shares owner_, and its destructor
// cancels that owner, so destroying it early would also end the controller's own timers and frame
// listener.
FallingEvents& EventController::falling() {
  if (!falling_) {
    falling_ = std::make_unique<FallingEvents>(*app_, owner_, scene_->game().hooks(), *layer_);
    if (stopped_) falling_->stop();  // made after the end: it takes no rock
  }
  return *falling_;
}

bool EventController::playing() const {
  if (stopped_ || !scene_) return false;
  BoardGame& game = scene_->game();
  return game.started() && !game.ended() && game.stageState() == StageState::notstarted && !scene_->leaving() &&
         app_->scenes().currentKey() == scene_->mode().sceneKey;
}

void EventController::startSchedule(EventSchedule schedule) {
  schedule_ = std::move(schedule);
  scheduleRunning_ = !stopped_;
  // Counting starts after the present tick: a schedule started at tick 10 never plays its entries
  // for 10 or earlier.
  lastTick_ = scene_ ? scene_->game().clock().tick : 0;
}

void EventController::stopSchedule() { scheduleRunning_ = false; }

void EventController::everyFrame() {
  if (layer_->numChildren() > 0) layer_->toFront();
  if (!scheduleRunning_ || !playing()) return;
  const int tick = scene_->game().clock().tick;
  // Every tick passed since the last frame, so no event is skipped on a slow frame.
  for (auto it = schedule_.upper_bound(lastTick_); it != schedule_.end() && it->first <= tick; ++it)
    receive(it->second);
  lastTick_ = tick;
}

void EventController::receive(const std::string& kind) {
  // Unknown kinds are turned away before the switch is held, because trigger would ignore them
  // without a word.
  if (!playing() || !isEventKind(kind)) {
    if (app_) app_->log().debug("### an event \"" + kind + "\" is dropped: the board does not play it");
    return;
  }
  ++onTheirWay_;
  scene_->game().holdUnlockSwitch();
  flashWarning();
  app_->timers().performWithDelay(owner_, kArrivalMs, [this, kind] { playOnceNoDrop(kind); });
}

void EventController::flashWarning() {
  if (!warning_) {
    // The warning is put in the scene's view and not in layer_, so clearing the layer in stop
    // leaves it in place.
    warning_ = app_->display().newImageRect(&scene_->view(), kWarningImage, kWarningSize, kWarningSize);
    warning_->x = kWarningX, warning_->y = kWarningY;
    warning_->alpha = kWarningDim;
    warning_->name = "event warning";
  }
  // A second event during a flash starts the flash afresh instead of mixing with the queued
  // tweens.
  app_->transitions().cancelTarget(warning_.get());
  // The tweens start at 0, 500, 1000 and 1500 ms, going bright, dim, bright, dim, so the flash
  // ends at 2000 ms, just as the event is due.
  for (int i = 0; i < 4; ++i) {
    eng::Tween t;
    t.alpha = i % 2 == 0 ? 1.f : kWarningDim;
    t.delay = kFlashMs * i, t.time = kFlashMs;
    app_->transitions().to(owner_, warning_, t);
  }
}

// A drop of the Unlock Switch plays to its end first; the board's end stops the waiting.
void EventController::playOnceNoDrop(const std::string& kind) {
  if (!playing()) return;
  if (scene_->game().dropInProgress()) {
    app_->timers().performWithDelay(owner_, kDropLookMs, [this, kind] { playOnceNoDrop(kind); });
    return;
  }
  trigger(kind);
  // Counted from the start of the event, not its end: a black hole is still growing when the
  // switch comes back.
  app_->timers().performWithDelay(owner_, kSwitchBackMs, [this] { arrived(); });
}

void EventController::arrived() {
  // The count drops first, whatever the board's state. With two events under way, the first to
  // arrive leaves the switch held and the second releases it.
  if (--onTheirWay_ > 0 || !playing()) return;
  scene_->game().releaseUnlockSwitch();
}

void EventController::trigger(const std::string& kind) {
  if (!playing()) return;
  BoardGame& game = scene_->game();
  // The match's own generator is used once drawFrom has seeded it, otherwise the app's.
  eng::Random& rng = matchRandom_ ? *matchRandom_ : app_->random();
  if (kind == kAsteroid)
    falling().asteroid(rng);
  else if (kind == kMeteors)
    falling().meteors(rng);
  else if (kind == kAnomaly)
    powerups::morph(game.hooks());
  else if (kind == kBlackhole)
    blackhole(*app_, owner_, game.hooks(), *layer_, rng);
  else
    return;
  app_->log().debug("### board event " + kind);
}

void EventController::stop() {
  if (stopped_) return;
  stopped_ = true;
  scheduleRunning_ = false;
  if (!app_) return;
  if (falling_) falling_->stop();
  // This also cancels the timers that would have called arrived, so the held switch and the count
  // are settled below. A flash may be cut off halfway, which is why the warning's alpha is set by
  // hand.
  app_->cancelOwner(owner_);
  layer_->clear();
  if (warning_) warning_->alpha = kWarningDim;
  // A switch held for an event that now never comes is let go, as the clock allows.
  if (onTheirWay_ > 0 && !scene_->game().ended()) scene_->game().releaseUnlockSwitch();
  onTheirWay_ = 0;
}

void EventController::timeUp(PlayScene&) { stop(); }

void EventController::pauseChanged(PlayScene&, bool paused) {
  if (falling_) falling_->setPaused(paused);
}

}  // namespace lintrel::events
