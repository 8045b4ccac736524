#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/services/store.hpp"
#include "game/libraries/transaction/purchase_result.hpp"
#include "game/libraries/virarivi/transaction_record.hpp"

namespace eng {
class App;
}

namespace lintrel {

struct GlobalsRecord;

// The one path by which the extras store takes payment, one per device: app.module<Transaction>().
//
// A paid purchase is granted in the same write of the globals document as its statement line, and
// only then is the store's transaction finished: a crash before that write leaves the store's
// transaction unfinished, so the store tells it again at the next start and it is granted then; a
// crash after it leaves the line in the statement, so the retold transaction is only finished. A
// transaction identifier already in the statement is never granted again.
class Transaction {
 public:
  using Callback = std::function<void(std::optional<PurchaseResult>)>;

  explicit Transaction(eng::App& app);

  // Chooses the platform store, once per run (never on a Kindle device, which gets the
  // store-unavailable alert each time).
  void init();
  // Start-up: starts the store with the listener, so that purchases left unfinished by a crash are
  // told, granted and finished before any screen asks.
  void startStore();

  void purchase(const nlohmann::json& product, const std::string& paymentType, Callback onComplete);
  void purchaseWithIap(const nlohmann::json& product, Callback onComplete);
  void purchaseWithRewardPoints(const nlohmann::json& product, Callback onComplete);
  void handleIapTransaction(const eng::StoreTransaction& transaction);
  void finishTransaction(PurchaseResult result, Callback onFinished);

  // A real-money purchase waits for the store's answer; the screens keep Purchase shut meanwhile.
  bool purchasePending() const { return purchaseProduct.has_value(); }

  bool initialized = false;
  eng::Store* store = nullptr;
  std::string storeName;
  std::optional<nlohmann::json> purchaseProduct;
  Callback onPurchaseComplete, onPurchaseFinishedComplete;

 private:
  TransactionRecord record(const nlohmann::json& product, const std::string& transactionId);
  bool alreadyBooked(const GlobalsRecord& globals, const std::string& transactionId) const;
  void bookPurchase(const eng::StoreTransaction& transaction);
  void deliver(PurchaseResult result);

  eng::App& app_;
};

// The store-unavailable alert of Kindle devices; "OK" leads to the main menu.
void showStoreUnavailable(eng::App& app);

}  // namespace lintrel
