#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/services/store.hpp"

namespace eng {

class App;
class PurchaseSheetView;
struct SandboxLedger;

// The sandbox store of this machine, in the shape of the platform stores. Real money never moves:
// a purchase opens an in-engine sheet that says so, and the player confirms or cancels it. Product
// data comes from the products the game lists with `offer`; transactions get identifiers and a
// receipt, and every purchased transaction is kept in the documents folder (store-sandbox.json)
// until the game finishes it, so that a start after a crash tells it again.
class LocalStore : public Store {
 public:
  static constexpr const char* kLedgerFile = "store-sandbox.json";

  // Faults a test can ask for.
  struct Behaviour {
    bool cannotLoadProducts = false;
    bool failPurchases = false;
    bool duplicateEvents = false;  // every purchased event is told twice
    bool dropFinishes = false;     // finishing never reaches the store, as when the app stops first
  };

  explicit LocalStore(App& app);
  ~LocalStore() override;

  void offer(StoreProduct product);

  void init(Listener listener) override;
  bool isActive() const override { return active_; }
  bool canLoadProducts() const override { return active_ && !behaviour.cannotLoadProducts; }
  void loadProducts(const std::vector<std::string>& productIdentifiers, ProductsLoaded done) override;
  void purchase(const std::string& productIdentifier) override;
  void finishTransaction(const StoreTransaction& transaction) override;

  Behaviour behaviour;
  // A purchased event nobody asked for, as a store sends for a purchase made elsewhere.
  void injectUnsolicited(const std::string& productIdentifier);
  // The player's hand on the sheet; false when no sheet is up.
  bool confirmSheet();
  bool cancelSheet();
  bool sheetShown() const { return sheet_ != nullptr; }
  // Purchased transactions not yet finished, oldest first.
  std::vector<StoreTransaction> unfinished() const;

 private:
  void answer(bool confirmed);
  StoreTransaction newPurchase(const std::string& productIdentifier);
  void tell(const StoreTransaction& transaction);
  void keep(const StoreTransaction& transaction);
  // The ledger document, typed; `dropped` tells whether reading it lost anything.
  SandboxLedger readLedger(bool* dropped = nullptr) const;
  bool writeLedger(const SandboxLedger& ledger);

  App& app_;
  Owner owner_;
  bool active_ = false;
  Listener listener_;
  std::vector<StoreProduct> products_;
  std::unique_ptr<PurchaseSheetView> sheet_;
  std::string sheetProduct_;
};

}  // namespace eng
