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

namespace {
// Whether the log ends inside a line (an append stopped half-way): the next event must then begin a
// line of its own, or the two would merge and neither would read.
bool endsMidLine(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  char last = 0;
  return in.get(last) && last != '\n';
}
}  // namespace

void AnalyticsService::logEvent(const std::string& name) {
  nlohmann::json line = {{"time", app_.device().now()}, {"event", name}};
  bool newLineFirst = endsMidLine(path_);
  std::ofstream out(path_, std::ios::app);
  if (newLineFirst) out << "\n";
  out << line.dump() << "\n";
  if (!out && !app_.files().inUnusableDocuments(path_)) app_.log().error("could not append to the analytics log");
}

}  // namespace eng
