#include "game/virarivi/multiplayer/staticmatchfound.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/social/social.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/match_prompt.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/virarivi/multiplayer/matchfound.hpp"

namespace lintrel {

StaticMatchFoundScene::StaticMatchFoundScene(eng::App& app) : eng::Scene(app), start_(app.newOwner()) {}

void StaticMatchFoundScene::create(const eng::SceneParams&) {
  header_ = CareerHeader::add(app(), view(), true);
  addNavButton(app(), view());
}

void StaticMatchFoundScene::willEnter(const eng::SceneParams&) {
  auto& service = app().module<Multiplayer2>();
  auto profile = app().module<Virarivi>().getCurrentProfile();
  const ProfileRecord me = profile ? *profile : ProfileRecord{};
  header_.show(app(), view(), profile.get(), "Starting Game");
  if (content_) content_->removeSelf();
  content_ = app().display().newGroup(&view());
  const MatchRecord& details = service.matchRecord();
  turnButton_ = addMatchFoundView(app(), *content_, details, me);

  // The start, heard while this screen shows, opens the career board for the match.
  auto& a = app();
  service.setOnStartGame(owner(), [&a](const MatchStart& start) {
    a.module<Navigation>().navigate(scenes::careerBoard, NavOptions{.params = start.toParams()});
  });
  // The host going drops a start scheduled here before its alert shows. (The career board, built
  // before this screen exits, listens in its place.)
  service.setOnOpponentLeftRoom(owner(), [this, &a] {
    cancelStart();
    a.module<Social>().opponentLeftAfterJoin();
  });
  const MatchOpponent* opponent = details.opponentOf(me.multiplayerId);
  if (details.ownsRoom()) {
    if (opponent && opponent->accepted)
      opponentAccepted();
    else
      service.setOnOpponentAccepted(start_, [this] { opponentAccepted(); });
  } else {
    // The host may never start (its device died, its start was lost): the wait ends.
    waitTimer_ = app().timers().performWithDelay(start_, MatchFound::waitLimitMs, [this] {
      waitTimer_ = 0;
      app().module<Social>().opponentLeftAfterJoin();
    });
  }
}

void StaticMatchFoundScene::didEnter(const eng::SceneParams&) {
  app().module<Analytics>().logEvent("Multiplayer Menu");
}

void StaticMatchFoundScene::opponentAccepted() {
  if (startTimer_) return;
  startTimer_ = app().timers().performWithDelay(start_, MatchFound::startDelayMs, [this] {
    startTimer_ = 0;
    app().module<Multiplayer2>().startGame();
  });
}

void StaticMatchFoundScene::cancelStart() {
  app().cancelOwner(start_);
  startTimer_ = waitTimer_ = 0;
}

void StaticMatchFoundScene::willExit() {
  cancelStart();
  auto& service = app().module<Multiplayer2>();
  // Leaving before the start leaves the match; the host hears that its opponent went.
  if (!service.inProgress() && service.currentlyQueued()) service.leaveRoom();
}

void StaticMatchFoundScene::didExit() {
  if (app().scenes().loaded(key()) == this) app().scenes().purgeScene(key());
}

void registerStaticMatchFoundScene(eng::App& app) {
  app.scenes().registerScene(StaticMatchFoundScene::kKey,
                             [](eng::App& a) { return std::make_unique<StaticMatchFoundScene>(a); });
}

}  // namespace lintrel
