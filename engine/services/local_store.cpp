/*
 * Sells the offered products through a sheet and keeps each purchase in a ledger file until it is
 * finished. purchase opens the sheet, answer turns the player's choice into a transaction, and
 * tell hands it to the listener. The ledger is not held in memory: each change reads the document,
 * edits it and writes it back. init must come first, since purchase and loadProducts do nothing
 * before it.
 */
#include "engine/services/local_store.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"
#include "engine/services/purchase_sheet_view.hpp"
#include "engine/services/sandbox_ledger.hpp"
#include "engine/system/record_fields.hpp"

namespace eng {

const char* transactionStateName(StoreTransaction::State state) {
  switch (state) {
    case StoreTransaction::State::Purchased: return "purchased";
    case StoreTransaction::State::Cancelled: return "cancelled";
    case StoreTransaction::State::Failed: return "failed";
  }
  return "?";
}

LocalStore::LocalStore(App& app) : app_(app), owner_(app.newOwner()) {}

LocalStore::~LocalStore() {
  app_.cancelOwner(owner_);
  sheet_.reset();
}

void LocalStore::offer(StoreProduct product) {
  // An identifier stays unique in the list: offering it again replaces the old product and moves
  // it to the end.
  std::erase_if(products_, [&](auto& p) { return p.productIdentifier == product.productIdentifier; });
  products_.push_back(std::move(product));
}

void LocalStore::init(Listener listener) {
  listener_ = std::move(listener);
  active_ = true;
  // Entries that mean nothing are dropped from the document now, so they are logged once and
  // never told again.
  bool dropped = false;
  SandboxLedger ledger = readLedger(&dropped);
  if (dropped) writeLedger(ledger);
  // Whatever was bought and never finished is told again, as a platform store does at start.
  for (const StoreTransaction& t : ledger.unfinished)
    app_.timers().performWithDelay(owner_, 0, [this, t] { tell(t); });
}

void LocalStore::loadProducts(const std::vector<std::string>& ids, ProductsLoaded done) {
  // The callback is not called in this case, so callers should ask canLoadProducts first.
  if (!canLoadProducts()) return;
  std::vector<StoreProduct> found;
  // The result follows the order of ids: an unknown id is left out, and a repeated one gives its
  // product twice.
  for (const auto& id : ids)
    for (const auto& p : products_)
      if (p.productIdentifier == id) found.push_back(p);
  app_.timers().performWithDelay(owner_, 0, [done = std::move(done), found] {
    if (done) done(found);
  });
}

void LocalStore::purchase(const std::string& productIdentifier) {
  if (!active_) return;
  if (sheet_) {
    app_.log().info("store: a purchase sheet is already up");
    return;
  }
  auto it = std::find_if(products_.begin(), products_.end(),
                         [&](auto& p) { return p.productIdentifier == productIdentifier; });
  if (it == products_.end()) {
    StoreTransaction failed;
    failed.state = StoreTransaction::State::Failed, failed.productIdentifier = productIdentifier;
    failed.errorString = "unknown product";
    // This transaction has no identifier and never enters the ledger, so there is nothing to
    // finish.
    app_.timers().performWithDelay(owner_, 0, [this, failed] { tell(failed); });
    return;
  }
  // The sheet answers only yes or no, so the product is remembered here for answer.
  sheetProduct_ = productIdentifier;
  sheet_ = std::make_unique<PurchaseSheetView>(app_, *it, [this](bool confirmed) {
    // Answered at the next step, so that the closing tap ends on the sheet and not on the game.
    app_.timers().performWithDelay(owner_, 0, [this, confirmed] { answer(confirmed); });
  });
}

bool LocalStore::confirmSheet() {
  if (!sheet_) return false;
  answer(true);
  return true;
}

bool LocalStore::cancelSheet() {
  if (!sheet_) return false;
  answer(false);
  return true;
}

void LocalStore::answer(bool confirmed) {
  // Two taps in one step queue two answers; the second finds the sheet gone and stops here, so one
  // sheet does not buy twice.
  if (!sheet_) return;
  // The sheet goes before the listener is told, so the listener may start another purchase from
  // inside the event.
  sheet_.reset();
  const std::string id = sheetProduct_;
  StoreTransaction t;
  t.productIdentifier = id;
  if (!confirmed) {
    t.state = StoreTransaction::State::Cancelled;
  } else if (behaviour.failPurchases) {
    t.state = StoreTransaction::State::Failed, t.errorString = "the sandbox store declined the payment";
  } else {
    // The purchase is written to the ledger before it is told, so one cut off in between is told
    // again by the next init.
    t = newPurchase(id);
  }
  tell(t);
  // Both events carry the same identifier, and the ledger holds a single entry for them.
  if (t.state == StoreTransaction::State::Purchased && behaviour.duplicateEvents) tell(t);
}

SandboxLedger LocalStore::readLedger(bool* dropped) const {
  auto doc = app_.module<JsonDocuments>().readObject(app_.files().documentPath(kLedgerFile));
  // With no document to read, an empty object gives an empty ledger.
  const nlohmann::json record = doc ? std::move(*doc) : nlohmann::json::object();
  FieldReader reader(record, kLedgerFile);
  SandboxLedger ledger = SandboxLedger::from(reader);
  app_.module<RecordLosses>().report(reader);
  if (dropped) *dropped = !reader.losses().empty();
  return ledger;
}

bool LocalStore::writeLedger(const SandboxLedger& ledger) {
  return app_.module<JsonDocuments>().write(app_.files().documentPath(kLedgerFile), ledger.toJson());
}

// Records a purchase and returns it. The state is left at the type's default, as it is for entries
// read back from the ledger, which does not store it.
StoreTransaction LocalStore::newPurchase(const std::string& productIdentifier) {
  SandboxLedger ledger = readLedger();
  // nextSerial changes only this copy; writeLedger below saves it together with the new entry.
  // With the clock at 500 and a last serial of 6, the identifier is "sandbox-500-7".
  const long long serial = ledger.nextSerial();
  StoreTransaction t;
  t.identifier = "sandbox-" + std::to_string(app_.device().now()) + "-" + std::to_string(serial);
  t.productIdentifier = productIdentifier;
  t.receipt = nlohmann::json{{"store", "sandbox"}, {"transaction", t.identifier}, {"product", productIdentifier},
                             {"purchaseTime", app_.device().now()}}.dump();
  ledger.unfinished.push_back(t);
  writeLedger(ledger);
  return t;
}

// Skips the sheet, the list of offered products and failPurchases. The ledger has the purchase at
// once, and the event follows at the next step.
void LocalStore::injectUnsolicited(const std::string& productIdentifier) {
  StoreTransaction t = newPurchase(productIdentifier);
  app_.timers().performWithDelay(owner_, 0, [this, t] { tell(t); });
}

void LocalStore::finishTransaction(const StoreTransaction& transaction) {
  if (transaction.identifier.empty() || behaviour.dropFinishes) return;
  SandboxLedger ledger = readLedger();
  // The file is written only when an entry was removed, so finishing the same transaction twice
  // leaves it alone the second time.
  if (std::erase_if(ledger.unfinished, [&](auto& t) { return t.identifier == transaction.identifier; }) > 0)
    writeLedger(ledger);
}

std::vector<StoreTransaction> LocalStore::unfinished() const { return readLedger().unfinished; }

void LocalStore::tell(const StoreTransaction& transaction) {
  // The copy keeps the callable alive if the listener calls init and replaces listener_.
  Listener call = listener_;
  if (call) call(transaction);
}

}  // namespace eng
