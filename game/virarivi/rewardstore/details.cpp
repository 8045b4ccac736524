/*
 * Shows one store product on a card and takes the player through buying it, with store money or
 * reward points. showDetails builds the card; a buy button opens the confirmation, whose Purchase
 * button hands the product to Transaction. The answer comes back through onPurchased and
 * onFinished, and success ends in the completion dialog and the transactions screen. Both dialogs
 * are children of detailGroup_, so a null group pointer means "not open" throughout. The product
 * is looked up by productId_ at each stage instead of being kept as a pointer.
 */
#include "game/virarivi/rewardstore/details.hpp"

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/native/alerts.hpp"
#include "engine/services/services.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/catalog/catalog.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/transaction/transaction.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/theme_button.hpp"
#include "game/libraries/virariviui/theme_image_button.hpp"

namespace lintrel {

namespace cp = catalogProduct;
using namespace virariviprofile;

namespace {
// The card is placed by its centre and covers 40 to 760 across and 240 to 1060 down.
constexpr float kCardX = 400, kCardY = 650, kCardW = 720, kCardH = 820;
// The text's left edge is 400 - 360 + 40 = 80, and the card's top is 650 - 410 = 240.
constexpr float kLeft = kCardX - kCardW / 2 + 40, kTop = kCardY - kCardH / 2;
const eng::Color kInk{28, 32, 40, 255}, kBody{70, 78, 92, 255}, kCard{250, 250, 252, 255};

// A modal's dark shade, keeping every touch from the panel beneath.
void addShade(eng::Display& d, eng::Group& modal) {
  auto shade = d.newRect(&modal, 400, 640, 800, 1280);
  shade->setFillColor({0, 0, 0, 160});
  // Touches and taps have separate listeners, and returning true marks each as handled, so both
  // are needed to hold input here.
  shade->addTouchListener([](eng::TouchEvent&) { return true; });
  shade->addTapListener([](eng::TapEvent&) { return true; });
}
}  // namespace

// The owner tags this object's transitions, so they can be cancelled together without touching
// those of other code.
StoreDetails::StoreDetails(eng::App& app) : app_(app), owner_(app.newOwner()) {}
// Stops fades still running for a panel that is going away.
StoreDetails::~StoreDetails() { app_.cancelOwner(owner_); }

std::string StoreDetails::storeLabel() {
  return app_.module<Virarivi>().deviceIsAndroid() ? "Google Play" : "Apple Account";
}
std::string StoreDetails::accountName() {
  return app_.module<Virarivi>().deviceIsAndroid() ? "Google Play account" : "Apple account";
}

// Returns null on a Kindle and for an unknown product. Both checks come before anything is
// changed, so a panel already open then stays as it is and onComplete is not kept.
eng::GroupPtr StoreDetails::showDetails(const std::string& productId, std::function<void()> onComplete) {
  if (app_.module<Virarivi>().deviceIsKindle()) {
    showStoreUnavailable(app_);
    return nullptr;
  }
  nlohmann::json* product = app_.module<Catalog>().findProduct(productId);
  if (!product) return nullptr;
  // One panel at a time: the previous one goes, with its dialogs, before the members are set for
  // the new product.
  removeDetail();
  app_.module<Analytics>().logEvent("Product Details");
  productId_ = productId;
  onComplete_ = std::move(onComplete);
  // Numbers this panel so that a late price can be told from a current one. If panel 1's price
  // arrives once panel 2 is open, 1 no longer equals panel_ and the answer is dropped.
  const int panel = ++panel_;
  auto& d = app_.display();
  detailGroup_ = d.newGroup();
  detailGroup_->alpha = 0;
  auto card = d.newRoundedRect(detailGroup_.get(), kCardX, kCardY, kCardW, kCardH, 30);
  card->setFillColor(kCard);
  // Keeps touches on the card from reaching whatever lies behind it.
  card->addTouchListener([](eng::TouchEvent&) { return true; });
  card->addTapListener([](eng::TapEvent&) { return true; });
  addThemeImageButton(app_, *detailGroup_, "close", "mini_cancel", kCardX + kCardW / 2 - 40, kTop + 40,
                      [this] { closeDetails(); });

  auto heading = d.newText(detailGroup_.get(), {.text = product->value(cp::name, ""), .font = eng::FontFace::SystemBold,
                                                .fontSize = 38, .color = kInk, .align = eng::TextAlign::Left,
                                                .width = kCardW - 140});
  heading->setAnchor(0, 0);
  heading->x = kLeft, heading->y = kTop + 40;
  auto body = d.newText(detailGroup_.get(), {.text = product->value(cp::description, ""), .fontSize = 28,
                                             .color = kBody, .align = eng::TextAlign::Left, .width = kCardW - 80});
  body->setAnchor(0, 0);
  // Placed from the heading's measured height, so a product name that wraps pushes the description
  // down.
  body->x = kLeft, body->y = heading->y + heading->height() + 24;

  // With a price in reward points under the store's, the lower half starts higher to hold both rows.
  const bool twoRows = product->contains(cp::iapCurrency) && product->contains(cp::pointstext);
  // One payment row starts the lower half at 690, two rows at 570. In the second case the rows lie
  // at 630 and 810, and the lower button ends at 810 + 90 + 66 = 966, inside the card's 1060.
  const float lower = kCardY + (twoRows ? -80.f : 40.f);
  float columnX = kLeft;
  if (product->contains(cp::previewwide)) {
    auto wide = d.newImageRect(detailGroup_.get(), product->value(cp::previewwide, ""), 250, 120);
    wide->setAnchor(0, 0);
    wide->x = kLeft, wide->y = lower + 60;
    // Moves the payment column to the right of the preview, which is 250 wide, with a gap of 40.
    columnX = kLeft + 290;
  }
  // Ownership changes only the caption; the same buttons serve a first purchase and an extension.
  const bool owned = app_.module<Catalog>().isOwned(*product);
  caption_ = d.newText(detailGroup_.get(), {.text = owned ? "Extend with: " : "Purchase with: ", .font = eng::FontFace::SystemBold,
                                            .fontSize = 30, .color = kInk, .align = eng::TextAlign::Left});
  caption_->setAnchor(0, 0);
  caption_->x = columnX, caption_->y = lower;
  float rowY = lower + 60;
  if (product->contains(cp::iapCurrency)) {
    auto label = d.newText(detailGroup_.get(), {.text = storeLabel() + ":", .fontSize = 28, .color = kBody,
                                                .align = eng::TextAlign::Left});
    label->setAnchor(0, 0);
    label->x = columnX, label->y = rowY;
    price_ = d.newText(detailGroup_.get(), {.text = "", .font = eng::FontFace::SystemBold, .fontSize = 28,
                                            .color = kInk, .align = eng::TextAlign::Left});
    price_->setAnchor(0, 0);
    price_->x = columnX + label->width() + 14, price_->y = label->y;
    buy_ = addBuyButton("buy", storeLabel(), iapType, columnX, rowY);
    // Shut until showPrice has a price from the store. It stays shut if purchases are switched
    // off, there is no store or no price arrives.
    setPagingEnabled(*buy_, false, 0.5f);
    auto& layer = app_.module<Transaction>();
    // Comes before the test of layer.store below, so the store is looked at only after the layer
    // has been set up.
    layer.init();
    if (app_.module<Virarivi>().settings().S_inAppPurchasesEnabled && layer.store) {
      app_.module<Catalog>().loadProductIapData(
          *layer.store, productId,
          [this, panel](nlohmann::json& loaded) {
            // The number alone is not enough: after a close it still matches, but detailGroup_ is
            // null and the price text and button are gone.
            if (panel == panel_ && detailGroup_) showPrice(loaded);
          },
          [&layer](const eng::StoreTransaction& t) { layer.handleIapTransaction(t); });
    }
  }
  // Goes 180 below the store's row, or takes its place when the product has no store price.
  if (product->contains(cp::pointstext)) addPointsRow(*product, columnX, product->contains(cp::iapCurrency) ? rowY + 180 : rowY);
  // Run under owner_, so removeDetail can cancel the fade if the panel closes before it ends.
  app_.transitions().to(owner_, detailGroup_, {.alpha = 1.f, .time = 400, .delay = 200, .easing = eng::Easing::OutExpo});
  return detailGroup_;
}

// A buy button under its price row, opening the confirmation for that payment.
std::shared_ptr<eng::Button> StoreDetails::addBuyButton(const std::string& id, const std::string& label,
                                                        const std::string& payment, float x, float rowY) {
  // Pressing it buys nothing yet: it passes its payment type to confirmPurchase. The type is
  // captured by value because the button outlives this call.
  auto button = eng::Button::create(app_, detailGroup_.get(),
                                    {.id = id,
                                     .defaultFile = app_.module<Theme>()["rs_purchase_button"],
                                     .overFile = app_.module<Theme>()["rs_purchase_button_over"],
                                     .width = 220,
                                     .height = 66,
                                     .label = label,
                                     .font = eng::FontFace::SystemBold,
                                     .fontSize = 24,
                                     .onRelease = [this, payment](eng::ButtonEvent&) {
                                       confirmPurchase(payment);
                                       return true;
                                     }});
  // The button is placed by its centre, so half its width of 220 and half its height of 66 are
  // added: its left edge meets x and its top lies 90 below the row.
  button->x = x + 110, button->y = rowY + 90 + 33;
  return button;
}

// The price in reward points: its label, the icon and the text, and a button that stays shut while
// the balance is short of it.
void StoreDetails::addPointsRow(const nlohmann::json& product, float x, float y) {
  auto& d = app_.display();
  auto label = d.newText(detailGroup_.get(), {.text = "Reward Points: ", .fontSize = 28, .color = kBody,
                                              .align = eng::TextAlign::Left});
  label->setAnchor(0, 0);
  label->x = x, label->y = y;
  auto icon = d.newImageRect(detailGroup_.get(), app_.module<Theme>()["reward_points"], 30, 30);
  icon->setAnchor(0, 0);
  icon->x = x + label->width() + 6, icon->y = y;
  auto price = d.newText(detailGroup_.get(), {.text = product.value(cp::pointstext, ""), .font = eng::FontFace::SystemBold,
                                              .fontSize = 28, .color = kInk, .align = eng::TextAlign::Left});
  price->setAnchor(0, 0);
  price->x = icon->x + 40, price->y = y;
  points_ = addBuyButton("buy points", "Reward Points", rewardPointType, x, y);
  // Compared once, as the panel is built. A balance of 500 opens the button for a price of 500 and
  // shuts it for 600; a product without pointsnum counts as costing 0. A shortage found at
  // purchase time is reported in onPurchased.
  const auto balance = static_cast<double>(app_.module<Virarivi>().globals().rewardPointBalance);
  setPagingEnabled(*points_, balance >= product.value(cp::pointsnum, 0.0), 0.5f);
}

// Needs the store row's text and button, and a product that already holds its iapData. Without a
// localized price the text stays blank, but the button still opens.
void StoreDetails::showPrice(const nlohmann::json& product) {
  price_->setText(product[cp::iapData].value(cp::localizedPrice, ""));
  setPagingEnabled(*buy_, true, 0.5f);
}

// Does no harm when nothing is open. The transitions are cancelled before their targets go, and
// taking the outer group off the display takes the dialogs inside it too, so their pointers only
// need a reset. The resets also matter for the guards in confirmPurchase and purchaseComplete,
// which read them as "not open".
void StoreDetails::removeDetail() {
  app_.cancelOwner(owner_);
  if (detailGroup_) detailGroup_->removeSelf();
  detailGroup_.reset(), confirmRemoveDialogGroup_.reset(), purchaseCompleteDialogGroup_.reset();
  buy_.reset(), points_.reset(), purchase_.reset(), price_.reset(), caption_.reset();
}

void StoreDetails::closeDetails() {
  // Called through a copy, so the function stays alive even if the callback causes onComplete_ to
  // be replaced while it runs. The panel is still up at that moment.
  auto done = onComplete_;
  if (done) done();
  removeDetail();
  auto& handoffs = app_.module<Virarivi>().sceneHandoffs;
  // A non-empty value means the panel was asked for from quick play. Both requests are cleared
  // before leaving, so that a later close does not send the player back again; without a
  // returnToQuickPlay the screen stays where it is.
  if (handoffs.showDetailsFromQuickPlay && !handoffs.showDetailsFromQuickPlay->empty()) {
    handoffs.showDetailsFromQuickPlay.reset();
    handoffs.showCategoryFromQuickPlay.reset();
    if (handoffs.returnToQuickPlay) app_.module<Navigation>().navigate(*handoffs.returnToQuickPlay);
  }
}

void StoreDetails::confirmPurchase(const std::string& payment) {
  // A second press while the dialog is open does nothing, and without a panel there is no group to
  // put the dialog in.
  if (confirmRemoveDialogGroup_ || !detailGroup_) return;
  // Kept for executePurchase, which runs later from the Purchase button and takes no argument.
  payment_ = payment;
  const bool points = payment == rewardPointType;
  nlohmann::json* product = app_.module<Catalog>().findProduct(productId_);
  auto& d = app_.display();
  confirmRemoveDialogGroup_ = d.newGroup(detailGroup_.get());
  confirmRemoveDialogGroup_->alpha = 0;
  addShade(d, *confirmRemoveDialogGroup_);
  auto modal = d.newImageRect(confirmRemoveDialogGroup_.get(), app_.module<Theme>()["game_modal"], 700, 640);
  modal->x = 400, modal->y = 640;
  auto message = d.newText(confirmRemoveDialogGroup_.get(),
                           {.text = points ? "Confirm your Reward Points purchase for the amount shown below. Reward "
                                             "Points will be deducted from your current balance."
                                           : "Confirm your " + accountName() + " purchase for the amount shown below.",
                            .fontSize = 32, .width = 580});
  message->x = 400, message->y = 440;
  auto item = d.newText(confirmRemoveDialogGroup_.get(), {.text = "Item: " + product->value(cp::name, ""),
                                                          .fontSize = 30, .width = 580});
  item->x = 400, item->y = 560;
  // A product without iapData falls back to an empty object and then an empty string, so the
  // amount is left blank instead of the lookup failing.
  const std::string amount = points ? product->value(cp::pointstext, "") + " Reward Points"
                                    : product->value(cp::iapData, nlohmann::json::object()).value(cp::localizedPrice, "");
  d.newText(confirmRemoveDialogGroup_.get(), "Amount: " + amount, 400, 640, eng::FontFace::System, 30);
  purchase_ = addThemeButton(app_, *confirmRemoveDialogGroup_,
                             {.id = "purchase", .label = "Purchase", .y = 760, .width = 300, .height = 80,
                              .fontSize = 38, .action = [this] { executePurchase(); }});
  addThemeButton(app_, *confirmRemoveDialogGroup_,
                 {.id = "cancel", .label = "Cancel", .y = 860, .width = 300, .height = 80, .fontSize = 38,
                  .action = [this] { cancelConfirmPurchase(); }});
  // Another purchase may already be under way when the dialog opens, in which case Purchase starts
  // shut.
  refreshPurchaseButton();
  app_.transitions().to(owner_, confirmRemoveDialogGroup_, {.alpha = 1.f, .time = 500, .easing = eng::Easing::OutExpo});
}

void StoreDetails::refreshPurchaseButton() {
  // One purchase at a time: Purchase stays shut while the store has one under way.
  if (purchase_) setPagingEnabled(*purchase_, !app_.module<Transaction>().purchasePending(), 0.4f);
}

// Checks for a pending purchase again instead of relying on the button's state, which is only as
// fresh as the last refresh.
void StoreDetails::executePurchase() {
  auto& layer = app_.module<Transaction>();
  nlohmann::json* product = app_.module<Catalog>().findProduct(productId_);
  if (!product || layer.purchasePending()) return;
  layer.init();
  layer.purchase(*product, payment_, [this](std::optional<PurchaseResult> r) { onPurchased(r); });
  // Shuts Purchase while the store works. If the answer has already come, onPurchased has reset
  // purchase_ and this does nothing.
  refreshPurchaseButton();
}

// The confirmation closes on any answer, and may already be gone if the player cancelled while
// waiting. An empty result or a code not handled below ends here without a message, leaving the
// product panel open for another try.
void StoreDetails::onPurchased(const std::optional<PurchaseResult>& result) {
  if (confirmRemoveDialogGroup_) confirmRemoveDialogGroup_->removeSelf();
  confirmRemoveDialogGroup_.reset(), purchase_.reset();
  if (!result) return;
  if (result->resultCode == resultCodes::failureInsufficientFunds) {
    app_.alerts().show(S_rpInsufficientFunds_Title, S_rpInsufficientFunds_Message, {S_rpInsufficientFunds_OK});
    return;
  }
  // Either kind of payment still has to be finished by Transaction; the completion dialog waits
  // for that second answer in onFinished.
  if (result->resultCode == resultCodes::iapPurchaseSuccessful ||
      result->resultCode == resultCodes::rewardPointsPurchaseSuccessful)
    app_.module<Transaction>().finishTransaction(*result, [this](std::optional<PurchaseResult> r) { onFinished(r); });
}

// An empty result shows no completion dialog. A final message is an addition to a finished
// purchase and not a failure, so the dialog follows it.
void StoreDetails::onFinished(const std::optional<PurchaseResult>& result) {
  if (!result) return;
  if (result->finalMessage) app_.alerts().show(S_rpBoostWarning_title, *result->finalMessage, {S_rpBoostWarning_OK});
  purchaseComplete();
}

// Closes the dialog only. A purchase already handed to Transaction is not withdrawn, and its
// answer still reaches onPurchased.
void StoreDetails::cancelConfirmPurchase() {
  if (confirmRemoveDialogGroup_) confirmRemoveDialogGroup_->removeSelf();
  confirmRemoveDialogGroup_.reset(), purchase_.reset();
}

void StoreDetails::purchaseComplete() {
  // The panel may have been closed while the purchase was finishing, and the dialog lives inside
  // its group; a dialog already open is not doubled.
  if (purchaseCompleteDialogGroup_ || !detailGroup_) return;
  auto& d = app_.display();
  purchaseCompleteDialogGroup_ = d.newGroup(detailGroup_.get());
  addShade(d, *purchaseCompleteDialogGroup_);
  auto modal = d.newImageRect(purchaseCompleteDialogGroup_.get(), app_.module<Theme>()["game_modal"], 600, 420);
  modal->x = 400, modal->y = 640;
  d.newText(purchaseCompleteDialogGroup_.get(), "Purchase Complete!", 400, 570, eng::FontFace::Display, 50);
  addThemeButton(app_, *purchaseCompleteDialogGroup_,
                 {.id = "continue", .label = "Continue", .y = 720, .width = 300, .height = 80, .fontSize = 38,
                  .action = [this] { ackPurchaseComplete(); }});
}

// Leaves for the transactions screen without going through closeDetails, so onComplete_ is not
// called on this path and the quick play requests are left as they are.
void StoreDetails::ackPurchaseComplete() {
  if (purchaseCompleteDialogGroup_) purchaseCompleteDialogGroup_->removeSelf();
  purchaseCompleteDialogGroup_.reset();
  app_.module<Navigation>().navigate("virarivi.rewardstore.transactions");
}

}  // namespace lintrel
