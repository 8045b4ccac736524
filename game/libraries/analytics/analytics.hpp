#pragma once
#include <memory>
#include <string>

#include "engine/services/analytics_service.hpp"

namespace eng {
class App;
}

namespace lintrel {

struct BuildSettings;
struct ServiceSettings;

// The analytics facade every screen logs through: `analytics.logEvent("Quick Play Classic")`.
// Events are sent while the edition has analytics on; the service itself is started once at start-up.
class Analytics {
 public:
  explicit Analytics(eng::App& app);

  // Starts the service with the key of this store and edition, unless the test switch is on.
  void start(const BuildSettings& build, const ServiceSettings& services, bool googleDevice);
  void logEvent(const std::string& name);
  eng::AnalyticsService& _qdwAnalytics() { return *service_; }

 private:
  eng::App& app_;
  std::unique_ptr<eng::AnalyticsService> service_;
};

}  // namespace lintrel
