#include "engine/services/analytics_service.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"

namespace eng {

AnalyticsService::AnalyticsService(App& app, std::string logName)
    : app_(app), path_(app.files().documentPath(logName)) {}

void AnalyticsService::init(const std::string&) { started_ = true; }

void AnalyticsService::logEvent(const std::string& name) {
  nlohmann::json line = {{"time", app_.device().now()}, {"event", name}};
  std::ofstream out(path_, std::ios::app);
  out << line.dump() << "\n";
  if (!out) app_.log().error("could not append to the analytics log");
}

}  // namespace eng
