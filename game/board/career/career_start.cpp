// How a career game starts: the Controls Intro on the first game of an installation, the Smart
// Assist reminder every third game, else the countdown at once.
#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "game/board/career/career_game.hpp"
#include "game/board/play_looks.hpp"
#include "game/board/play_scene.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/shell_sounds.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {
using namespace playlook;
constexpr std::int64_t kFirstCalloutMs = 500, kSecondCalloutMs = 11000, kReminderBeginMs = 6000;
constexpr int kReminderEvery = 3;
}  // namespace

// Points the helper's callout records for this board at live objects. Record 1 keeps whatever
// target it had when the HUD has no Unlock Switch. Record 3 takes reminderTarget_, so the twin
// must be made before this runs.
void CareerGame::setHelperTargets() {
  auto& helper = scene_->app().module<Helper>();
  const std::string key = scenes::careerBoard;
  if (Tooltip* r = helper.record(key, 1); r && scene_->hud().unlockSwitch())
    r->setTarget(scene_->hud().unlockSwitch()->shared_from_this());
  if (Tooltip* r = helper.record(key, 2)) r->setTarget(switch_);
  if (Tooltip* r = helper.record(key, 3)) r->setTarget(reminderTarget_);
}

// True means the start is held and begin() runs the stored callback later, from a button, a
// callout's end or a timer. False means nothing was scheduled here. The intro is tested first and
// returns, so the reminder never runs on top of it.
bool CareerGame::holdsStart(PlayScene& scene, const std::function<void()>& begin) {
  eng::App& app = scene.app();
  begin_ = begin;
  // The switch's twin, where the reminder points: never seen, never touched.
  auto twin = app.display().newRect(&scene.view(), switch_->x, switch_->y, switch_->width(), switch_->height());
  twin->visible = false;
  twin->name = "smart assist reminder";
  reminderTarget_ = twin;
  setHelperTargets();

  auto& lib = app.module<Virarivi>();
  GlobalsRecord g = lib.globals();
  // A game with a match record skips the intro without setting the flag, so a later game without
  // one still shows it.
  const bool matchSetUp = app.module<Multiplayer2>().hasMatchRecord();
  if (!matchSetUp && !g.seenControlsTooltips) {
    // Saved before the intro runs, so a player who leaves halfway through has still seen it.
    g.seenControlsTooltips = true;
    lib.saveGlobals(g);
    runControlsIntro();
    return true;
  }
  const bool reminderOff = g.helperTooltipDisabled == true;
  // The remainder is 0 at 0, 3 and 6 games played, so a profile with no games qualifies; at 7 it
  // is 1 and the game isn't held.
  if (!reminderOff && smartAssist_ && profile_.gamesPlayed % kReminderEvery == 0) {
    runReminder();
    return true;
  }
  return false;
}

void CareerGame::runControlsIntro() {
  eng::App& app = scene_->app();
  auto& display = app.display();
  intro_ = display.newGroup(&scene_->view());
  intro_->name = "controls intro";
  eng::TextOptions t;
  t.text = "Controls Intro", t.font = eng::FontFace::Display, t.fontSize = 70, t.color = kTeal;
  t.x = kCentreX, t.y = 250;
  display.newText(intro_.get(), t);
  t.text = "It only takes 20 seconds.", t.font = eng::FontFace::System, t.fontSize = 36, t.color = kWhite;
  t.y = 330;
  display.newText(intro_.get(), t);
  addThemeButton(app, *intro_, menuButton("Skip", 440, [this] { skipControlsIntro(); }));

  auto& helper = app.module<Helper>();
  const std::string key = scenes::careerBoard;
  // Both delays count from this moment, not from each other: the first callout opens at 0.5 s, the
  // second at 11 s. The ids are kept so that skipping can cancel them.
  introTimers_.push_back(app.timers().performWithDelay(scene_->owner(), kFirstCalloutMs, [this, &helper, key] {
    if (Tooltip* r = helper.record(key, 1)) helper.openCallout(*r, {.effect = "fade", .time = 800});
  }));
  introTimers_.push_back(app.timers().performWithDelay(scene_->owner(), kSecondCalloutMs, [this, &helper, key] {
    if (Tooltip* r = helper.record(key, 2))
      helper.openCallout(*r, {.effect = "fade", .time = 800, .qdwOnGomplete = [this] { begin(); }});
  }));
}

void CareerGame::skipControlsIntro() {
  eng::App& app = scene_->app();
  playChangeSceneSound(app);
  // A timer left running would open its callout over the game that begin() starts below.
  for (eng::TimerId id : introTimers_) app.timers().cancel(id);
  introTimers_.clear();
  app.module<Helper>().dismissCallout("fade", 400);
  app.module<Analytics>().logEvent("Skipped Controls Intro");
  begin();
}

void CareerGame::runReminder() {
  eng::App& app = scene_->app();
  auto& helper = app.module<Helper>();
  const std::string key = scenes::careerBoard;
  app.timers().performWithDelay(scene_->owner(), kFirstCalloutMs, [&helper, key] {
    if (Tooltip* r = helper.record(key, 3)) helper.openCallout(*r, {.isModal = true});
  });
  // The start hangs on this timer and not on the callout, so it comes 5.5 s after the callout's
  // turn, whether or not a record was found.
  app.timers().performWithDelay(scene_->owner(), kReminderBeginMs, [this] { begin(); });
}

// The game begins once: the intro's texts go and the countdown starts.
void CareerGame::begin() {
  if (intro_) intro_->removeSelf(), intro_.reset();
  // The callback is moved out and begin_ cleared before the call, so a second begin() finds
  // nothing to run. The explicit clearing matters because a moved-from std::function needn't be
  // empty.
  if (auto b = std::move(begin_)) {
    begin_ = nullptr;
    b();
  }
}

}  // namespace lintrel
