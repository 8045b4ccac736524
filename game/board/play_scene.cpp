/*
 * Runs one game on the board from countdown to summary, standing between BoardGame, which decides,
 * and the pieces, HUD, texts and menus, which draw. create builds those parts and leads to
 * beginGame, which starts the countdown and deals; startPlay then sets the game going. From there
 * control comes back as the game's reports, passed on to the drawing parts and the mode's extras.
 * gamePaused_, gameEnded_ and leaving_ are the shared guards of pausing, resuming and leaving. The
 * ways out meet in endThisGame, which acts once per game, and the scene is purged so that its next
 * visit builds a new one.
 */
#include "game/board/play_scene.hpp"

#include <utility>

#include "engine/core/app.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/services.hpp"
#include "game/board/play_exit.hpp"
#include "game/board/play_sounds.hpp"
#include "game/board/play_top_ten.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/board/play_helper.hpp"
#include "game/libraries/scores/scores.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/share_score.hpp"
#include "game/libraries/virariviui/shell_sounds.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"

namespace lintrel {

namespace {
// Also the effect of leaveFor, and of exitGame when no intermission comes between.
constexpr const char* kRestartEffect = "crossFade";
constexpr std::int64_t kRestartMs = 200;
}  // namespace

PlayScene::PlayScene(eng::App& app, PlayMode mode)
    : eng::Scene(app),
      mode_(std::move(mode)),
      hud_(app, view(), owner()),
      countdown_(app, view(), owner()),
      pauseMenu_(app, view()),
      stageTexts_(app, view(), owner()),
      summary_(app, view(), owner()) {
  // An empty maker and a maker that returns null are both skipped, so extras_ holds no null and
  // the loops over it need no check.
  for (const SceneExtraMaker& make : mode_.sceneExtras.makers)
    if (auto extra = make ? make() : nullptr) extras_.push_back(std::move(extra));
}

PlayScene::~PlayScene() {
  if (game_) game_->end();
}

void registerBoardScene(eng::App& app, PlayMode mode) {
  // Copied out before mode is moved into the lambda; as two arguments of one call, the move could
  // come before the key is read.
  std::string key = mode.sceneKey;
  // The lambda keeps its own mode and hands each new scene a copy, so it can build the scene any
  // number of times.
  app.scenes().registerScene(key, [mode = std::move(mode)](eng::App& a) { return std::make_unique<PlayScene>(a, mode); });
}

void registerBoardScene(eng::App& app, const std::string& key, std::function<PlayMode(eng::App&)> makeMode) {
  // restartGame and the purges on leaving use the mode's sceneKey, so makeMode has to return a
  // mode whose sceneKey equals key.
  app.scenes().registerScene(key, [makeMode = std::move(makeMode)](eng::App& a) {
    return std::make_unique<PlayScene>(a, makeMode(a));
  });
}

void PlayScene::hideAds() { app().services().adNetwork().hideBanner(); }

// --- Lifecycle

void PlayScene::create(const eng::SceneParams& params) {
  params_ = params;
  hideAds();
  // Once time is up the drawer button only opens the drawer: a pause menu then would offer to throw
  // away a finished game.
  hud_.build(mode_, {.beforeDrawer =
                         [this] {
                           if (game_->stageState() == StageState::notstarted && !game_->finished()) pauseGame();
                         },
                     .pause = [this] { pauseGame(); },
                     .unlock = [this] { game_->pressUnlock(); },
                     .boardButton = [this] {
                       const auto& button = mode_.drops.boardButton;
                       if (button && button->action && !gameEnded_) button->action(*game_);
                     }});
  // pieces_ comes before game_ because the game's reports are passed to it unchecked. It gets the
  // game afterwards, and until then it refuses touches.
  pieces_ = std::make_unique<PlayPieces>(app(), view(), hud_.pieceLayer(), owner());
  game_ = std::make_unique<BoardGame>(app(), mode_, this);
  pieces_->setGame(game_.get());

  topTen_ = lowestFirst(app().module<Scores>().readList(mode_.scoreKey));
  hud_.showTop(topPoints(topTen_));

  for (auto& extra : extras_) extra->built(*this);
  // The first extra to hold the start takes over the call to beginGame, and those after it are not
  // asked. A repeated call does no harm, because begun_ lets one through.
  for (auto& extra : extras_)
    if (extra->holdsStart(*this, [this] { beginGame(); })) return;
  beginGame();
}

void PlayScene::beginGame() {
  if (begun_ || gameEnded_ || leaving_) return;
  // Nothing starts behind the pause menu: Continue begins the game.
  if (gamePaused_) {
    beginOnResume_ = true;
    return;
  }
  begun_ = true;
  startCountdown();
  // The seed has to be set before populateGrid, or it would come too late for this deal. The
  // pictures are made invisible, so dealing under the countdown shows nothing yet.
  if (mode_.deal.seed) game_->seedDeal(mode_.deal.seed());
  game_->populateGrid();
}

void PlayScene::didEnter(const eng::SceneParams&) {
  hideAds();
  app().module<Analytics>().logEvent(mode_.analyticsEvent);
  app().module<SideDrawer>().createDrawer(view());
  if (mode_.soloPlayHooks)
    installSoloHooks();
  else
    app().module<Virarivi>().soloPlay.qdwSoloPlayInProgress = false;  // this game is none of a match's business
  startBoardMusic(app());
  musicOn_ = true;
  for (auto& extra : extras_) extra->entered(*this);
}

void PlayScene::installSoloHooks() {
  auto& solo = app().module<Virarivi>().soloPlay;
  solo.qdwSoloPlayInProgress = true;
  solo.qdwSoloPlayPause.listen(owner(), [this] { pauseGame(); });
  solo.qdwSoloPlayQuit.listen(owner(), [this] { quitSoloGame(); });
}

void PlayScene::willExit() {
  for (auto& extra : extras_) extra->exiting(*this);
  app().module<Virarivi>().soloPlay.qdwSoloPlayInProgress = false;
  stopMusic();
  app().module<SideDrawer>().closeDrawer(view());
  // Does nothing after a restart, exit or quit, which have already ended the game; it catches a
  // board left by any other road.
  endThisGame();
  // However the board was left, its next visit deals a new game. (On a restart the key already
  // names the new instance, which must stay.)
  if (app().scenes().loaded(key()) == this) app().scenes().purgeScene(key());
}

void PlayScene::destroy() {
  if (game_) game_->end();
  stopMusic();
}

void PlayScene::stopMusic() {
  // willExit, destroy and the game's own boardMusicStopped all come here. The flag lets one stop
  // through per start, so a late destroy cannot silence music that another screen has started
  // since.
  if (!musicOn_) return;
  musicOn_ = false;
  stopBoardMusic(app());
}

// Ending a game: the clock, every pending board step, the countdown and the summary's countdown go,
// and with the scene's own timers nothing of this game acts on a later game or screen.
void PlayScene::endThisGame() {
  if (gameEnded_ || !game_) return;
  // Set before game_->end(), so that if the game reports pauseButtonEnabled(true) while it ends,
  // the button still stays off.
  gameEnded_ = true;
  pieces_->releaseFocus();
  game_->end();
  countdown_.cancel();
  summary_.stopCountdown();
  app().cancelOwner(owner());
  hud_.setPauseEnabled(false);
  hud_.setUnlockSwitch(UnlockSwitchState::over);
  hud_.setBoardButtonEnabled(false);
}

// --- The countdown

void PlayScene::startCountdown() {
  countdown_.start(mode_.ruleLine, [this] { startPlay(); }, mode_.sounds.countdownBeeps);
  // The bar stands in only where the mode has a clock, and startPlay removes it when the game
  // starts.
  if (mode_.hasClock()) hud_.showTempBar();
}

void PlayScene::startPlay() {
  if (mode_.sounds.countdownBeeps) playStartGameSound(app());
  game_->start();
  hud_.removeTempBar();
  // A pause during the countdown hides this layer and Continue leaves it hidden before play, so
  // this line is what brings it back.
  hud_.pieceLayer().visible = true;
  hud_.setDrawerEnabled(true);
  hud_.setBoardButtonEnabled(!gamePaused_);
}

// --- Pause

PauseMenuActions PlayScene::pauseMenuActions() {
  // A mode ended by its finish button gets no Restart or Main Menu, so exitScene is not read for
  // it here.
  if (mode_.clock.ending == GameEnding::finishButton)
    return {.onContinue = [this] { onPauseResume(); }, .onFinish = [this] { finishGame(); }};
  const ExitScenes& exits = mode_.exitScene;
  return {.onContinue = [this] { onPauseResume(); },
          .onRestart =
              [this, to = exits.restart] {
                for (auto& extra : extras_) extra->leavingThroughPauseMenu(*this);
                // With no scene named, the board restarts itself; a named one is another scene,
                // reached through leaveFor.
                if (to.empty()) return restartGame();
                // A restart always deals anew, even where an earlier visit left that scene loaded.
                if (!leaving_) app().scenes().purgeScene(to);
                leaveFor(to);
              },
          .onMainMenu =
              [this, to = exits.mainMenu] {
                for (auto& extra : extras_) extra->leavingThroughPauseMenu(*this);
                // Only exitGame asks takeExitRoute, so a mode that names its own main menu scene
                // goes straight there with no intermission.
                to.empty() ? exitGame() : leaveFor(to);
              },
          .restartLabel = exits.restartLabel};
}

void PlayScene::pauseGame() {
  // Only Continue resumes: a second request (a match found while the menu is up) leaves the game
  // paused. Once the summary shows there is nothing left to pause.
  if (gamePaused_ || gameEnded_ || leaving_ || summary_.shown()) return;
  if (mode_.sounds.pauseClicks) playChangeSceneSound(app());
  // The game has to hear of the cancelled drag while heldImage still names the picture, since
  // releaseFocus clears it.
  if (auto held = pieces_->heldImage()) game_->touchCancelled(*held);
  pieces_->releaseFocus();
  game_->pause();
  // Extras hear of a pause only once play has started, and onPauseResume makes the same test, so a
  // pause during the countdown passes them by both ways.
  if (game_->started())
    for (auto& extra : extras_) extra->pauseChanged(*this, true);
  // A pause before play holds the countdown, so neither it nor the clock runs under the menu.
  countdown_.hold();
  pauseBoardMusic(app());
  stageTexts_.setTextsShown(false);
  pieces_->clearFloatingNumbers();
  pauseMenu_.show(pauseMenuActions());
  hud_.pieceLayer().visible = false;
  hud_.setBoardButtonEnabled(false);
  gamePaused_ = true;
}

void PlayScene::onPauseResume() {
  if (!gamePaused_ || gameEnded_ || leaving_) return;
  resumeBoardMusic(app());
  hideAds();
  if (mode_.sounds.pauseClicks) playChangeSceneSound(app());
  gamePaused_ = false;
  pauseMenu_.hide();
  stageTexts_.setTextsShown(true);
  // Before play the board stays hidden until the countdown ends.
  if (game_->started()) hud_.pieceLayer().visible = true;
  game_->resume();
  if (game_->started())
    for (auto& extra : extras_) extra->pauseChanged(*this, false);
  countdown_.release();
  // Before play the button stays off; startPlay turns it on when the countdown ends.
  hud_.setBoardButtonEnabled(game_->started());
  // Must follow the clearing of gamePaused_, or beginGame would only put itself off again. Say an
  // extra releases the start while the menu is up: beginGame sets beginOnResume_ and returns;
  // Continue clears gamePaused_, the exchange yields true and resets the flag, and beginGame now
  // starts the countdown and deals.
  if (std::exchange(beginOnResume_, false)) beginGame();
}

void PlayScene::finishGame() {
  if (!gamePaused_ || gameEnded_ || leaving_ || game_->finished()) return;
  // Takes the same road as Continue, so music, texts, pieces and countdown are out of the pause
  // before the game ends. Pressed before play, Finish therefore does no more than Continue.
  onPauseResume();
  if (!game_->started()) return;  // nothing to finish before play
  hud_.setBoardButtonEnabled(false);
  game_->endGame();
}

// --- Ways out

void PlayScene::restartGame() {
  if (leaving_) return;
  leaving_ = true;
  hideAds();
  gamePaused_ = false;
  endThisGame();
  pauseMenu_.hide();
  summary_.hide();
  // Purged before the goto, so that gotoScene builds a new scene and does not find this ended one
  // under the key.
  app().scenes().purgeScene(mode_.sceneKey);
  app().scenes().gotoScene(mode_.sceneKey, {.effect = kRestartEffect, .time = kRestartMs});
}

void PlayScene::quitSoloGame() {
  // This way out asks for no scene change and leaves leaving_ false; gameEnded_, set by
  // endThisGame, is what turns away a second quit.
  if (leaving_ || gameEnded_) return;
  hideAds();
  playChangeSceneSound(app());
  gamePaused_ = false;
  endThisGame();
  pauseMenu_.hide();
  summary_.hide();
  app().module<Virarivi>().soloPlay.qdwSoloPlayInProgress = false;
  app().scenes().purgeScene(mode_.sceneKey);
}

void PlayScene::leaveFor(const std::string& to, const eng::SceneParams& params) {
  if (leaving_) return;
  // A copy, because to can refer to the string held in a pause menu button's action, and
  // stopForLeaving takes that menu down before the name is used.
  std::string target = to;
  if (!app().scenes().isRegistered(target)) {
    app().log().info("\"" + target + "\" is not part of this build; the board leaves for the menu");
    target = scenes::menu;
  }
  stopForLeaving();
  NavOptions nav{.effect = kRestartEffect, .time = kRestartMs};
  // The default argument is a null JSON value; nav.params then keeps its own default.
  if (!params.is_null()) nav.params = params;
  app().module<Navigation>().navigate(target, nav);
  app().scenes().purgeScene(mode_.sceneKey);
}

// A scene change is asked for: the game ends and nothing of it shows or answers any more.
void PlayScene::stopForLeaving() {
  // There is no guard here, so callers test leaving_ first, as leaveFor and exitGame do.
  leaving_ = true;
  hud_.pieceLayer().visible = false;
  endThisGame();
  hideAds();
  gamePaused_ = false;
  pauseMenu_.hide();
  summary_.hide();
}

void PlayScene::exitGame() {
  if (leaving_) return;
  stopForLeaving();
  ExitRoute route = takeExitRoute(app().module<Virarivi>().sceneHandoffs, mode_.exitScene);
  // navigate plays the click of the scene change, unless the mode plays it on a channel of its own.
  const bool ownClick = mode_.sounds.exitClick != SoundChannel::defaultUserChannel;
  // One click sounds either way: on another channel it is played here and nav.click is false; on
  // the default channel ownClick is false and navigate plays it.
  if (ownClick) playChangeSceneSound(app(), mode_.sounds.exitClick);
  NavOptions nav{.click = !ownClick};
  // On the way to an intermission, NavOptions keeps its default effect and time.
  if (!route.intermission) nav.effect = kRestartEffect, nav.time = kRestartMs;
  app().module<Navigation>().navigate(route.scene, nav);
  app().scenes().purgeScene(mode_.sceneKey);
}

// --- The summary

void PlayScene::gameOver(std::int64_t finalScore) {
  stageTexts_.fadeOut();
  // The first extra that returns true takes over the ending. The summary then does not show and
  // the score is not entered here, so that extra has to call enterTopTen itself if the score
  // should count.
  for (auto& extra : extras_)
    if (extra->gameOver(*this, finalScore)) return;
  showSummary(finalScore);
}

bool PlayScene::enterTopTen(std::int64_t finalScore) {
  auto& scores = app().module<Scores>();
  // The score goes into topTen_ itself, and only a list that took it is saved. showSummary calls
  // this too, so an extra that enters the score should also take over the ending.
  if (!checkHighScore(topTen_, finalScore, scores.scoreEntry(finalScore))) return false;
  scores.saveBoardList(mode_.scoreKey, topTen_);
  return true;
}

void PlayScene::showSummary(std::int64_t finalScore) {
  hud_.setBoardButtonEnabled(false);
  enterTopTen(finalScore);

  // The game is over: a pause menu still up has nothing left to hold.
  if (gamePaused_) {
    gamePaused_ = false;
    pauseMenu_.hide();
    stageTexts_.setTextsShown(true);
  }
  hud_.pieceLayer().visible = false;
  // Continue and the end of the countdown both lead to exitGame, where leaving_ lets only the
  // first of them through.
  summary_.show({.onShareScore = [this] { shareScore(); },
                 .onContinue = [this] { exitGame(); },
                 .onCountdownOver = [this] { exitGame(); },
                 .buttonFontSize = mode_.summaryButtonFontSize});
  // The panel would hide what the player scored: the score lines stand on it.
  hud_.scoreLinesToFront();
  app().module<Virarivi>().soloPlay.qdwSoloPlayInProgress = false;
  // Counted along with the summary, so a game restarted or left before its end adds nothing here.
  if (mode_.countsAsQuickPlay) countQuickPlayGame(app());
}

void PlayScene::shareScore() {
  if (leaving_) return;
  // The summary's countdown ends in exitGame, which would take the board away while the player is
  // sharing.
  summary_.holdReturn();
  app().module<ScoreSharing>().shareScore(mode_.shareKey, hud_.scoreText(), view());
}

// --- What the game reports

void PlayScene::boardDealt(const Grid& grid) { pieces_->dealt(grid); }
void PlayScene::boardShown(const Grid& grid) { pieces_->shown(grid); }
void PlayScene::allPiecesHidden() { pieces_->allHidden(); }

void PlayScene::boardFading(int delayMs, int fadeMs) {
  eng::Tween fade;
  fade.alpha = 0, fade.delay = delayMs, fade.time = fadeMs;
  // The id is kept so that boardFadeEnded can cancel this fade alone, leaving the scene's other
  // transitions running.
  boardFade_ = app().transitions().to(owner(), hud_.pieceLayer().shared_from_this(), fade);
}

void PlayScene::boardFadeEnded() {
  // Cancelled before alpha goes back to 1, since a fade still running would go on lowering it.
  app().transitions().cancel(boardFade_);
  app().module<PlayHelper>().clearBackground();
  hud_.pieceLayer().alpha = 1;
}
void PlayScene::pieceLifted(const GridPiece& piece) {
  pieces_->lifted(piece);
  for (auto& extra : extras_) extra->pieceLifted(*this, piece);
}
void PlayScene::pieceDragged(const GridPiece& piece, BoardPoint at) { pieces_->dragged(piece, at); }
void PlayScene::pieceReleased(const GridPiece& piece) {
  pieces_->released(piece);
  // Extras get the same pieceLetGo here and when a piece returns home, so one handler covers both
  // ends of a drag.
  for (auto& extra : extras_) extra->pieceLetGo(*this);
}
void PlayScene::pieceReturnedHome(const GridPiece& piece) {
  pieces_->returnedHome(piece);
  for (auto& extra : extras_) extra->pieceLetGo(*this);
}

void PlayScene::piecesSwapped(const GridPiece& moved, const GridPiece& target, const Swap& swap) {
  pieces_->swapped(moved, target, swap);
  // Without a switch the board drops by itself while cells stand empty: their tiles follow them.
  if (mode_.pictures.emptyCellTiles && !mode_.hasUnlockSwitch() && swap.animate) {
    const Grid& grid = game_->grid();
    app().module<PlayHelper>().drawBackground(grid, &hud_.pieceLayer(), grid.xSize(), grid.ySize());
  }
}

void PlayScene::boardRefilled(const std::vector<PieceRef>& refilled) {
  for (auto& extra : extras_) extra->boardRefilled(*this, refilled);
}

void PlayScene::pieceReimaged(const GridPiece& piece, const Reimage& r) {
  pieces_->reimaged(piece, r);
  for (auto& extra : extras_) extra->pieceReimaged(*this, piece, r);
  const Grid& grid = game_->grid();
  if (mode_.pictures.emptyCellTiles)
    app().module<PlayHelper>().drawBackground(grid, &hud_.pieceLayer(), grid.xSize(), grid.ySize());
  // Once the closing stage has begun, texts can be up while pictures change. The menu is raised
  // last so that it ends above the texts; with no menu up, that call does nothing.
  if (game_->stageState() != StageState::notstarted) {
    stageTexts_.toFront();
    pauseMenu_.toFront();
  }
}

void PlayScene::floatingNumber(const FloatingNumber& f) { pieces_->floatingNumber(f); }
void PlayScene::scoreChanged(std::int64_t score) { hud_.showScore(score); }
void PlayScene::statusText(const std::string& text) { hud_.showStatus(text); }
void PlayScene::soundPlayed(BoardSound sound, SoundChannel channel) { playBoardSound(app(), sound, channel); }
// The game names a bomb by its cell and the pictures go by image number. The cell is looked up at
// the moment of the report, so it must still hold the bomb then.
void PlayScene::bombArmed(int x, int y) { pieces_->bombArmed(game_->imageAt(x, y)); }
void PlayScene::bombSwelling(int x, int y) { pieces_->bombSwelling(game_->imageAt(x, y)); }
void PlayScene::bombBurst(int x, int y) { pieces_->bombBurst(game_->imageAt(x, y)); }
void PlayScene::dropStarted() {
  if (mode_.pictures.tilesGoWhenDropping) app().module<PlayHelper>().clearBackground();
}
void PlayScene::unlockSwitchChanged(UnlockSwitchState state) { hud_.setUnlockSwitch(state); }
void PlayScene::pauseButtonEnabled(bool enabled) { hud_.setPauseEnabled(enabled && !gameEnded_); }
void PlayScene::clockStarted(const ClockState& clock) {
  hud_.clockStarted(clock);
  for (auto& extra : extras_) extra->clockStarted(*this);
}
void PlayScene::clockTicked(const ClockState& clock) { hud_.clockTicked(clock); }
void PlayScene::clockStopped() { hud_.clockStopped(); }
void PlayScene::boardMusicStopped() { stopMusic(); }
void PlayScene::prioritySoundCut() { stopPrioritySound(app()); }

void PlayScene::timeUp() {
  // The report comes from the game itself, so only the finger is let go; no touchCancelled goes
  // back to the game as in pauseGame.
  pieces_->releaseFocus();
  stageTexts_.timeUp(mode_.clock.bonusStage.timesUpText);
  // The time-up text has just been put up, so a pause menu that is already open is raised over it
  // again.
  pauseMenu_.toFront();
  for (auto& extra : extras_) extra->timeUp(*this);
}

void PlayScene::bonusStageAnnounced(int drops) {
  stageTexts_.bonusStageAnnounced(drops);
  // An announcement made under the pause menu stays hidden until onPauseResume shows the texts
  // again.
  stageTexts_.setTextsShown(!gamePaused_);
}

void PlayScene::bonusDropCounter(const std::string& text) { stageTexts_.setCounter(text); }
void PlayScene::bonusDropCounterToFront() {
  stageTexts_.counterToFront();
  pauseMenu_.toFront();
}
void PlayScene::bonusDropCounterHidden() { stageTexts_.hideCounter(); }

}  // namespace lintrel
