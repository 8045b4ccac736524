#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/display/display_object.hpp"

namespace eng {
class App;
class Button;
class Text;
}  // namespace eng

namespace lintrel {

struct PurchaseResult;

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
  void confirmPurchase();
  void executePurchase();
  void cancelConfirmPurchase();
  void purchaseComplete();
  void ackPurchaseComplete();

  eng::Group* detailGroup() const { return detailGroup_.get(); }
  eng::Group* confirmGroup() const { return confirmRemoveDialogGroup_.get(); }
  eng::Group* completeGroup() const { return purchaseCompleteDialogGroup_.get(); }
  eng::Button* buyButton() const { return buy_.get(); }
  eng::Button* purchaseButton() const { return purchase_.get(); }
  eng::Text* priceText() const { return price_.get(); }
  eng::Text* caption() const { return caption_.get(); }

 private:
  void showPrice(const nlohmann::json& product);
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
  std::shared_ptr<eng::Button> buy_, purchase_;
  std::shared_ptr<eng::Text> price_, caption_;
  int panel_ = 0;  // which panel a late price answer belongs to
};

}  // namespace lintrel
