/*
 * Lays out the available products of one catalog category as rows on pages, and trades places with
 * the details panel. The constructor builds every row up front into hidden page groups, so paging
 * only switches which group is visible. The constructor and showSingleProduct share rowY_ as the
 * layout cursor: each row moves it down, each new page resets it. openDetails fades the current
 * page and the paging buttons out and hands StoreDetails a callback that fades the same items back
 * in, so it needs a list that has a current page.
 */
#include "game/virarivi/rewardstore/products.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/widget/button.hpp"
#include "engine/widget/visible_text.hpp"
#include "game/libraries/catalog/catalog.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/transaction/transaction.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/theme_image_button.hpp"
#include "game/virarivi/rewardstore/details.hpp"

namespace lintrel {

namespace cp = catalogProduct;

namespace {
constexpr float kRowLeft = 50, kDetailsX = 665, kPagingY = 1000, kPrevX = 610, kNextX = 700;
const eng::Color kActiveBlue{90, 170, 255, 255};
// Names start at size 30, so the shrinking takes at most ten steps before the cutting begins.
constexpr float kSmallestNameSize = 20;

// One line no wider than maxWidth: a smaller type first, then the end cut off behind "...".
void fitOnOneLine(eng::Text& text, float maxWidth) {
  while (text.width() > maxWidth && text.fontSize() > kSmallestNameSize) text.setFontSize(text.fontSize() - 1);
  // Past this point the type is at its smallest and the line is still too wide.
  if (text.width() <= maxWidth) return;
  std::string whole = text.text();
  // Counting graphemes keeps a multi-byte character from being split. "ABCDE" is tried as
  // "ABCD...", then "ABC...", and ends at a bare "..." whatever its width, because the loop stops
  // at zero letters.
  for (std::size_t letters = eng::graphemeCount(whole); letters > 0 && text.width() > maxWidth; --letters)
    text.setText(eng::firstGraphemes(whole, letters - 1) + "...");
}
}  // namespace

ProductList::ProductList(eng::App& app, const std::string& categoryKey) : app_(app), owner_(app.newOwner()) {
  auto& d = app.display();
  group_ = d.newGroup();
  group_->y = S_listTop;
  app.module<Transaction>().init();
  std::vector<nlohmann::json> products;
  auto& all = app.module<Catalog>().all();
  auto found = all.find(categoryKey);
  // A category the catalog doesn't have leaves an empty group: no pages, and null paging buttons.
  if (found == all.end()) return;
  for (const auto& p : found->second.products)
    if (p.value(cp::available, false)) products.push_back(p);

  prev_ = addThemeImageButton(app, *group_, "prev", "prev_button", kPrevX, kPagingY, [this] { showPrev(); });
  next_ = addThemeImageButton(app, *group_, "next", "next_button", kNextX, kPagingY, [this] { showNext(); });
  setPagingEnabled(*prev_, false, S_pagingAlpha);
  setPagingEnabled(*next_, false, S_pagingAlpha);

  const int perPage = found->second.maxPerPage;
  int p = 1;
  std::vector<std::string> deepLinked;
  const auto& link = app.module<Virarivi>().sceneHandoffs.showDetailsFromQuickPlay;
  for (std::size_t i = 1; i <= products.size(); ++i) {
    // With five rows per page, item 6 exceeds 5 * 1, so p becomes 2 and the cursor returns to the
    // first row. Both steps belong to the if.
    if (static_cast<int>(i) > perPage * p) ++p, rowY_ = S_firstRowY;
    if (pages_.size() < static_cast<std::size_t>(p)) {
      auto page = d.newGroup();
      page->alpha = 0, page->visible = false;
      pages_.push_back(page);
    }
    const auto& product = products[i - 1];
    // The shading follows the position in the whole list, not on the page: with five per page, the
    // second page begins at item 6 and so without a band.
    showSingleProduct(*pages_.back(), product, i % 2 == 1);
    if (link && product.value(cp::globalsKey, "") == *link) deepLinked.push_back(product.value(cp::productId, ""));
  }
  showPage(1);
  for (auto& page : pages_) group_->insert(page);
  // Runs after showPage(1), because openDetails saves the paging buttons' alphas for the way back
  // and fades the page at pagePosition_.
  for (const auto& id : deepLinked) openDetails(id);
}

// The fades run under owner_ and the callback given to StoreDetails captures this, so both are
// dealt with before the group and the members go.
ProductList::~ProductList() {
  app_.cancelOwner(owner_);
  app_.module<StoreDetails>().removeDetail();
  group_->removeSelf();
}

// Places one row at rowY_ and then advances it by the row's height: a preview row at 160 puts the
// next one at 342, a row without a picture at 260.
void ProductList::showSingleProduct(eng::Group& page, const nlohmann::json& product, bool shaded) {
  auto& d = app_.display();
  const bool preview = product.contains(cp::preview);
  const float height = preview ? heightWithPreview : heightWithoutPreview;
  const float textX = preview ? 230 : 70;
  const std::string id = product.value(cp::productId, "");
  if (shaded) {
    // The rectangle is placed by its centre. A 100 high row at 160 gets its centre at 200, so the
    // band covers 150 to 250, starting 10 above the row's text.
    auto band = d.newRect(&page, 400, rowY_ - 10 + height / 2, 700, height);
    band->setFillColor({40, 200, 90, 77});
  }
  if (preview) {
    auto picture = eng::Button::create(app_, &page,
                                       {.id = "preview " + id,
                                        .defaultFile = product.value(cp::preview, ""),
                                        .overFile = product.value(cp::preview, ""),
                                        .width = 140,
                                        .height = 140,
                                        .onRelease = [this, id](eng::ButtonEvent&) {
                                          openDetails(id);
                                          return true;
                                        }});
    picture->x = kRowLeft + 10 + 70, picture->y = rowY_ + 10 + 70;  // buttons stand by their centre
  }
  if (product.contains(cp::teaser)) {
    auto teaser = d.newText(&page, {.text = product.value(cp::teaser, ""), .fontSize = 25, .align = eng::TextAlign::Left,
                                    .width = 500});
    teaser->setAnchor(0, 0);
    teaser->x = textX, teaser->y = rowY_ + 85;
  }
  // No width is set here; the limit comes from fitOnOneLine below: 665 - 90 - 230 = 345 beside a
  // picture, 505 without one.
  auto name = d.newText(&page, {.text = product.value(cp::name, ""), .font = eng::FontFace::SystemBold, .fontSize = 30,
                                .align = eng::TextAlign::Left});
  name->setAnchor(0, 0);
  name->x = textX, name->y = rowY_ + 5;
  // The name keeps to one line beside the Details button, so the mark under it stays in the row.
  fitOnOneLine(*name, kDetailsX - 90 - textX);
  if (app_.module<Catalog>().isOwned(product)) {
    auto active = d.newText(&page, {.text = "[Active]", .fontSize = 30, .color = kActiveBlue, .align = eng::TextAlign::Left});
    active->setAnchor(0, 0);
    active->x = textX, active->y = rowY_ + 45;
  }
  auto details = eng::Button::create(app_, &page,
                                     {.id = "details " + id,
                                      .defaultFile = app_.module<Theme>()["rs_details_button"],
                                      .overFile = app_.module<Theme>()["rs_details_button_over"],
                                      .width = 150,
                                      .height = 50,
                                      .label = "Details",
                                      .fontSize = 30,
                                      .onRelease = [this, id](eng::ButtonEvent&) {
                                        openDetails(id);
                                        return true;
                                      }});
  details->x = kDetailsX, details->y = rowY_ + 10 + 25;
  rowY_ += height;
}

// Positions count from 1 and aren't clamped here; showNext and showPrev check the range first.
// Alpha is set along with visible, since the details fade works on alpha.
void ProductList::showPage(int position) {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    const bool shown = static_cast<int>(i) + 1 == position;
    pages_[i]->alpha = shown ? 1.f : 0.f;
    pages_[i]->visible = shown;
  }
  pagePosition_ = position;
  setPagingEnabled(*next_, position < static_cast<int>(pages_.size()), S_pagingAlpha);
  setPagingEnabled(*prev_, position > 1, S_pagingAlpha);
}

void ProductList::showNext() {
  if (pagePosition_ < static_cast<int>(pages_.size())) showPage(pagePosition_ + 1);
}
void ProductList::showPrev() {
  if (pagePosition_ > 1) showPage(pagePosition_ - 1);
}

void ProductList::openDetails(const std::string& productId) {
  // A dimmed paging button must come back dimmed, so the alphas are kept before the fade takes
  // them to 0.
  prevAlpha_ = prev_->alpha, nextAlpha_ = next_->alpha;
  auto panel = app_.module<StoreDetails>().showDetails(productId, [this] {
    auto& t = app_.transitions();
    const eng::Tween back{.time = 300, .delay = 300, .easing = eng::Easing::OutExpo};
    auto with = [](eng::Tween tween, float alpha) {
      tween.alpha = alpha;
      return tween;
    };
    t.to(owner_, pages_[static_cast<std::size_t>(pagePosition_ - 1)], with(back, 1.f));
    t.to(owner_, prev_, with(back, prevAlpha_));
    t.to(owner_, next_, with(back, nextAlpha_));
    // The saved alpha also tells whether a button was usable: one kept at 0.4 stays disabled.
    prev_->setEnabled(prevAlpha_ == 1.f), next_->setEnabled(nextAlpha_ == 1.f);
  });
  // Without a panel, as on a Kindle, the list stays as it is.
  if (!panel) return;
  group_->insert(panel);
  panel->y = -group_->y;  // the panel is laid out on the screen, not on the list
  const eng::Tween out{.alpha = 0.f, .time = 300, .easing = eng::Easing::OutExpo};
  auto& t = app_.transitions();
  t.to(owner_, pages_[static_cast<std::size_t>(pagePosition_ - 1)], out);
  t.to(owner_, prev_, out);
  t.to(owner_, next_, out);
  // Disabled at once rather than after the fade, so pagePosition_ still names the faded page when
  // the callback brings it back.
  prev_->setEnabled(false), next_->setEnabled(false);
}

}  // namespace lintrel
