#include "engine/core/app.hpp"

#include <unistd.h>

#include <climits>
#include <ctime>
#include <algorithm>
#include <filesystem>

#include "engine/audio/audio.hpp"
#include "engine/backend/backend.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch_input.hpp"
#include "engine/native/alerts.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/services/services.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"

namespace eng {

namespace {
std::string executableDir() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  return std::filesystem::path(buf).parent_path().string();
}
}  // namespace

App::App(AppConfig config) : config_(std::move(config)), modules_(*this) {
  log_.echo = config_.echoLog;
  std::string docs = config_.documentsDir.empty() ? Files::defaultDocumentsDir(config_.appName) : config_.documentsDir;
  std::string settings = config_.settingsPath.empty() ? Files::defaultSettingsPath() : config_.settingsPath;
  files_ = std::make_unique<Files>(docs, docs + "/.tmp", settings);
  device_ = std::make_unique<Device>(clock_);
  if (config_.clockStart) device_->setClockStart(*config_.clockStart);
  random_.seed(seedFor(static_cast<double>(std::time(nullptr))));
  if (config_.assetRoot.empty()) config_.assetRoot = executableDir();
  transitions_ = std::make_unique<Transitions>();
  display_ = std::make_unique<Display>(*this);
  stage_ = std::make_unique<Stage>();
  touch_ = std::make_unique<TouchInput>(*stage_);
  audio_ = std::make_unique<Audio>(*this);
  alerts_ = std::make_unique<Alerts>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
  services_ = std::make_unique<Services>(*this);
  if (config_.backend == BackendKind::Headless) backend_ = makeHeadlessBackend(*this);
  if (config_.backend == BackendKind::Window)
    backend_ = makeWindowBackend(*this, {config_.windowTitle.empty() ? config_.appName : config_.windowTitle,
                                         config_.windowIcon});
}

App::~App() {
  // Game modules go first: they may still hold scenes' objects and call into the engine as they go.
  modules_.clear();
  // A listener's callback may hold the last share of a module, whose destructor cancels its owner:
  // let such callbacks go from a list of their own, so that cancel never walks a list being destroyed.
  { auto listeners = std::move(frameListeners_); frameListeners_.clear(); }
  // Network workers stop before the queue they post answers to goes.
  services_->shutdown();
  scenes_.reset();
  alerts_.reset();
  // Services cancel their timers and frame listeners as they go, so they go while those still exist
  // (members would otherwise be destroyed after the listener list, in reverse order of declaration).
  services_.reset();
  backend_.reset();
  // Modules first asked for while the engine went down go now, while the owners' cancel counts
  // (which their destructors write to) still stand.
  modules_.clear();
}

Renderer* App::renderer() { return backend_ ? &backend_->renderer() : nullptr; }

void App::cancelOwner(Owner owner) {
  ownerCancels_->cancelled(owner);
  timers_.cancelOwner(owner);
  transitions_->cancelOwner(owner);
  std::erase_if(frameListeners_, [&](auto& l) { return l.owner == owner; });
}

int App::addFrameListener(Owner owner, std::function<void()> fn) {
  frameListeners_.push_back({nextFrameListener_, owner, std::move(fn)});
  return nextFrameListener_++;
}

void App::removeFrameListener(int id) {
  std::erase_if(frameListeners_, [&](auto& l) { return l.id == id; });
}

void App::post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(postedMutex_);
  posted_.push_back(std::move(fn));
}

void App::step() {
  scenes_->processPending();
  clock_.advance();
  std::int64_t now = clock_.nowMs();
  timers_.fireDue(now);
  transitions_->update(now);
  display_->updateSprites(now);
  auto listeners = frameListeners_;
  for (auto& l : listeners) {
    bool alive = std::any_of(frameListeners_.begin(), frameListeners_.end(), [&](auto& f) { return f.id == l.id; });
    if (alive) l.fn();
  }
  runPosted();
}

void App::runPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(postedMutex_);
    work.swap(posted_);
  }
  for (auto& w : work) w();
}

void App::advanceMs(std::int64_t ms) {
  std::int64_t until = clock_.nowMs() + ms;
  while (clock_.nowMs() < until) step();
}

bool App::draw() {
  if (!backend_) return false;
  backend_->renderer().draw(stage_->root(), stage_->clearColor, clock_.nowMs());
  backend_->present();
  return true;
}

std::string App::assetPath(const std::string& relative) const {
  if (!relative.empty() && relative[0] == '/') return relative;
  return config_.assetRoot + "/" + relative;
}

}  // namespace eng
