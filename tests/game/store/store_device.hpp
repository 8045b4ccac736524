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
#include "game/main/edition.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/theme.hpp"
#include "support/test_app.hpp"

namespace storetest {

using nlohmann::json;

// One device on a documents folder that outlives it: a test ends a device where a crash would and
// starts another on the same documents, as the player's next launch would.
class Devices {
 public:
  Devices() { start(); }

  eng::App& start() {
    app_.reset();
    auto config = testing_support::testConfig(dir_, eng::BackendKind::Headless);
    config.appName = lintrel::basic::edition().appName;
    config.audio = false;
    app_ = std::make_unique<eng::App>(config);
    lintrel::applyEdition(*app_, lintrel::basic::edition());
    app_->module<lintrel::Theme>().fill("material");
    app_->module<lintrel::Sounds>().setUp();
    app_->module<lintrel::Transaction>().startStore();
    app_->step();
    return *app_;
  }
  // The device stops where it stands: nothing more runs, nothing is saved.
  eng::App& crashAndRestart() { return start(); }

  eng::App& app() { return *app_; }
  lintrel::Virarivi& lib() { return app_->module<lintrel::Virarivi>(); }
  lintrel::Catalog& catalog() { return app_->module<lintrel::Catalog>(); }
  lintrel::Transaction& layer() { return app_->module<lintrel::Transaction>(); }
  eng::LocalStore& store() { return app_->services().localStore(); }
  json globals() { return lib().getGlobals(); }
  json product(const std::string& id) { return *catalog().findProduct(id); }
  json statement() { return globals().value("transactions", json::array()); }
  long long caps() { return globals().value("zynCapBalance", 10LL); }

 private:
  testing_support::TempDir dir_;
  std::unique_ptr<eng::App> app_;
};

inline constexpr const char* kCapsPack = "brzl.es.boosts.11";
inline constexpr const char* kWeek50 = "brzl.es.boosts.7";
inline constexpr const char* kWeek100 = "brzl.es.boosts.8";
inline constexpr const char* kMonth50 = "brzl.es.boosts.9";

}  // namespace storetest
