/*
 * Runs one career game through the calls the board scene makes: built() stores the scene and sets
 * up chances and controls, clockStarted() and timeUp() stamp the game record, and gameOver() books
 * it and opens the end panel, whose exit leads to exitGame(). The record is the thread through all
 * of these: each stage adds to it, and it is finally handed to the next scene. The other handlers
 * use the stored scene, so built() has to come first.
 */
#include "game/board/career/career_game.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "game/board/career/career_mode.hpp"
#include "game/board/play_exit.hpp"
#include "game/board/play_looks.hpp"
#include "game/board/play_scene.hpp"
#include "game/libraries/json_values.hpp"
#include "game/board/play_helper.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/experience_gain.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virarivigame/record.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviprofile/level_tables.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/shell_sounds.hpp"

namespace lintrel {

namespace vg = virarivigame;
namespace vp = virariviprofile;

namespace {
using namespace playlook;
constexpr float kSwitchX = 475, kSwitchY = kHeight - 359, kSwitchSize = 64;
constexpr float kSwitchOffAlpha = 0.3f;
constexpr float kLevelBarWidth = 250, kLevelBarHeight = 25, kLevelBarRight = kWidth - 20, kLevelBarY = 45;
constexpr float kIconSize = 50, kIconDim = 0.3f;
constexpr const char* kDateTimeFormat = "%m/%d/%Y %H:%M";
constexpr std::int64_t kShuffleMs = 10000;
}  // namespace

// A preliminary score stored at time-up is kept, so the Bonus Stage's part is the difference: 5000
// then and 6200 at the end gives 1200. Without one, the whole final score counts as preliminary
// and the part is 0.
void writeGameFigures(nlohmann::json& record, std::int64_t finalScore, const BoardGame::PlayCounts& counts,
                      int powerupsFired) {
  // A multiplier that never occurred has no entry in the map and counts as 0; find() is used
  // because counts is const.
  auto clears = [&](int multiplier) {
    auto it = counts.clearsByMultiplier.find(multiplier);
    return it == counts.clearsByMultiplier.end() ? 0 : it->second;
  };
  if (!record.contains(vg::preliminaryScore)) record[vg::preliminaryScore] = finalScore;
  record[vg::bonusDropScore] = finalScore - wholeOr(record, vg::preliminaryScore, 0);
  record[vg::totalMoves] = counts.moves;
  record[vg::doubleScores] = clears(2);
  record[vg::tripleScores] = clears(3);
  record[vg::quadScores] = clears(4);
  record[vg::pentaScores] = clears(5);
  record[vg::bonusTimeGained] = counts.bonusTicksGained;
  record[vg::bombs] = powerupsFired;
}

CareerGame::CareerGame(ProfileRecord profile, int levelPercent, CareerBonuses bonuses)
    : profile_(std::move(profile)), levelPercent_(levelPercent), record_(vg::newSoloRecord()), bonuses_(bonuses) {
  name_ = profile_.name;
  // The profile's level is wider than int, so it is capped before the cast. It stays fixed for
  // this game, even when the booking raises the profile's level.
  levelAtStart_ = static_cast<int>(std::min<long long>(profile_.level, INT_MAX));
}

CareerGame::~CareerGame() = default;

void CareerGame::built(PlayScene& scene) {
  scene_ = &scene;
  eng::App& app = scene.app();
  const GlobalsRecord globals = app.module<Virarivi>().globals();
  smartAssist_ = smartAssistOn(globals);
  zyncapChance_ = std::clamp(vp::levelZyncapBoost(levelAtStart_), 0, 100);
  // Chances are whole per cents, so the table's value is held to 0 to 100; the constant-power
  // bonus bypasses the table and makes it certain.
  powerupChance_ = bonuses_.constantPower ? 100 : std::clamp(vp::levelPowerupBoost(levelAtStart_), 0, 100);
  // Read here, before firstCareerGameEnded() sets playedIntro, so the flag holds for the whole
  // first game.
  forcedZyncap_ = !globals.playedIntro;
  if (name_.empty()) app.log().error("a career game started with no current profile; it cannot be booked");

  auto& theme = app.module<Theme>();
  eng::ButtonOptions o;
  o.id = "smart assist";
  o.defaultFile = theme["helper_switch"];
  o.overFile = theme["helper_switch_over"];
  o.width = o.height = kSwitchSize;
  o.onRelease = [this](eng::ButtonEvent&) {
    toggleSmartAssist();
    return true;
  };
  switch_ = eng::Button::create(app, &scene.view(), o);
  switch_->x = kSwitchX, switch_->y = kSwitchY;
  switch_->alpha = smartAssist_ ? 1 : kSwitchOffAlpha;

  addLevelBar();
  addBonusIcons();
}

// The fill is the share of the experience needed for the next level, rounded to whole units: half
// of the need gives 125 of 250. At the top level there is no next level to measure against, so the
// bar stays full and still.
void CareerGame::addLevelBar() {
  eng::App& app = scene_->app();
  auto& display = app.display();
  const float left = kLevelBarRight - kLevelBarWidth;
  auto track = display.newRect(&scene_->view(), left + kLevelBarWidth / 2, kLevelBarY, kLevelBarWidth, kLevelBarHeight);
  track->setFillColor({40, 40, 40, 255});
  track->name = "level bar";
  float fill = kLevelBarWidth;
  if (levelAtStart_ < S_MaxLevel)
    fill = std::floor(kLevelBarWidth * static_cast<float>(profile_.experienceForLevel) /
                          static_cast<float>((levelAtStart_ + 1) * S_expLevelMultiplier) +
                      0.5f);
  fill = std::clamp(fill, 0.f, kLevelBarWidth);
  // With no experience only the track is drawn.
  if (fill <= 0) return;
  auto bar = display.newRect(&scene_->view(), left, kLevelBarY, fill, kLevelBarHeight);
  bar->setFillColor(kBarYellow);
  // Anchored at its left edge, so that the tween of xScale grows the bar to the right instead of
  // from its middle.
  bar->setAnchor(0, 0.5f);
  bar->x = left;
  bar->name = "level fill";
  if (levelAtStart_ >= S_MaxLevel) return;
  bar->xScale = 0.01f;
  eng::Tween t;
  t.xScale = 1, t.delay = 300, t.time = 2000, t.easing = eng::Easing::OutExpo;
  app.transitions().to(scene_->owner(), bar, t);
}

// The next-game bonuses, unlit until a bonus lights its own.
void CareerGame::addBonusIcons() {
  auto& theme = scene_->app().module<Theme>();
  // Four icons of 50 with a step of 56 take 224, so the row starts that far from the right edge.
  float x = kWidth - 4 * (kIconSize + 6);
  const std::pair<const char*, bool> icons[] = {{"use_2xexp_small", bonuses_.doubleExperience},
                                                {"use_speedup_small", bonuses_.speedRun},
                                                {"use_powerup_small", bonuses_.constantPower},
                                                {"use_morph_small", bonuses_.shuffle}};
  for (const auto& [key, lit] : icons) {
    auto icon = scene_->app().display().newImageRect(&scene_->view(), theme[key], kIconSize, kIconSize);
    icon->x = x + kIconSize / 2, icon->y = kHeight - kIconSize / 2 - 6;
    icon->alpha = lit ? 1 : kIconDim;
    icon->name = key;
    x += kIconSize + 6;
  }
}

void CareerGame::toggleSmartAssist() {
  if (!scene_) return;
  eng::App& app = scene_->app();
  playChangeSceneSound(app);
  smartAssist_ = !smartAssist_;
  auto& lib = app.module<Virarivi>();
  // The globals are read afresh and only helperEnabled is changed, so other fields saved since the
  // start are kept.
  GlobalsRecord g = lib.globals();
  g.helperEnabled = smartAssist_;
  lib.saveGlobals(g);
  switch_->alpha = smartAssist_ ? 1 : kSwitchOffAlpha;
  // Applies from the next clear on; points already scored stay. At a level factor of 100, a piece
  // goes from 200 to 180 when the assist comes on.
  scene_->game().setPointsPerPiece(careerPointsPerPiece(levelPercent_, smartAssist_));
  // Switched off while a piece is held, the marks would otherwise stay until it is let go.
  if (!smartAssist_) app.module<PlayHelper>().removeSwapTargets();
}

void CareerGame::pieceLifted(PlayScene& scene, const GridPiece& piece) {
  if (!smartAssist_) return;
  const Grid& grid = scene.game().grid();
  scene.app().module<PlayHelper>().showSwapTargets(piece, grid, &scene.view(), grid.xSize(), grid.ySize());
}

// Not tied to smartAssist_, so marks go even if the assist was switched off after the lift.
void CareerGame::pieceLetGo(PlayScene& scene) { scene.app().module<PlayHelper>().removeSwapTargets(); }

// Shuffling and the start stamps wait for the clock, so time spent before it, as in an intro, is
// not counted as play. The shuffle repeats every ten seconds until timeUp() cancels it.
void CareerGame::clockStarted(PlayScene& scene) {
  if (bonuses_.shuffle)
    shuffleTimer_ = scene.app().timers().performWithDelay(
        scene.game().owner(), kShuffleMs, [this] { shuffle(); }, eng::Timers::kForever);
  const eng::Device& device = scene.app().device();
  record_[vg::startTimestamp] = device.now();
  record_[vg::startTimeDate] = device.formatNow(kDateTimeFormat);
}

void CareerGame::timeUp(PlayScene& scene) {
  scene.app().module<PlayHelper>().removeSwapTargets();
  if (shuffleTimer_) scene.app().timers().cancel(shuffleTimer_), shuffleTimer_ = 0;  // no shuffle in the Bonus Stage
  // A speed-up still running ends here, so that the Bonus Stage keeps its own pace.
  circles_.timeUp(scene.game());
  // Has to be stored before the Bonus Stage adds points, since writeGameFigures() splits the final
  // score by it.
  record_[vg::preliminaryScore] = scene.game().score();
  record_[vg::endTimestamp] = scene.app().device().now();
  firstCareerGameEnded();
}

// The end of the first career game on this device: the summary asks for push permission next, or
// on Android the push service hears of it.
void CareerGame::firstCareerGameEnded() {
  eng::App& app = scene_->app();
  auto& lib = app.module<Virarivi>();
  GlobalsRecord g = lib.globals();
  // The flag is saved in the globals, so later games stop here.
  if (g.playedIntro) return;
  g.playedIntro = true;
  if (lib.deviceIsAndroid())
    app.module<PushFacade>().pushService().setTag(tags::playedCareerIntro, "true");
  else
    lib.sceneHandoffs.registerForNotifications = true;
  lib.saveGlobals(g);
}

// The top ten gets the score as played, before book() adds the profile's bonuses to the board.
// Booking comes before the panel, which reads the booked record and profile.
bool CareerGame::gameOver(PlayScene& scene, std::int64_t finalScore) {
  if (booked_) return true;  // one game, one booking and one end panel
  scene.app().module<PlayHelper>().removeSwapTargets();
  scene.enterTopTen(finalScore);
  book(finalScore);
  showEndPanel();
  scene.app().module<Virarivi>().soloPlay.qdwSoloPlayInProgress = false;
  return true;
}

// Once per game: the record takes the game's figures and goes to the profile, the globals and the
// history; the board then shows the booked total, with the profile's point bonuses.
void CareerGame::book(std::int64_t finalScore) {
  if (booked_) return;
  // Set before the work, so that a call arriving during the booking returns at once.
  booked_ = true;
  BoardGame& game = scene_->game();
  writeGameFigures(record_, finalScore, game.counts(), powerupsFired_);

  auto& lib = scene_->app().module<Virarivi>();
  // Without a profile name nothing goes to a profile, but the caps are still credited and the
  // panel still appears.
  if (!name_.empty()) lib.completeProfileGame(name_, record_);
  // Caps collected are the player's in every ending that books the game; none is a credit too,
  // which refreshes the balance tag.
  lib.addZynCaps(zyncapsCollected_);
  // addToScore() takes an amount, not a total: with 6200 on the board and 6500 booked, it adds
  // 300.
  game.addToScore(vg::finalScore(record_) - game.score());
}

void CareerGame::showEndPanel() {
  eng::App& app = scene_->app();
  CareerEndRows rows;
  rows.finalScore = vg::finalScore(record_);
  rows.zynCaps = zyncapsCollected_;
  // Judged by the level at the start, so a game that reaches the top level still shows its
  // experience.
  if (levelAtStart_ < S_MaxLevel) {
    rows.experience = vg::experience(record_);
    // profile_ is the copy from before the booking, so the profile is fetched again for the new
    // progress; the copy serves only when none is found.
    ProfileRef after = name_.empty() ? nullptr : app.module<Virarivi>().getProfile(name_);
    const ProfileRecord& p = after ? *after : profile_;
    rows.progressBefore = levelProgressPercent(p.previousLevelExperience.value_or(0), p.level);
    rows.progressAfter = levelProgressPercent(p.experienceForLevel, p.level);
  }
  scene_->hud().pieceLayer().visible = false;
  // The Bonus Stage's shade, title and counter go with the board; fading, they would show through the panel.
  scene_->stageTexts().remove();
  panel_ = std::make_unique<CareerEndPanel>(app, scene_->view(), scene_->owner());
  panel_->show(rows, [this] { exitGame(); });
}

// To the summary, or the intermission by the rule the challenge boards share; a screen not part of
// this build gives way to the career home, else the menu.
void CareerGame::exitGame() {
  eng::App& app = scene_->app();
  auto& lib = app.module<Virarivi>();
  // Stored before the route is taken, and also passed as a scene parameter below, so the record
  // reaches the next scene either way.
  lib.sceneHandoffs.gameDetails = record_;
  ExitRoute route = takeExitRoute(lib.sceneHandoffs, scene_->mode().exitScene);
  if (route.intermission) lib.sceneHandoffs.interstitialThisSession = true;
  std::string target = route.scene;
  auto& scenes = app.scenes();
  // The check covers the intermission as well as the summary, since target is whatever the route
  // chose.
  if (!scenes.isRegistered(target)) {
    std::string fallback = scenes.isRegistered(scenes::careerHome) ? scenes::careerHome : scenes::menu;
    app.log().info("the career board's way out \"" + target + "\" is not part of this build; going to \"" + fallback +
                   "\"");
    target = fallback;
  }
  scene_->leaveFor(target, {{"gameDetails", record_}});
}

}  // namespace lintrel
