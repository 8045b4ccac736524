#pragma once
#include <string>

namespace eng {

class App;

// The analytics service: named events, each appended with the device time to a log in the
// documents folder, one JSON object a line. The app key picks the account and is never written out.
class AnalyticsService {
 public:
  explicit AnalyticsService(App& app, std::string logName = "analytics-events.jsonl");
  void init(const std::string& appKey);
  bool started() const { return started_; }
  void logEvent(const std::string& name);
  const std::string& logPath() const { return path_; }

 private:
  App& app_;
  std::string path_;
  bool started_ = false;
};

}  // namespace eng
