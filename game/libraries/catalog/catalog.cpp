/*
 * Holds the products of the extras store and applies what a purchase gives to the player's globals
 * record. Each product is a JSON object in a category; builtIn makes the list, and
 * loadProductIapData later adds the store's own price to the Catalog's copy. grant and grantBoost
 * change only the record they are handed, so the caller must save it. handleBoostPurchase and
 * handlePointsPurchase do the whole round themselves: read the globals, grant, save.
 */
#include "game/libraries/catalog/catalog.hpp"

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

namespace cp = catalogProduct;
namespace br = boostRecord;

namespace {
const char* kExperienceText =
    " bonus experience awarded after each completed career mode game. Bonus is calculated after all other bonuses "
    "are applied. Boost starts at time of purchase.";

// The shared tail of the experience boosts' descriptions after their lead words.
std::string experienceText(const char* lead) {
  std::string text(lead);
  text.append(kExperienceText);
  return text;
}

// Makes a product that can later be stored as a boost record. The meaning of value depends on
// boosttype: for "experience" 0.5 is 50%, for "currency" 50 is the number of caps. No duration is
// set here; timed adds it for boosts that run out.
nlohmann::json boost(const char* id, const char* name, const std::string& description, const char* price,
                     const char* boosttype, double value) {
  return {{cp::productId, id},   {cp::name, name},     {cp::description, description}, {cp::iapCurrency, price},
          {cp::type, "boosts"}, {cp::available, true}, {br::boosttype, boosttype},       {br::boostvalue, value},
          {br::disabled, false}};
}
nlohmann::json timed(nlohmann::json product, long long duration) {
  product[br::duration] = duration;
  return product;
}

std::map<std::string, CatalogCategory> builtIn() {
  // Four rows to a page and five products in this category, so the list needs a second page.
  CatalogCategory boosts{4, true, {}};
  auto caps = boost("brzl.es.boosts.11", "50 Zyn Caps", "Add 50 Zyn caps to your Career mode balance.", "0.99",
                    "currency", 50);
  caps[cp::globalsKey] = globals::buyZynCaps;
  caps[cp::preview] = "assets/previews/zyncaps50_small.png";
  caps[cp::previewwide] = "assets/previews/zyncaps50_wide.png";
  boosts.products.push_back(caps);
  boosts.products.push_back(timed(boost("brzl.es.boosts.7", "One Week 50% Experience Boost",
                                        experienceText("One week of 50%"), "0.99", "experience", 0.5),
                                  S_oneWeekSeconds));
  auto twoX = timed(boost("brzl.es.boosts.8", "One Week 100% Experience Boost",
                          experienceText("One week of 100%"), "1.99", "experience", 1),
                    S_oneWeekSeconds);
  // The key has to be set before push_back, which stores a copy; a later change to twoX would not
  // reach the catalogue.
  twoX[cp::globalsKey] = globals::buyTwoXBoost;
  boosts.products.push_back(twoX);
  boosts.products.push_back(timed(boost("brzl.es.boosts.9", "One Month 50% Experience Boost",
                                        experienceText("One month of 50%"), "2.99", "experience", 0.5),
                                  S_oneMonthSeconds));
  boosts.products.push_back(timed(boost("brzl.es.boosts.10", "One Month 100% Experience Boost",
                                        experienceText("One Month of 100%"), "3.99", "experience", 1),
                                  S_oneMonthSeconds));
  CatalogCategory points{5, true, {}};
  points.products.push_back(
      {{cp::productId, "qdw.rs.points.1"},
       {cp::name, "10,000 Reward Points"},
       {cp::description,
        "Grow your Reward Points faster with 10,000 points added to your balance at time of purchase. \n\n** "
        "Purchased Reward Points do not count towards placement on the 'Reward Points Earned' leaderboard."},
       {cp::iapCurrency, "2.99"},
       {cp::type, "points"},
       {cp::pointsvalue, 10000}});
  return {{"boosts", boosts}, {"points", points}};
}

// Searches every category for the first product with this id. The return type follows the map: a
// const map gives a pointer to const, the Catalog's own map one that can be changed. The pointer
// leads into a category's vector, so it is good only until products are added or removed there.
template <class Categories>
auto findIn(Categories& all, const std::string& productId) -> decltype(&all.begin()->second.products.front()) {
  for (auto& [key, category] : all)
    for (auto& p : category.products)
      if (p.value(cp::productId, "") == productId) return &p;
  return nullptr;
}
}  // namespace

// Built on the first call and kept for the whole run. It is separate from the Catalog's map, so
// iapData written there never shows up here.
const nlohmann::json* builtInProduct(const std::string& productId) {
  static const std::map<std::string, CatalogCategory> catalogue = builtIn();
  return findIn(catalogue, productId);
}

Catalog::Catalog(eng::App& app) : app_(app), all_(builtIn()) {}

nlohmann::json* Catalog::findProduct(const std::string& productId) { return findIn(all_, productId); }

void Catalog::loadProductIapData(eng::Store& store, const std::string& productId,
                                 std::function<void(nlohmann::json&)> done, eng::Store::Listener listener) {
  if (!app_.module<Virarivi>().settings().S_inAppPurchasesEnabled) return;
  // Only the first call that gets here hands its listener to the store; listeners passed later are
  // dropped.
  if (!iapInitialized) {
    store.init(std::move(listener));
    iapInitialized = true;
  }
  if (!store.canLoadProducts()) return;
  // The answer may come later, so the callback keeps the id and looks the product up again instead
  // of holding a pointer. It also captures this, so the Catalog must still exist when the store
  // answers.
  store.loadProducts({productId}, [this, productId, done = std::move(done)](const std::vector<eng::StoreProduct>& found) {
    nlohmann::json* product = findProduct(productId);
    // With no answer for the id, done is not called and the product keeps whatever iapData it had.
    if (found.empty() || !product) return;
    (*product)[cp::iapData] = {{cp::storeIdentifier, found.front().productIdentifier},
                               {cp::localizedPrice, found.front().localizedPrice}};
    if (done) done(*product);
  });
}

// Chooses the grant by the product's type. A type it does not know is logged and leaves the record
// unchanged, and the caller gets no message, just as after a points purchase.
std::optional<std::string> Catalog::grant(GlobalsRecord& g, const nlohmann::json& product) {
  const std::string type = product.value(cp::type, "");
  if (type == "points") {
    // A product without pointsvalue counts as 0, so the balance does not grow.
    g.rewardPointBalance = movedBalance(g.rewardPointBalance, eng::saturatingWhole(product.value(cp::pointsvalue, 0.0)));
    return std::nullopt;
  }
  if (type == "boosts") return grantBoost(g, product);
  app_.log().error("store: no grant for a product of type \"" + type + "\"");
  return std::nullopt;
}

// Currency is paid out at once and leaves no entry in the boost list. Any other kind is merged
// with the boosts already held, and a message comes back only when an existing entry was extended
// or replaced.
std::optional<std::string> Catalog::grantBoost(GlobalsRecord& g, const nlohmann::json& product) {
  const std::string kind = product.value(br::boosttype, "");
  if (kind == "currency") {
    app_.module<Virarivi>().addZynCapsTo(g, eng::saturatingWhole(product.value(br::boostvalue, 0.0)));
    auto& sounds = app_.module<Sounds>();
    sounds.play(sounds.priorityChannel, sounds.zyncapEarnedSound);
    app_.log().debug("### sound zyncapEarnedSound");
    return std::nullopt;
  }
  std::vector<BoostRecord>& list = g.boosts;
  const BoostRecord bought = BoostRecord::bought(product, app_.device().now());
  const bool points = kind == "points";
  std::optional<std::string> message;
  bool taken = false;
  // Only boosts of the same kind are compared, and the loop stops at the first entry it changes.
  for (BoostRecord& entry : list) {
    if (entry.boosttype != kind) continue;
    if (bought.boostvalue == entry.boostvalue) {
      // Equal value adds time and keeps the rest of the entry: a week of 50% plus a month of 50%
      // gives 604800 + 2592000 = 3196800 seconds.
      entry.duration = eng::saturatingAdd(entry.duration, bought.duration);
      message = points ? boostMessages::rpAddedOn : boostMessages::expAddedOn;
    } else if (bought.boostvalue > entry.boostvalue) {
      // A stronger boost takes over the whole entry, so the time left on the weaker one is not
      // carried over.
      entry = bought;
      message = points ? boostMessages::rpReplaced : boostMessages::expReplaced;
    } else {
      // A weaker purchase leaves this entry alone. Buying 50% while holding only 100% therefore
      // ends in the push_back below, with no message.
      continue;
    }
    taken = true;
    break;
  }
  if (!taken) list.push_back(bought);
  return message;
}

// Works on a copy of the globals, so nothing is kept until saveGlobals. It goes straight to
// grantBoost without checking the product's type, so callers must pass only boosts.
std::optional<std::string> Catalog::handleBoostPurchase(const PurchaseResult& result) {
  auto& lib = app_.module<Virarivi>();
  GlobalsRecord g = lib.globals();
  auto message = grantBoost(g, result.product);
  lib.saveGlobals(g);
  return message;
}

void Catalog::handlePointsPurchase(const PurchaseResult& result) {
  auto& lib = app_.module<Virarivi>();
  GlobalsRecord g = lib.globals();
  // The result can be ignored because a points grant returns no message.
  grant(g, result.product);
  lib.saveGlobals(g);
}

// Only boosts can be owned, and only while an entry with the same productId is in the saved list.
// Caps have the type "boosts" too, but grantBoost adds no entry for them, so buying them does not
// make them owned.
bool Catalog::isOwned(const nlohmann::json& product) {
  if (product.value(cp::type, "") != "boosts") return false;
  auto& lib = app_.module<Virarivi>();
  const std::string id = product.value(cp::productId, "");
  for (const BoostRecord& entry : lib.globals().boosts)
    if (entry.productId == id) return true;
  return false;
}

}  // namespace lintrel
