/*
 * Picks the analytics key at start-up and passes events on to the service while the settings allow
 * them.
 */
#include "game/libraries/analytics/analytics.hpp"

#include "engine/core/app.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

Analytics::Analytics(eng::App& app) : app_(app), service_(std::make_unique<eng::AnalyticsService>(app)) {}

void Analytics::start(const BuildSettings& build, const ServiceSettings& keys, bool googleDevice) {
  if (build.testMode) return;
  std::string key;
  // The Amazon flag is tested first, so it wins even on a Google device, and that store has one
  // key for both editions.
  if (build.amazon) key = keys.amazonAnalyticsId;
  else if (googleDevice) key = build.buildPro ? keys.googleProAnalyticsId : keys.googleAnalyticsId;
  else key = build.buildPro ? keys.appleProAnalyticsId : keys.appleAnalyticsId;
  service_->init(key);
}

void Analytics::logEvent(const std::string& name) {
  if (!app_.module<Virarivi>().settings().analyticsEnabled) return;
  service_->logEvent(name);
}

}  // namespace lintrel
