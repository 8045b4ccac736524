#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace eng {
class App;
}

namespace lintrel {

struct Edition;
struct GlobalsRecord;

// What start-up decides for the whole run.
struct StartupState {
  explicit StartupState(eng::App&) {}
  // The edition as the globals document names it: "basic" or "premium".
  std::string buildMode;
};

// Runs the start-up sequence of the edition on a fresh App: services, edition, the current profile,
// sounds and channels, documents, volumes, the asset table, the listeners. The first scene shows
// when the application start event arrives.
void startApp(eng::App& app, const Edition& edition);

// The push callback: it only notes the message.
void DidReceiveRemoteNotification(eng::App& app, const std::string& message, const std::string& data, bool active);
// Runs at application start: defers registration until the first career game on devices that ask
// for permission, then starts the push service.
void startPushService(eng::App& app, const GlobalsRecord& globalsAtStart);

}  // namespace lintrel
