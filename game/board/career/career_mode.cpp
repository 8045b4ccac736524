#include "game/board/career/career_mode.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "game/board/career/career_game.hpp"
#include "game/board/career/match_game.hpp"
#include "game/board/powerup_circles.hpp"
#include "game/libraries/events/controller/controller.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/multiplayer2/multiplayer2.hpp"
#include "game/libraries/perks/perks.hpp"
#include "game/libraries/revisions/revisions.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviprofile/level_tables.hpp"
#include "game/libraries/virariviprofile/profile_values.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/virarivi/next_game_bonus.hpp"

namespace lintrel {

namespace vp = virariviprofile;

namespace {
constexpr int kCareerRestMs = 3000;
constexpr int kSpeedRunRestMs = 100;
constexpr int kPerkBonusTicks = 25;
constexpr double kTickSeconds = 0.2;

int floorOf(double v) { return static_cast<int>(std::floor(v)); }

double revisionOr(const nlohmann::json& profile, const char* name) {
  if (auto v = vp::revisionValue(profile, name)) return *v;
  const revisions::Detail* d = revisions::find(name);
  return d ? d->defaultValue : 0;
}

std::string dropBonusText(std::int64_t points) { return "Drop Bonus " + std::to_string(points) + "!"; }
}  // namespace

int careerPointsPerPiece(double factor, bool assist) {
  int points = floorOf(200 * factor);
  return assist ? floorOf(points * 0.9) : points;
}

CareerPoints careerPoints(double factor, bool assist) {
  return {careerPointsPerPiece(factor, assist), floorOf(50 * factor), floorOf(50 * factor), floorOf(100 * factor)};
}

bool smartAssistOn(const nlohmann::json& globals) {
  auto it = globals.is_object() ? globals.find(globals::helperEnabled) : globals.end();
  return !(it != globals.end() && it->is_boolean() && !it->get<bool>());
}

PlayMode careerPlayMode(const nlohmann::json& profile, const nlohmann::json& globalsDoc, int playTicks) {
  const int level = static_cast<int>(wholeOr(profile, vp::level, 1));
  const double factor = vp::levelPointBoost(level);
  const CareerPoints points = careerPoints(factor, smartAssistOn(globalsDoc));
  // Only a stored true counts: a damaged entry of another type is no bonus (and no fault).
  auto flag = [&](const char* key) {
    auto it = globalsDoc.is_object() ? globalsDoc.find(key) : globalsDoc.end();
    return it != globalsDoc.end() && *it == true;
  };
  CareerBonuses bonuses{.constantPower = flag(globals::powerupThisGame),
                        .speedRun = flag(globals::speedrunThisGame),
                        .shuffle = flag(globals::shuffleThisGame),
                        .doubleExperience = globalsDoc.is_object() &&
                                            wholeOr(globalsDoc, globals::activeExpBonusGamesRemaining, 0) > 0};

  PlayMode m;
  m.sceneKey = scenes::careerBoard;
  m.title = "Career Level " + std::to_string(level);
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
                               (vp::perkOn(profile, perks::bonusTime) ? kPerkBonusTicks : 0);
  m.clock.bonusStage.drops = vp::perkOn(profile, perks::extraBonusDrop) ? 6 : 5;
  m.clock.bonusStage.pointsPerPiece = points.perBonusStagePiece;

  m.sceneExtras.makers = {
      [profile, factor, bonuses] { return std::make_unique<CareerGame>(profile, factor, bonuses); }};
  // The events a match sends onto the board.
  m.sceneExtras.makers.push_back([] { return std::make_unique<events::EventController>(); });
  return m;
}

PlayMode careerPlayMode(eng::App& app) {
  auto& lib = app.module<Virarivi>();
  ProfileRef profile = lib.getCurrentProfile();
  const BuildSettings& s = lib.settings();
  nlohmann::json doc = lib.getGlobals();
  PlayMode m = careerPlayMode(profile ? *profile : nlohmann::json::object(), doc,
                              s.testMode ? s.testModePlayTime : s.normalModePlayTime);
  // The bonuses bought for the next game (read above) are spent on this one, even when it is abandoned.
  takeNextGameBonuses(lib);
  // One seed deals one board: a fresh one for every solo game, drawn right before the deal.
  m.deal.seed = [&lib] { return lib.generateGameSeed(); };
  // A board made while a match is in progress plays a game of that match, dealt from the match's
  // seed, so both boards of the match deal the same board, turn after turn.
  auto& service = app.module<Multiplayer2>();
  if (service.inProgress) {
    if (!service.gameDetails.contains("seed")) service.gameDetails["seed"] = lib.generateGameSeed();
    m.deal.seed = [&service] { return numberOr(service.gameDetails, "seed", 0); };
    m.analyticsEvent = "Multiplayer Turn";
    m.sceneExtras.makers.insert(m.sceneExtras.makers.begin(),
                                [&service] { return std::make_unique<MatchGame>(service); });
  }
  return m;
}

}  // namespace lintrel
