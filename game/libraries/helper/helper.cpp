#include "game/libraries/helper/helper.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/libraries/helper/link_actions.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/navigation.hpp"

namespace lintrel {

Helper::Helper(eng::App& app) : app_(app), owner_(app.newOwner()) {
  // The platform's texts are chosen once, as the table is built.
  tooltips = buildTooltips(linkActions(app), app.module<Virarivi>().deviceIsAndroid());
}

std::vector<Tooltip>* Helper::recordsOf(const std::string& sceneKey) {
  auto it = tooltips.find(sceneKey);
  return it == tooltips.end() ? nullptr : &it->second;
}

Tooltip* Helper::record(const std::string& sceneKey, int number) {
  auto* records = recordsOf(sceneKey);
  if (!records || number < 1 || number > static_cast<int>(records->size())) return nullptr;
  return &(*records)[static_cast<std::size_t>(number - 1)];
}

void Helper::openCallout(const Tooltip& record, CalloutOptions options) {
  std::int64_t ticket = ++latestTicket_;
  requests_[ticket] = CalloutRequest{record, options.shade, std::move(options.qdwOnGomplete)};
  eng::OverlayOptions overlay;
  overlay.isModal = options.isModal;
  overlay.effect = options.effect;
  overlay.time = options.time;
  overlay.params = {{"helperTarget", ticket}};
  app_.scenes().showOverlay(kHelperOverlayKey, std::move(overlay));
}

std::optional<CalloutRequest> Helper::takeCalloutRequest(std::int64_t ticket) {
  auto it = requests_.find(ticket);
  if (it == requests_.end()) return std::nullopt;
  CalloutRequest request = std::move(it->second);
  requests_.erase(it);
  return request;
}

void Helper::dismissCallout(const std::string& effect, std::int64_t time) {
  requests_.clear();
  withdrawCompletionHooks();
  if (app_.scenes().overlayKey() == kHelperOverlayKey) app_.scenes().hideOverlay(effect, time);
}

void Helper::runCompletionHookLater(std::function<void()> hook) {
  if (!hook) return;
  // Scheduled on the host screen: its exit cancels the hook with everything else it scheduled.
  eng::Scene* host = app_.scenes().current();
  eng::Owner owner = host ? host->owner() : owner_;
  auto id = std::make_shared<eng::TimerId>(0);
  *id = app_.timers().performWithDelay(owner, kCompletionHookDelayMs, [this, id, hook] {
    std::erase(hookTimers_, *id);
    hook();
  });
  hookTimers_.push_back(*id);
}

bool Helper::completionHookPending() const {
  // A host that left has cancelled its hooks with the rest of its timers.
  for (eng::TimerId id : hookTimers_)
    if (app_.timers().exists(id)) return true;
  return false;
}

void Helper::withdrawCompletionHooks() {
  for (eng::TimerId id : hookTimers_) app_.timers().cancel(id);
  hookTimers_.clear();
}

bool Helper::followSceneLink(const std::optional<std::string>& key) {
  std::string target = key && !key->empty() ? *key : defaultLanding;
  if (!app_.scenes().isRegistered(target)) {
    // Link targets can come from the downloaded news: only screens of this game are followed.
    // Quoted as JSON, so that whatever the key holds stays on one line of the log.
    std::string quoted = nlohmann::json(target).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    app_.log().info("helper link to " + quoted + " ignored: no such screen");
    return false;
  }
  app_.module<Navigation>().navigate(target);
  return true;
}

}  // namespace lintrel
