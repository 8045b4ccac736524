#pragma once
// `libraries/events/controller`: the board events of a match on the career board.
//
// Every career board carries one EventController, a scene extra made with each game and dropped
// with it. A match game reaches it through the board scene:
//
//   auto* events = events::EventController::of(board);  // null on a board without events
//   events->startSchedule(events::scheduleForMatchSeed(seed, ticks, testMode));  // at the start
//   events->receive(kind);  // an event the opponent sent ("sendevent")
//   events->stop();         // the match game is over: nothing of the events acts again
//
// The events also stop by themselves at time-up, so nothing plays in the Bonus Stage, and with the
// scene: every timer, transition, frame listener and physics body of the events belongs to the
// controller's own owner, which is cancelled then. A started schedule plays each event when the
// board's clock reaches its tick, the way a received event plays. Both devices make the match's
// schedule from its seed alike (the owner's start message carries it too).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/display/display_object.hpp"
#include "game/board/scene_extra.hpp"
#include "game/libraries/match_service/event_schedule.hpp"

namespace eng {
class App;
class Image;
}  // namespace eng

namespace lintrel::events {

class FallingEvents;

class EventController : public SceneExtra {
 public:
  EventController();
  ~EventController() override;

  // The controller of a board scene; null when the board has none.
  static EventController* of(PlayScene& scene);

  void startSchedule(EventSchedule schedule);
  // The events of a match draw their paths from a generator of their own, seeded with the match
  // seed, so both boards draw alike.
  void drawFrom(double seed) { matchRandom_.emplace(seed); }
  void stopSchedule();
  // An event the opponent sent: the Unlock Switch goes off and the warning flashes twice; 2 s later,
  // once no drop of the switch is under way, the event plays, and 1.5 s after that the switch is on
  // again unless the clock has run out. Ignored once the board no longer plays.
  void receive(const std::string& kind);
  // Plays a kind on the board at once: nothing for an unknown kind, on another screen, or once the
  // board no longer plays.
  void trigger(const std::string& kind);
  // Nothing more of the events plays or acts in this game; what is on the board of them goes.
  void stop();

  // The board is in play (started, before time-up, on screen) and the events have not stopped.
  bool playing() const;
  bool stopped() const { return stopped_; }
  bool scheduleRunning() const { return scheduleRunning_; }
  const EventSchedule& schedule() const { return schedule_; }
  eng::Owner owner() const { return owner_; }
  // The rocks of the board, made on first use (tests look at their world).
  FallingEvents& falling();
  // The front layer of the board group that holds every picture of the events.
  eng::Group* layer() const { return layer_.get(); }
  eng::Image* warning() const { return warning_.get(); }

  void built(PlayScene& scene) override;
  void timeUp(PlayScene& scene) override;
  void pauseChanged(PlayScene& scene, bool paused) override;

 private:
  void everyFrame();
  void flashWarning();
  void playOnceNoDrop(const std::string& kind);
  void arrived();

  PlayScene* scene_ = nullptr;
  eng::App* app_ = nullptr;
  eng::Owner owner_ = 0;
  eng::GroupPtr layer_;
  std::shared_ptr<eng::Image> warning_;
  std::unique_ptr<FallingEvents> falling_;
  EventSchedule schedule_;
  std::optional<eng::Random> matchRandom_;
  bool scheduleRunning_ = false;
  int lastTick_ = 0;
  int onTheirWay_ = 0;  // received events that hold the Unlock Switch
  bool stopped_ = false;
};

}  // namespace lintrel::events
