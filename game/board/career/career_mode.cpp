#include "game/board/career/career_mode.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "game/board/career/career_game.hpp"
#include "game/board/career/match_game.hpp"
#include "game/board/powerup_circles.hpp"
#include "game/board/events/controller/controller.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/perks/perks.hpp"
#include "game/libraries/revisions/revisions.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviprofile/level_tables.hpp"
#include "game/libraries/virariviprofile/shown_profile.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/board/career/next_game_bonus.hpp"

namespace lintrel {

namespace vp = virariviprofile;

namespace {
constexpr int kCareerRestMs = 3000;
constexpr int kSpeedRunRestMs = 100;
constexpr int kPerkBonusTicks = 25;
constexpr double kTickSeconds = 0.2;

int floorOf(double v) { return static_cast<int>(std::floor(v)); }

double revisionOr(const ProfileRecord& profile, const char* name) {
  if (auto v = profile.revisionValue(name)) return *v;
  const revisions::Detail* d = revisions::find(name);
  return d ? d->defaultValue : 0;
}

std::string dropBonusText(std::int64_t points) { return "Drop Bonus " + std::to_string(points) + "!"; }
}  // namespace

namespace {
// Whole numbers only: a floating factor such as 1.13 gives 225.999... for 200 x 1.13.
int scaled(int base, int percent) { return base * percent / 100; }
}  // namespace

int careerPointsPerPiece(int percent, bool assist) {
  const int points = scaled(200, percent);
  return assist ? points * 9 / 10 : points;
}

CareerPoints careerPoints(int percent, bool assist) {
  return {careerPointsPerPiece(percent, assist), scaled(50, percent), scaled(50, percent), scaled(100, percent)};
}

bool smartAssistOn(const GlobalsRecord& globals) { return globals.helperEnabled != false; }

CareerBonuses careerBonuses(const std::vector<const NextGameBonus*>& taken, const GlobalsRecord& globals) {
  auto took = [&](std::optional<bool> GlobalsRecord::*flag) {
    return std::any_of(taken.begin(), taken.end(), [flag](const NextGameBonus* b) { return b->flag == flag; });
  };
  return {.constantPower = took(&GlobalsRecord::powerupThisGame),
          .speedRun = took(&GlobalsRecord::speedrunThisGame),
          .shuffle = took(&GlobalsRecord::shuffleThisGame),
          .doubleExperience = globals.activeExpBonusGamesRemaining.value_or(0) > 0};
}

PlayMode careerPlayMode(const ProfileRecord& profile, const GlobalsRecord& globals, int playTicks) {
  // The bonuses waiting in the globals, by the rule that spends them.
  std::vector<const NextGameBonus*> waiting;
  for (const NextGameBonus& b : nextGameBonuses())
    if (isWaiting(globals, b)) waiting.push_back(&b);
  return careerPlayMode(profile, globals, playTicks, careerBonuses(waiting, globals));
}

PlayMode careerPlayMode(const ProfileRecord& profile, const GlobalsRecord& globals, int playTicks,
                        const CareerBonuses& bonuses) {
  const int level = static_cast<int>(std::min<long long>(profile.level, INT_MAX));
  const int percent = vp::levelPointPercent(level);
  const CareerPoints points = careerPoints(percent, smartAssistOn(globals));

  PlayMode m;
  m.sceneKey = scenes::careerBoard;
  m.title = "Career Level " + std::to_string(vp::shownLevel(profile.level));
  m.ruleLine = "Circles can't move into locked spaces.";
  m.scoreKey = "scoresvirarivi";
  m.shareKey = "career";
  m.analyticsEvent = "Solo Turn";
  m.exitScene = {.scene = scenes::careerSummary,
                 .intermission = scenes::careerIntermission,
                 .restart = scenes::careerHome,
                 .restartLabel = "New Game",
                 .mainMenu = scenes::menu};

  m.clears.pointsPerPiece = points.perPiece;
  m.drops.pointsPerPiece = points.perDropPiece;
  m.drops.pointsPerEmptyCell = points.perEmptyCell;
  m.drops.refillKinds = {"1", "2", "3"};
  m.drops.bombKind.reset();
  m.drops.maxBombsPerRefill = 0;
  m.drops.restingAlpha = 0.15f;
  m.drops.switchFadesBack = false;
  m.pictures.backdrop = {.image = "assets/themes/material/play_background.png", .overhang = 0};
  // A Bonus Stage cut short by a drop that clears nothing simply hides its counter.
  m.clock.bonusStage.markCutShort = false;
  m.drops.payoutText = dropBonusText;
  // The revisions act on the pace in force: the play values, or the speed run's.
  if (bonuses.speedRun) m.drops.timings = TurboTimings;
  const int rest = bonuses.speedRun ? kSpeedRunRestMs : kCareerRestMs;
  const int fasterGlide = floorOf((revisionOr(profile, revisions::dropspeed) - 100) * 4);
  m.drops.timings.moveTime = std::max(0, m.drops.timings.moveTime - fasterGlide);
  m.drops.rest = std::max(0, rest - static_cast<int>(std::lround(revisionOr(profile, revisions::switchreduce) * 1000)));

  // A special circle shows its kind with its power-up or Zyn cap.
  m.pictures.imageFor = powerupPieceImage;
  m.clock.ticks = playTicks;
  m.clock.barStep = 1.55;
  m.clock.startingBonusTicks = static_cast<int>(std::lround(revisionOr(profile, revisions::extratime) / kTickSeconds)) +
                               (profile.perkOn(perks::bonusTime) ? kPerkBonusTicks : 0);
  m.clock.bonusStage.drops = profile.perkOn(perks::extraBonusDrop) ? 6 : 5;
  m.clock.bonusStage.pointsPerPiece = points.perBonusStagePiece;

  m.sceneExtras.makers = {
      [profile, percent, bonuses] { return std::make_unique<CareerGame>(profile, percent, bonuses); }};
  // The events a match sends onto the board.
  m.sceneExtras.makers.push_back([] { return std::make_unique<events::EventController>(); });
  return m;
}

PlayMode careerPlayMode(eng::App& app) {
  auto& lib = app.module<Virarivi>();
  ProfileRef profile = lib.getCurrentProfile();
  const BuildSettings& s = lib.settings();
  const GlobalsRecord doc = lib.globals();
  // The bonuses bought for the next game are spent on this one, even when it is abandoned.
  const CareerBonuses bonuses = careerBonuses(takeNextGameBonuses(lib), doc);
  PlayMode m = careerPlayMode(profile ? *profile : ProfileRecord{}, doc,
                              s.testMode ? s.testModePlayTime : s.normalModePlayTime, bonuses);
  // One seed deals one board: a fresh one for every solo game, drawn right before the deal.
  m.deal.seed = [&lib] { return lib.generateGameSeed(); };
  // A board made while a match is in progress plays a game of that match: its match game deals it
  // from the match's start, so both boards of the match deal the same board, turn after turn.
  auto& service = app.module<Multiplayer2>();
  if (service.inProgress()) {
    m.deal.seed = nullptr;
    m.analyticsEvent = "Multiplayer Turn";
    m.sceneExtras.makers.insert(m.sceneExtras.makers.begin(),
                                [&service] { return std::make_unique<MatchGame>(service); });
  }
  return m;
}

}  // namespace lintrel
