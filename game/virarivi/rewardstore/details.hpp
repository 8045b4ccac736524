#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/display/display_object.hpp"
#include "game/libraries/transaction/purchase_result.hpp"

namespace eng {
class App;
class Button;
class Text;
}  // namespace eng

namespace lintrel {

// The product details and purchase confirmation of the extras store, one per device:
// app.module<StoreDetails>(). Not a scene: the product list puts the panel into its own group.
class StoreDetails {
 public:
  explicit StoreDetails(eng::App& app);
  ~StoreDetails();

  // Builds the panel for the product (by its productId); nothing on a Kindle device.
  eng::GroupPtr showDetails(const std::string& productId, std::function<void()> onComplete);
  void removeDetail();
  void closeDetails();  // the close button
  // The buy buttons: `payment` is iapType or rewardPointType.
  void confirmPurchase(const std::string& payment = iapType);
  void executePurchase();
  void cancelConfirmPurchase();
  void purchaseComplete();
  void ackPurchaseComplete();

  eng::Group* detailGroup() const { return detailGroup_.get(); }
  eng::Group* confirmGroup() const { return confirmRemoveDialogGroup_.get(); }
  eng::Group* completeGroup() const { return purchaseCompleteDialogGroup_.get(); }
  eng::Button* buyButton() const { return buy_.get(); }
  eng::Button* pointsButton() const { return points_.get(); }
  eng::Button* purchaseButton() const { return purchase_.get(); }
  eng::Text* priceText() const { return price_.get(); }
  eng::Text* caption() const { return caption_.get(); }

 private:
  void showPrice(const nlohmann::json& product);
  void addPointsRow(const nlohmann::json& product, float x, float y);
  std::shared_ptr<eng::Button> addBuyButton(const std::string& id, const std::string& label, const std::string& payment,
                                            float x, float rowY);
  void onPurchased(const std::optional<PurchaseResult>& result);
  void onFinished(const std::optional<PurchaseResult>& result);
  void refreshPurchaseButton();
  std::string storeLabel();
  std::string accountName();

  eng::App& app_;
  std::uint64_t owner_;
  std::string productId_;
  std::function<void()> onComplete_;
  eng::GroupPtr detailGroup_, confirmRemoveDialogGroup_, purchaseCompleteDialogGroup_;
  std::shared_ptr<eng::Button> buy_, points_, purchase_;
  std::string payment_ = iapType;  // what the open confirmation pays with
  std::shared_ptr<eng::Text> price_, caption_;
  int panel_ = 0;  // which panel a late price answer belongs to
};

}  // namespace lintrel
