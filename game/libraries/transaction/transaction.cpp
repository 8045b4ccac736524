/*
 * Takes payment for extras, in real money through the platform store or in reward points, and
 * books each payment as a statement line plus a catalogue grant in the globals document. A store
 * purchase spans two steps: purchaseWithIap remembers the product and callback, and the store's
 * answer arrives later through the listener that startStore registers, to be booked and handed on
 * by deliver. A reward-point purchase is checked, booked and answered within one call.
 * finishTransaction is a separate last step for the caller, which only adds the finish code to a
 * result.
 */
#include "game/libraries/transaction/transaction.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/native/alerts.hpp"
#include "engine/services/local_store.hpp"
#include "engine/services/services.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/catalog/catalog.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "game/libraries/virariviui/navigation.hpp"

namespace lintrel {

namespace cp = catalogProduct;
using namespace virariviprofile;

namespace {
constexpr const char* kDateFormat = "%m/%d/%Y %H:%M";
}

void showStoreUnavailable(eng::App& app) {
  app.alerts().show("Extras Store", "In-app purchasing is not currently available on this platform.", {"OK"},
                    [&app](int) { app.module<Navigation>().navigate("menu"); });
}

Transaction::Transaction(eng::App& app) : app_(app) {}

void Transaction::init() {
  auto& lib = app_.module<Virarivi>();
  if (lib.deviceIsKindle()) return showStoreUnavailable(app_);
  if (initialized) return;
  // Set before the settings check, so with purchases switched off the store pointer stays null for
  // the whole run, and startStore and purchaseWithIap return at their null checks.
  initialized = true;
  if (!lib.settings().S_inAppPurchasesEnabled) return;
  storeName = lib.deviceIsAndroid() ? "google" : "apple";
  // Both platform stores are the sandbox store on this machine; it sells what the catalogue lists,
  // at the catalogue's prices in dollars, as the products would be set up in a real store.
  store = &app_.services().store();
  // The name and price fall back to empty text, so a product without a price is offered as a bare
  // "$".
  for (auto& [key, category] : app_.module<Catalog>().all())
    for (const auto& p : category.products)
      app_.services().localStore().offer(
          {p.value(cp::productId, ""), p.value(cp::name, ""), "$" + p.value(cp::iapCurrency, "")});
}

void Transaction::startStore() {
  // Tested ahead of init, which would otherwise raise its alert during start-up on a Kindle.
  if (app_.module<Virarivi>().deviceIsKindle()) return;
  init();
  if (!store) return;
  auto& catalog = app_.module<Catalog>();
  // This flag lives in the catalogue module, not here; it keeps a second call from registering the
  // listener again.
  if (catalog.iapInitialized) return;
  // The listener captures this object, so it must still exist whenever the store reports a
  // transaction.
  store->init([this](const eng::StoreTransaction& t) { handleIapTransaction(t); });
  catalog.iapInitialized = true;
}

// A payment type other than the two known ones starts nothing, and onComplete is then not called.
void Transaction::purchase(const nlohmann::json& product, const std::string& paymentType, Callback onComplete) {
  if (paymentType == rewardPointType) purchaseWithRewardPoints(product, std::move(onComplete));
  else if (paymentType == iapType) purchaseWithIap(product, std::move(onComplete));
}

void Transaction::purchaseWithIap(const nlohmann::json& product, Callback onComplete) {
  // One store purchase at a time: a call made while another is pending returns without calling
  // onComplete, and the waiting product and callback stay as they were.
  if (!store || purchasePending()) return;
  purchaseProduct = product;
  onPurchaseComplete = std::move(onComplete);
  // The store is asked for the storeIdentifier in the product's store data, or for the productId
  // where there is none.
  const auto& data = product.value(cp::iapData, nlohmann::json::object());
  store->purchase(data.value(cp::storeIdentifier, product.value(cp::productId, "")));
}

// Fills only what both payment kinds share; the caller adds the amounts and the flags telling
// which kind was used.
TransactionRecord Transaction::record(const nlohmann::json& product, const std::string& transactionId) {
  TransactionRecord line;
  line.date = app_.device().formatNow(kDateFormat);
  line.productIdentifier = product.value(cp::productId, "");
  line.transactionIdentifier = transactionId;
  line.productName = product.value(cp::name, "");
  return line;
}

bool Transaction::alreadyBooked(const GlobalsRecord& g, const std::string& transactionId) const {
  for (const TransactionRecord& line : g.transactions)
    if (line.transactionIdentifier == transactionId) return true;
  return false;
}

void Transaction::handleIapTransaction(const eng::StoreTransaction& t) {
  using State = eng::StoreTransaction::State;
  // Of the remaining states, Cancelled gets its own code and any other is answered as a failure.
  // An empty product identifier counts as an answer to the pending purchase.
  if (t.state == State::Purchased) return bookPurchase(t);
  // A cancel or failure answers the pending purchase; without one there is nothing to tell.
  const bool ours = purchaseProduct && (t.productIdentifier.empty() ||
                                        t.productIdentifier == purchaseProduct->value(cp::productId, ""));
  store->finishTransaction(t);
  if (!ours) return;
  // The product is copied into the result here because deliver clears purchaseProduct before it
  // calls back.
  PurchaseResult result{*purchaseProduct, iapType};
  if (t.state == State::Cancelled) {
    result.resultCode = resultCodes::iapPurchaseCancelled;
  } else {
    result.resultCode = resultCodes::iapPurchaseFailed;
    app_.alerts().show(S_iapFailed_Title, S_iapFailed_Message, {S_iapFailed_OK});
  }
  deliver(std::move(result));
}

void Transaction::bookPurchase(const eng::StoreTransaction& t) {
  auto& catalog = app_.module<Catalog>();
  nlohmann::json* product = catalog.findProduct(t.productIdentifier);
  if (!product) {
    // Left unfinished: the store tells it again, and a build that knows the product grants it.
    app_.log().error("store: a purchase of the unknown product \"" + t.productIdentifier + "\" waits");
    return;
  }
  auto& lib = app_.module<Virarivi>();
  // The line and the grant are made on this local record; if the save fails it is simply dropped
  // on return.
  GlobalsRecord g = lib.globals();
  if (alreadyBooked(g, t.identifier)) {
    app_.log().info("store: transaction " + t.identifier + " was granted before; finishing it");
    store->finishTransaction(t);
    return;
  }
  TransactionRecord line = record(*product, t.identifier);
  line.amountText = product->value(cp::iapCurrency, "");
  line.iapUsed = true;
  line.rewardPointsUsed = false;
  g.transactions.push_back(line);
  PurchaseResult result{*product, iapType, resultCodes::iapPurchaseSuccessful, line.toJson()};
  result.finalMessage = catalog.grant(g, *product);
  // The line and the grant go to disk in one write, before the store hears the purchase is done.
  if (!lib.saveGlobals(g)) {
    // Not granted and not finished: the store tells it again at the next start. The screen hears
    // of a failure now, so that it never waits for an answer that this run cannot give.
    app_.log().error("store: the purchase could not be saved; the store will tell it again");
    if (purchaseProduct && purchaseProduct->value(cp::productId, "") == t.productIdentifier) {
      app_.alerts().show(S_iapFailed_Title, S_iapFailed_Message, {S_iapFailed_OK});
      deliver({*purchaseProduct, iapType, resultCodes::iapPurchaseFailed});
    }
    return;
  }
  store->finishTransaction(t);
  app_.module<Analytics>().logEvent("IAP Purchase Complete");
  // amountText was set above, so it can be dereferenced; atof makes 4.99 of "4.99" and 0 of the
  // empty text of a product without a price.
  app_.module<PushFacade>().pushService().reportPurchase(std::atof(line.amountText->c_str()));
  // A transaction told again at start-up has no pending product to match, so it is granted and
  // logged without any callback.
  const bool ours = purchaseProduct && purchaseProduct->value(cp::productId, "") == t.productIdentifier;
  if (ours) deliver(std::move(result));
  else app_.log().info("store: granted " + t.productIdentifier + " from a transaction no purchase here waited for");
}

// The pending product is cleared before the callback runs, so the callback already sees
// purchasePending() as false and may start another purchase. It runs from a local copy because
// such a purchase replaces onPurchaseComplete during the call.
void Transaction::deliver(PurchaseResult result) {
  purchaseProduct.reset();
  Callback call = onPurchaseComplete;
  if (call) call(std::move(result));
}

void Transaction::purchaseWithRewardPoints(const nlohmann::json& product, Callback onComplete) {
  onPurchaseComplete = std::move(onComplete);
  auto& lib = app_.module<Virarivi>();
  GlobalsRecord g = lib.globals();
  PurchaseResult result{product, rewardPointType};
  // Negative balances and prices both count as 0, so a purchase can never add points. With a
  // balance of 500 and a price of 300, 200 remain; with a balance of 200 the same price gives
  // failureInsufficientFunds and nothing is booked or saved.
  const long long balance = std::max(0LL, g.rewardPointBalance);
  const long long price = std::max(0LL, eng::saturatingWhole(product.value(cp::pointsnum, 0.0)));
  if (balance < price) {
    result.resultCode = resultCodes::failureInsufficientFunds;
  } else {
    const long long after = balance - price;
    g.rewardPointBalance = after;
    // No store issues an identifier for this payment, so one is made from the current time and the
    // product: 1000 and "x" give "1000-x".
    const std::string id = std::to_string(app_.device().now()) + "-" + product.value(cp::productId, "");
    TransactionRecord line = record(product, id);
    line.amountPoints = static_cast<double>(price);
    line.previousRewardPointBalance = static_cast<double>(balance);
    line.postRewardPointsBalance = static_cast<double>(after);
    line.iapUsed = false;
    line.rewardPointsUsed = true;
    g.transactions.push_back(line);
    // The payment, its line and the grant in one write.
    result.finalMessage = app_.module<Catalog>().grant(g, product);
    lib.saveGlobals(g);
    result.transaction = line.toJson();
    result.updatedBalance = after;
    result.resultCode = resultCodes::rewardPointsPurchaseSuccessful;
  }
  Callback call = onPurchaseComplete;
  if (call) call(std::move(result));
}

// Touches neither the store nor the globals. Any type other than rewardPointType gets the iap
// finish code, and the event is logged for reward points alone, since bookPurchase logs its own.
void Transaction::finishTransaction(PurchaseResult result, Callback onFinished) {
  onPurchaseFinishedComplete = std::move(onFinished);
  // The grant went to disk with the payment; finishing tells the screen what it said.
  if (result.type == rewardPointType) {
    app_.module<Analytics>().logEvent("RP Purchase Complete");
    result.finishCode = resultCodes::rewardPointsFinishSuccessful;
  } else {
    result.finishCode = resultCodes::iapPointsFinishSuccessful;
  }
  Callback call = onPurchaseFinishedComplete;
  if (call) call(std::move(result));
}

}  // namespace lintrel
