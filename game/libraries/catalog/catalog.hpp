#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/store.hpp"
#include "game/libraries/transaction/purchase_result.hpp"

namespace eng {
class App;
}

namespace lintrel {

struct GlobalsRecord;

// A category of the extras store: its products in display order and how many rows a page holds.
struct CatalogCategory {
  int maxPerPage = 4;
  bool iap = true;
  std::vector<nlohmann::json> products;  // CatalogProduct records
};

// Fields of a CatalogProduct (a BoostRecord is one, stored whole, with its startTime).
namespace catalogProduct {
inline constexpr const char* productId = "productId";
inline constexpr const char* name = "name";
inline constexpr const char* description = "description";
inline constexpr const char* iapCurrency = "iapCurrency";
inline constexpr const char* type = "type";
inline constexpr const char* available = "available";
inline constexpr const char* preview = "preview";
inline constexpr const char* teaser = "teaser";  // a line under the name in the list; no product has one
inline constexpr const char* previewwide = "previewwide";
inline constexpr const char* globalsKey = "globalsKey";
inline constexpr const char* iapData = "iapData";
inline constexpr const char* pointsvalue = "pointsvalue";
inline constexpr const char* pointsnum = "pointsnum";
inline constexpr const char* pointstext = "pointstext";
// What iapData holds once the store answered.
inline constexpr const char* storeIdentifier = "productIdentifier";
inline constexpr const char* localizedPrice = "localizedPrice";
}  // namespace catalogProduct

inline constexpr long long S_oneWeekSeconds = 604800;
// "One Month" boosts last thirty days, as their names say.
inline constexpr long long S_oneMonthSeconds = 2592000;

namespace boostMessages {
inline constexpr const char* rpAddedOn =
    "You have purchased a Reward Points boost of the same type, your current boost will be extended.";
inline constexpr const char* rpReplaced =
    "You have purchased a Reward Points boost of greater value than the active boost. The active boost will be "
    "replaced.";
inline constexpr const char* expAddedOn =
    "You have purchased an Experience boost of the same type, your current boost will be extended.";
inline constexpr const char* expReplaced =
    "You have purchased an Experience boost of greater value than the active boost. The active boost will be "
    "replaced.";
}  // namespace boostMessages

// A product of the built-in catalogue by its id, as the catalogue holds it before any store data;
// nothing for an id it does not know. What a stored boost falls back to for a field it cannot read.
const nlohmann::json* builtInProduct(const std::string& productId);

// The extras store's catalogue and grants, one per device: app.module<Catalog>().
class Catalog {
 public:
  explicit Catalog(eng::App& app);

  // `all`: category key -> category. Products gain iapData here when the store describes them.
  std::map<std::string, CatalogCategory>& all() { return all_; }
  nlohmann::json* findProduct(const std::string& productId);

  // Loads a product's price from the store (starting the store once with `listener`); `done` gets
  // the product once the price is in. Nothing happens while purchasing is off or the store cannot
  // describe the product.
  void loadProductIapData(eng::Store& store, const std::string& productId, std::function<void(nlohmann::json&)> done,
                          eng::Store::Listener listener);
  bool iapInitialized = false;

  // The grant, applied to the globals in memory: the caller writes them once,
  // with the payment's statement line beside it. Returns a boostMessages text or nothing.
  std::optional<std::string> grant(GlobalsRecord& globals, const nlohmann::json& product);
  // The grants of each category, reading and saving the globals document themselves.
  std::optional<std::string> handleBoostPurchase(const PurchaseResult& result);
  void handlePointsPurchase(const PurchaseResult& result);

  bool isOwned(const nlohmann::json& product);

 private:
  std::optional<std::string> grantBoost(GlobalsRecord& globals, const nlohmann::json& product);

  eng::App& app_;
  std::map<std::string, CatalogCategory> all_;
};

}  // namespace lintrel
