#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class App;

// Per-App state of the game's modules. A module is any type constructible from App&; it is made on
// first use and lives as long as the App, so two Apps never share module state.
class ModuleRegistry {
 public:
  explicit ModuleRegistry(App& app) : app_(app) {}
  ~ModuleRegistry() { clear(); }

  // Destroys in reverse order of creation: later modules may use earlier ones while they go.
  void clear() {
    while (!order_.empty()) {
      modules_.erase(order_.back());
      order_.pop_back();
    }
  }

  template <class T>
  T& get() {
    auto key = std::type_index(typeid(T));
    auto it = modules_.find(key);
    if (it == modules_.end()) {
      auto holder = std::shared_ptr<void>(new T(app_), [](void* p) { delete static_cast<T*>(p); });
      it = modules_.emplace(key, std::move(holder)).first;
      order_.push_back(key);
    }
    return *static_cast<T*>(it->second.get());
  }

  template <class T>
  bool has() const {
    return modules_.count(std::type_index(typeid(T))) != 0;
  }

 private:
  App& app_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> modules_;
  std::vector<std::type_index> order_;
};

}  // namespace eng
