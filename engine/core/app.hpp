#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/frame_clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/module_registry.hpp"
#include "engine/core/owner.hpp"
#include "engine/core/random.hpp"
#include "engine/core/timers.hpp"

namespace eng {

class Transitions;
class Display;
class Stage;
class TouchInput;
class SceneManager;
class Alerts;
class Audio;
class Device;
class Files;
class Renderer;
class Backend;
class Services;

enum class BackendKind { None, Headless, Window };

struct AppConfig {
  std::string appName = "lintrel";
  // The player's documents folder; empty means $XDG_DATA_HOME/<appName>.
  std::string documentsDir;
  // The device settings file (service ids and keys); empty means $XDG_CONFIG_HOME/lintrel/settings.json.
  std::string settingsPath;
  // The folder that holds assets/; empty means the folder of the running executable.
  std::string assetRoot;
  // Seeds every random source when set; otherwise each source seeds itself as the game says.
  std::optional<double> seed;
  // Makes the device clock start here and follow the frame clock.
  std::optional<std::int64_t> clockStart;
  BackendKind backend = BackendKind::None;
  // The window's title and icon (a game-relative picture); the title defaults to appName.
  std::string windowTitle;
  std::string windowIcon;
  bool audio = true;
  bool echoLog = true;
};

// One device. It owns the engine and the state of every game module; nothing is process-wide, so
// two Apps can play against each other in one process.
class App {
 public:
  explicit App(AppConfig config = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  const AppConfig& config() const { return config_; }

  FrameClock& clock() { return clock_; }
  Timers& timers() { return timers_; }
  Transitions& transitions() { return *transitions_; }
  Display& display() { return *display_; }
  Stage& stage() { return *stage_; }
  TouchInput& touch() { return *touch_; }
  SceneManager& scenes() { return *scenes_; }
  Alerts& alerts() { return *alerts_; }
  Audio& audio() { return *audio_; }
  Device& device() { return *device_; }
  Files& files() { return *files_; }
  Services& services() { return *services_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Renderer* renderer();
  Backend* backend() { return backend_.get(); }

  // Game modules: one instance per App, made on first use.
  template <class T>
  T& module() {
    return modules_.get<T>();
  }
  ModuleRegistry& modules() { return modules_; }

  Owner newOwner() { return nextOwner_++; }
  // Cancels every timer, transition and frame listener the owner scheduled, and ends its module
  // events and the answers held for it (engine/core/owned_event.hpp).
  void cancelOwner(Owner owner);
  // The owner from now until its next cancel.
  OwnerLife ownerLife(Owner owner) const { return {ownerCancels_, owner}; }

  // The seed a random source should use: the App's seed when one was given, else the fallback.
  double seedFor(double fallback) const { return config_.seed ? *config_.seed : fallback; }

  // Called once per frame, after timers and transitions.
  int addFrameListener(Owner owner, std::function<void()> fn);
  void removeFrameListener(int id);

  // Runs fn on the frame thread at the next step; safe from any thread (network answers).
  void post(std::function<void()> fn);
  // Runs the work posted from other threads so far, without a frame: the clock stays where it is.
  void runPosted();

  // One frame: pending scene changes, clock, timers, transitions, sprites, frame listeners, posted work, draw.
  void step();
  void advanceMs(std::int64_t ms);  // steps frames until the clock has moved at least ms
  bool draw();                      // draws the stage through the back end, if any

  // Full path of a game-relative asset path such as "assets/game/piece_1.png".
  std::string assetPath(const std::string& relative) const;

  bool quitRequested = false;

 private:
  AppConfig config_;
  // First, so it goes last: anything destroyed with the app may still cancel its owner.
  std::shared_ptr<OwnerCancels> ownerCancels_ = std::make_shared<OwnerCancels>();
  Log log_;
  FrameClock clock_;
  Timers timers_;
  Random random_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<Files> files_;
  std::unique_ptr<Transitions> transitions_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<Stage> stage_;
  std::unique_ptr<TouchInput> touch_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Alerts> alerts_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Services> services_;
  ModuleRegistry modules_;
  Owner nextOwner_ = 1;

  struct FrameListener {
    int id;
    Owner owner;
    std::function<void()> fn;
  };
  std::vector<FrameListener> frameListeners_;
  int nextFrameListener_ = 1;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace eng
