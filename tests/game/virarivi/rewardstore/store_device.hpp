#pragma once
#include <memory>
#include <string>

#include "engine/native/alerts.hpp"
#include "engine/services/local_store.hpp"
#include "engine/services/services.hpp"
#include "engine/system/device.hpp"
#include "engine/system/json_document.hpp"
#include "game/libraries/catalog/catalog.hpp"
#include "game/libraries/transaction/transaction.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/main/basic/edition.hpp"
#include "support/headless_device.hpp"
#include "support/stored_globals.hpp"

namespace storetest {

using nlohmann::json;

// One device on a documents folder that outlives it: a test ends a device where a crash would and
// starts another on the same documents, as the player's next launch would.
class Devices {
 public:
  Devices() { start(); }

  eng::App& start() {
    device_.reset();
    device_ = std::make_unique<testing_support::HeadlessDevice>(
        lintrel::basic::edition(), testing_support::DeviceSetup{.documentsDir = documents_.file("documents")});
    app().module<lintrel::Transaction>().startStore();
    app().step();
    return app();
  }
  // The device stops where it stands: nothing more runs, nothing is saved.
  eng::App& crashAndRestart() { return start(); }

  eng::App& app() { return device_->app(); }
  lintrel::Virarivi& lib() { return device_->lib(); }
  lintrel::Catalog& catalog() { return app().module<lintrel::Catalog>(); }
  lintrel::Transaction& layer() { return app().module<lintrel::Transaction>(); }
  eng::LocalStore& store() { return app().services().localStore(); }
  json globals() { return testing_support::storedGlobals(lib()); }
  json product(const std::string& id) { return *catalog().findProduct(id); }
  json statement() { return globals().value("transactions", json::array()); }
  long long caps() { return globals().value("zynCapBalance", 10LL); }

 private:
  testing_support::TempDir documents_;
  std::unique_ptr<testing_support::HeadlessDevice> device_;
};

inline constexpr const char* kCapsPack = "brzl.es.boosts.11";
inline constexpr const char* kWeek50 = "brzl.es.boosts.7";
inline constexpr const char* kWeek100 = "brzl.es.boosts.8";
inline constexpr const char* kMonth50 = "brzl.es.boosts.9";

}  // namespace storetest
