/*
 * Shows the purchase history as a single receipt whose value texts are refilled for each record.
 * create builds the labels, values and buttons once; willEnter takes a fresh copy of the
 * transactions, so new purchases appear on the next visit. Everything then goes through
 * showRecord, which clamps the position, fills the lines and sets the paging buttons. The buttons
 * call it with the neighbouring position.
 */
#include "game/virarivi/rewardstore/transactions.hpp"

#include <algorithm>
#include <string_view>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/libraries/virariviui/theme_button.hpp"
#include "game/libraries/virariviui/theme_image_button.hpp"

namespace lintrel {

namespace {
constexpr float kLabelX = 70, kValueX = 300, kHeadingY = 250;
constexpr float kItemY = 360, kIdY = 470, kAmountY = 540, kPreviousY = 610, kDateY = 680;
const char* kIconGap = "     ";  // room for the reward-point icon at the start of a value

// A reward-point line's amount as a plain number; a real-money line's price as stored.
std::string amountText(const TransactionRecord& r) {
  // A stored text wins over the points number. With neither, the result is empty, which showRecord
  // turns into "n/a" for a real-money purchase.
  if (r.amountText) return *r.amountText;
  return r.amountPoints ? numberText(*r.amountPoints) : "";
}
}  // namespace

void TransactionsScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto background = d.newImageRect(&view(), "assets/themes/material/fullmenu_background.png",
                                   eng::Display::kContentWidth, eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  addDrawerButton(app(), view());
  addTitle(app(), view(), "Extras: Purchase History");

  empty_ = d.newText(&view(), "You have not made any extras purchases.", 400, 500, eng::FontFace::System, 30);
  receipt_ = d.newGroup(&view());
  // Stays invisible until showRecord has a record to fill it with.
  receipt_->alpha = 0;
  d.newText(receipt_.get(), "Purchase Receipt", 400, kHeadingY, eng::FontFace::System, 45);
  item_ = addLine("Item: ", kItemY, 120);
  id_ = addLine("Transaction Id: ", kIdY, 0);
  amount_ = addLine("Amount: ", kAmountY, 60);
  previous_ = addLine("Previous Balance: ", kPreviousY, 0);
  previous_->setText("n/a");
  date_ = addLine("Date: ", kDateY, 60);
  // The icons have a group of their own so showRecord can clear them without touching the texts;
  // inside the receipt, they fade with it.
  icons_ = d.newGroup(receipt_.get());

  prev_ = addThemeImageButton(app(), view(), "prev", "prev_button", 330, 880, [this] { showRecord(position_ - 1); });
  next_ = addThemeImageButton(app(), view(), "next", "next_button", 470, 880, [this] { showRecord(position_ + 1); });
  for (auto* b : {prev_.get(), next_.get()}) b->setSize(75, 75);
  setPagingEnabled(*prev_, false, S_pagingAlpha);
  setPagingEnabled(*next_, false, S_pagingAlpha);
  addThemeButton(app(), view(),
                 {.id = "back", .label = "Back", .y = 1190, .fontSize = 50,
                  .action = [this] { app().module<Navigation>().navigate(scenes::rewardStoreHome); }});
}

// Adds a label with its value text and returns the value for later filling. The band is created
// before the texts so that it lies behind them; a height of 0 means no band.
std::shared_ptr<eng::Text> TransactionsScene::addLine(const char* label, float y, float bandHeight) {
  auto& d = app().display();
  if (bandHeight > 0) d.newRect(receipt_.get(), 400, y, 700, bandHeight)->setFillColor({40, 200, 90, 77});
  auto l = d.newText(receipt_.get(), {.text = label, .fontSize = 25, .align = eng::TextAlign::Left});
  l->setAnchor(0, 0.5f);
  l->x = kLabelX, l->y = y;
  // Only the item line, with its 120 band, gets a fixed box height, which keeps a wrapped product
  // name within the band.
  auto v = d.newText(receipt_.get(), {.text = "", .fontSize = 25, .align = eng::TextAlign::Left, .width = 400,
                                      .height = bandHeight >= 120 ? 120.f : 0.f});
  v->setAnchor(0, 0.5f);
  v->x = kValueX, v->y = y;
  v->name = label;
  return v;
}

// Compares contents through string_view, as == on two char pointers would compare addresses. The
// label must match exactly, colon and trailing space included; anything else returns the date
// line.
eng::Text* TransactionsScene::value(const char* label) const {
  const std::string_view l = label;
  if (l == "Item: ") return item_.get();
  if (l == "Transaction Id: ") return id_.get();
  if (l == "Amount: ") return amount_.get();
  if (l == "Previous Balance: ") return previous_.get();
  return date_.get();
}

void TransactionsScene::willEnter(const eng::SceneParams&) {
  records_.clear();
  auto& lib = app().module<Virarivi>();
  records_ = lib.globals().transactions;
  // Puts the last stored transaction at position 1. Only the copy in records_ is turned round.
  std::reverse(records_.begin(), records_.end());
  showRecord(1);
}

void TransactionsScene::didEnter(const eng::SceneParams&) { app().module<SideDrawer>().createDrawer(view()); }

void TransactionsScene::willExit() {
  // Like the other store screens, the history closes its drawer as it goes.
  app().module<SideDrawer>().closeDrawer(view());
}

void TransactionsScene::showRecord(int k) {
  // Goes over a copy of the child list, because removeSelf changes the original during the loop.
  for (auto& child : std::vector(icons_->children().begin(), icons_->children().end())) child->removeSelf();
  const int count = static_cast<int>(records_.size());
  empty_->visible = count == 0;
  if (count == 0) {
    receipt_->alpha = 0;
    setPagingEnabled(*next_, false, S_pagingAlpha);
    setPagingEnabled(*prev_, false, S_pagingAlpha);
    // Leaving here also protects the clamp below, whose upper bound must not be under 1.
    return;
  }
  // With three records, 0 becomes 1 and 4 becomes 3.
  position_ = std::clamp(k, 1, count);
  const TransactionRecord& r = records_[static_cast<std::size_t>(position_ - 1)];
  receipt_->alpha = 1;
  item_->setText(r.productName);
  date_->setText(r.date);
  id_->setText(r.transactionIdentifier);
  // Real money has no points balance, so that line reads "n/a" and no icons are drawn.
  if (r.iapUsed) {
    const std::string amount = amountText(r);
    amount_->setText(amount.empty() ? "n/a" : amount);
    previous_->setText("n/a");
  } else {
    amount_->setText(kIconGap + amountText(r));
    // A missing balance leaves only the gap, with the icon still in front.
    previous_->setText(kIconGap + (r.previousRewardPointBalance ? addCommas(*r.previousRewardPointBalance) : std::string()));
    for (float y : {kAmountY, kPreviousY}) {
      auto icon = app().display().newImageRect(icons_.get(), app().module<Theme>()["reward_points"], 30, 30);
      // The icon is 30 wide and placed by its centre, so 300 + 15 puts its left edge where the
      // value text starts.
      icon->x = kValueX + 15, icon->y = y;
    }
  }
  setPagingEnabled(*next_, position_ < count, S_pagingAlpha);
  setPagingEnabled(*prev_, position_ > 1, S_pagingAlpha);
}

void registerTransactionsScene(eng::App& app) {
  app.scenes().registerScene(scenes::purchaseHistory,
                             [](eng::App& a) { return std::make_unique<TransactionsScene>(a); });
}

}  // namespace lintrel
