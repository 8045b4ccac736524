/*
 * Answers ad requests from flags in memory and shows one HouseAdView at a time. show builds the
 * view; its taps come back through followAd and its closing through closeAd, which each emit an
 * event to the listeners. Deferred work runs on timers under owner_, so that the destructor can
 * cancel it before the object goes. showing_ and clicked_ describe the current showing and are set
 * afresh by show.
 */
#include "engine/services/local_ad_network.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/services/house_ad_view.hpp"

namespace eng {

namespace {
int slot(AdKind kind) { return kind == AdKind::Wall ? 1 : 0; }
AdEvent event(AdEvent::Phase phase, AdKind kind) {
  AdEvent e;
  e.phase = phase, e.kind = kind;
  return e;
}
}  // namespace

LocalAdNetwork::LocalAdNetwork(App& app) : app_(app), owner_(app.newOwner()) {}

LocalAdNetwork::~LocalAdNetwork() {
  app_.cancelOwner(owner_);
  view_.reset();
}

void LocalAdNetwork::init(const std::string&) {
  // The key picks the account on a real network; here it only marks the network as set up.
  initialised_ = true;
}

void LocalAdNetwork::failLater(AdKind kind, std::string why) {
  AdEvent e = event(AdEvent::Phase::Failed, kind);
  e.isError = true, e.error = std::move(why);
  emitLater(std::move(e));
}

void LocalAdNetwork::cache(AdKind kind) {
  if (!initialised_) return failLater(kind, "the ad network is not set up");
  if (behaviour.noFill) return failLater(kind, "no ad to cache");
  cached_[slot(kind)] = true;
  emitLater(event(AdEvent::Phase::Cached, kind));
}

bool LocalAdNetwork::isCached(AdKind kind) const { return cached_[slot(kind)] && !behaviour.noFill; }

void LocalAdNetwork::show(AdKind kind) {
  if (!initialised_) return failLater(kind, "the ad network is not set up");
  if (view_) return failLater(kind, "an ad is already showing");
  if (behaviour.noFill) return failLater(kind, "no ad to show");
  showing_ = kind;
  clicked_ = 0;
  cached_[slot(kind)] = false;
  ++shown_;
  // Numbers this showing for the close callback. If ad 1 is closed twice in one step and a Hidden
  // listener opens ad 2 at once, the second timer finds 2 instead of 1 and leaves the new ad open.
  int showing = shown_;
  auto close = [this, showing] {
    // Closed at the next step, so that the closing tap ends on the ad and not on the game below.
    app_.timers().performWithDelay(owner_, 0, [this, showing] {
      if (shown_ == showing) closeAd();
    });
  };
  view_ = std::make_unique<HouseAdView>(app_, kind, [this](int offer) { followAd(offer); }, close);
  emitLater(event(AdEvent::Phase::Shown, kind));
}

void LocalAdNetwork::followAd(int offer) {
  // Each offer owns one bit: offer 2 gives 4. The bit is set before the event goes out, so a
  // listener that presses the same offer again causes no second click.
  const unsigned bit = 1u << offer;
  if (!view_ || (clicked_ & bit)) return;
  clicked_ |= bit;
  emit(event(AdEvent::Phase::Clicked, showing_));
}

void LocalAdNetwork::closeAd() {
  if (!view_) return;
  // The view is gone and the slot marked as cached before listeners hear Hidden, so one of them
  // may call show straight away.
  view_.reset();
  cached_[slot(showing_)] = true;  // the next ad is fetched as this one goes
  emit(event(AdEvent::Phase::Hidden, showing_));
}

void LocalAdNetwork::hide(AdKind kind) {
  if (view_ && showing_ == kind) closeAd();
}

bool LocalAdNetwork::pressAd(int offer) {
  if (!view_ || offer < 0 || offer >= (showing_ == AdKind::Wall ? HouseAdView::kWallOffers : 1)) return false;
  followAd(offer);
  return true;
}

bool LocalAdNetwork::pressClose() {
  if (!view_ || !view_->closeShown()) return false;
  closeAd();
  return true;
}

int LocalAdNetwork::addListener(Listener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void LocalAdNetwork::removeListener(int id) {
  std::erase_if(listeners_, [&](auto& l) { return l.first == id; });
}

void LocalAdNetwork::emit(const AdEvent& event) {
  // The ids are copied and each is looked up again, since a listener may add or remove listeners
  // while being called; one added meanwhile does not get this event. The call goes to a copy, so a
  // listener can remove itself without destroying the function that is running.
  std::vector<int> ids;
  for (auto& l : listeners_) ids.push_back(l.first);
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.first == id; });
    if (it == listeners_.end()) continue;  // removed by an earlier listener
    Listener call = it->second;
    if (call) call(event);
  }
}

void LocalAdNetwork::emitLater(AdEvent event) {
  app_.timers().performWithDelay(owner_, 0, [this, event] { emit(event); });
}

void LocalAdNetwork::initBanner(const std::string& provider, const std::string& unitOrAppId) {
  banner_.ids[provider] = unitOrAppId;
}

void LocalAdNetwork::setCurrentBanner(const std::string& provider) { banner_.current = provider; }

void LocalAdNetwork::showBanner(float x, float y, bool testMode) {
  // The provider chosen by setCurrentBanner must be one already given to initBanner; otherwise the
  // banner state stays as it was.
  if (!banner_.ids.count(banner_.current)) {
    app_.log().info("ads: no banner network is set up to show");
    return;
  }
  banner_.visible = true;
  banner_.x = x, banner_.y = y, banner_.testMode = testMode;
  ++banner_.shows;
}

void LocalAdNetwork::hideBanner() {
  banner_.visible = false;
  ++banner_.hides;
}

}  // namespace eng
