#pragma once
#include <memory>

namespace eng {

class App;

// The outside services (game network, social network, store, ads, push, analytics, cloud documents,
// match client). Each is an interface with a local implementation that works on this machine; they
// join here as the game comes to need them.
class Services {
 public:
  explicit Services(App& app) : app_(app) {}
  App& app() { return app_; }

 private:
  App& app_;
};

}  // namespace eng
