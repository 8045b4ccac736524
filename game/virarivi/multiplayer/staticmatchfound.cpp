#include "game/virarivi/multiplayer/staticmatchfound.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/multiplayer2/multiplayer2.hpp"
#include "game/libraries/social/social.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/match_prompt.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/virarivi/multiplayer/matchfound.hpp"

namespace lintrel {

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
  const nlohmann::json& details = service.gameDetails;
  turnButton_ = addMatchFoundView(app(), *content_, details, me);

  // Whichever screen shows when the start comes, the match is played on the career board.
  auto& a = app();
  service.setOnStartGame([&a](nlohmann::json& record) {
    nlohmann::json params = nlohmann::json::object();
    params["seed"] = numberOr(record, "seed", 0);
    a.module<Navigation>().navigate(scenes::careerBoard, NavOptions{.params = params});
  });
  // The host going drops a start scheduled here before its alert shows.
  // The handler may outlive this screen (until the career board sets its own).
  service.setOnOpponentLeftRoom([this, &a, alive = std::weak_ptr<int>(alive_)] {
    if (!alive.expired()) cancelStart();
    a.module<Social>().opponentLeftAfterJoin();
  });
  const nlohmann::json opponent = opponentOf(details, me.multiplayerId);
  if (isTrue(details, "roomOwner")) {
    if (isTrue(opponent, "accepted"))
      opponentAccepted();
    else
      service.setOnOpponentAccepted([this] { opponentAccepted(); });
  } else {
    // The host may never start (its device died, its start was lost): the wait ends.
    waitTimer_ = app().timers().performWithDelay(owner(), MatchFound::waitLimitMs, [this] {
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
  startTimer_ = app().timers().performWithDelay(owner(), MatchFound::startDelayMs, [this] {
    startTimer_ = 0;
    app().module<Multiplayer2>().startGame();
  });
}

void StaticMatchFoundScene::cancelStart() {
  if (startTimer_) app().timers().cancel(startTimer_);
  if (waitTimer_) app().timers().cancel(waitTimer_);
  startTimer_ = waitTimer_ = 0;
  app().module<Multiplayer2>().setOnOpponentAccepted(nullptr);
}

void StaticMatchFoundScene::willExit() {
  cancelStart();
  auto& service = app().module<Multiplayer2>();
  // Leaving before the start leaves the match; the host hears that its opponent went.
  if (!service.inProgress && service.currentlyQueued) service.leaveRoom();
}

void StaticMatchFoundScene::didExit() {
  if (app().scenes().loaded(key()) == this) app().scenes().purgeScene(key());
}

void registerStaticMatchFoundScene(eng::App& app) {
  app.scenes().registerScene(StaticMatchFoundScene::kKey,
                             [](eng::App& a) { return std::make_unique<StaticMatchFoundScene>(a); });
}

}  // namespace lintrel
