#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/display/display_object.hpp"

namespace eng {

class App;
using SceneParams = nlohmann::json;

// One screen. The manager calls its steps in this order: create (once per build), willEnter and
// didEnter (every visit), willExit and didExit (every departure), destroy (when purged or removed).
// Everything the scene schedules under owner() is cancelled when it exits; under lifetime(), when
// the scene itself goes.
class Scene {
 public:
  explicit Scene(App& app);
  virtual ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  virtual void create(const SceneParams& params) {}
  virtual void willEnter(const SceneParams& params) {}
  virtual void didEnter(const SceneParams& params) {}
  virtual void willExit() {}
  virtual void didExit() {}
  virtual void destroy() {}
  // On the scene below an overlay.
  virtual void overlayBegan(const std::string& overlayKey) {}
  virtual void overlayEnded(const std::string& overlayKey) {}

  Group& view() { return *view_; }
  const GroupPtr& viewPtr() const { return view_; }
  // Cancelled at every exit: timers, transitions and frame listeners of a visit.
  Owner owner() const { return owner_; }
  // Cancelled when the scene goes (purged or removed): what must outlive a visit, such as a module
  // event the scene hears while another screen shows.
  Owner lifetime() const { return lifetime_; }
  const std::string& key() const { return key_; }
  App& app() { return app_; }

 private:
  friend class SceneManager;
  App& app_;
  GroupPtr view_;
  Owner owner_;
  Owner lifetime_;
  std::string key_;
};

}  // namespace eng
