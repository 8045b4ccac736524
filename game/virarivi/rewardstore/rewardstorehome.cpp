/*
 * Runs the store's home screen: a fixed frame with title and history button, and a category panel
 * holding the product list. create builds the frame, willEnter builds the panel and list, and
 * willExit takes them down again. Choosing a category replaces the whole ProductList rather than
 * refilling it. On a Kindle, willEnter shows a notice and builds no panel.
 */
#include "game/virarivi/rewardstore/rewardstorehome.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/transaction/transaction.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/theme_image_button.hpp"
#include "game/virarivi/rewardstore/products.hpp"

namespace lintrel {

namespace {
// The key finds the category in the catalog and is matched against the quick-play link; the label
// goes on the button, and the title follows "Store: ".
struct CategoryButton {
  const char *key, *label, *title;
};
// The categories the panel offers.
constexpr CategoryButton kCategories[] = {{"boosts", "Boosts", "Boosts"}};
// The list fills the panel from the top; the category buttons stand below it, at the bottom of the screen.
constexpr float kPanelTop = 130, kPanelHeight = 960, kCategoryY = 1190, kCategoryW = 229, kCategoryH = 114;
}  // namespace

RewardStoreHomeScene::RewardStoreHomeScene(eng::App& app) : eng::Scene(app) {}
// Defined here because the header only forward-declares ProductList, and unique_ptr needs the
// complete type to delete it.
RewardStoreHomeScene::~RewardStoreHomeScene() = default;

void RewardStoreHomeScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto background = d.newImageRect(&view(), "assets/themes/material/fullmenu_background.png",
                                   eng::Display::kContentWidth, eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  addDrawerButton(app(), view());
  title_ = addTitle(app(), view(), std::string("Store: ") + kCategories[0].title);
  addThemeImageButton(app(), view(), "history", "rs_transaction_button", 740, 61,
                      [this] { app().module<Navigation>().navigate(scenes::purchaseHistory); });
  app().module<PushFacade>().pushService().setTag(tags::visitedExtrasStore, "true");
}

void RewardStoreHomeScene::willEnter(const eng::SceneParams&) {
  // Leaves before a panel exists; willExit can still call removeCategories, which copes with a
  // null panel.
  if (app().module<Virarivi>().deviceIsKindle()) return showStoreUnavailable(app());
  removeCategories();
  app().module<SideDrawer>().createDrawer(view());
  showCategories();
  app().module<Virarivi>().gameStartCheck();
  app().module<Analytics>().logEvent("Extras Store");
}

void RewardStoreHomeScene::willExit() {
  removeCategories();
  app().module<SideDrawer>().closeDrawer(view());
}

// Expects the previous panel to be gone, as panel_ is overwritten here; willEnter calls
// removeCategories first for that reason.
void RewardStoreHomeScene::showCategories() {
  auto& d = app().display();
  panel_ = d.newGroup(&view());
  // Placed by its centre, 130 + 480 = 610, so it reaches from 130 to 1090 and ends above the
  // category buttons.
  auto back = d.newRoundedRect(panel_.get(), 400, kPanelTop + kPanelHeight / 2, 760, kPanelHeight, 26);
  back->setFillColor({10, 18, 30, 200});
  back->setStrokeColor({23, 181, 148, 160});
  back->setStrokeWidth(2);
  // Centres the buttons on 400 at steps of 250: one category stands at 400, two would stand at 275
  // and 525.
  float x = 400 - (static_cast<float>(std::size(kCategories)) - 1) * 125;
  for (const auto& c : kCategories) {
    std::string key = c.key;
    auto button = eng::Button::create(app(), panel_.get(),
                                      {.id = key,
                                       .defaultFile = app().module<Theme>()["med_widget_button"],
                                       .overFile = app().module<Theme>()["med_widget_button_over"],
                                       .width = kCategoryW,
                                       .height = kCategoryH,
                                       .label = c.label,
                                       .font = eng::FontFace::SystemBold,
                                       .fontSize = 40,
                                       .onRelease = [this, key](eng::ButtonEvent&) {
                                         selectCategory(key);
                                         return true;
                                       }});
    button->x = x, button->y = kCategoryY;
    x += 250;
  }
  // The link counts only if it names an offered category; otherwise the first one opens.
  const auto& link = app().module<Virarivi>().sceneHandoffs.showCategoryFromQuickPlay;
  std::string first = kCategories[0].key;
  for (const auto& c : kCategories)
    if (link && *link == c.key) first = c.key;
  selectCategory(first);
}

void RewardStoreHomeScene::selectCategory(const std::string& key) {
  for (const auto& c : kCategories)
    if (key == c.key) title_->setText(std::string("Store: ") + c.title);
  // The old list must be destroyed before the new one is built. Its destructor calls
  // removeDetail() on the shared StoreDetails, and with a plain reassignment that would run after
  // the new constructor, closing a details panel the new list had just opened from a quick-play
  // link.
  products_.reset();
  auto& sounds = app().module<Sounds>();
  sounds.play(sounds.userChannel, sounds.changeSceneSound);
  app().log().debug("### sound changeSceneSound");
  products_ = std::make_unique<ProductList>(app(), key);
  // The list creates its group without a parent, so it joins the panel here and is laid out in the
  // panel's coordinates.
  panel_->insert(products_->group());
}

// Works with nothing built, too. The list goes first, since its destructor takes its own group out
// of the panel.
void RewardStoreHomeScene::removeCategories() {
  products_.reset();
  if (panel_) panel_->removeSelf();
  panel_.reset();
}

void registerRewardStoreHomeScene(eng::App& app) {
  app.scenes().registerScene(scenes::rewardStoreHome,
                             [](eng::App& a) { return std::make_unique<RewardStoreHomeScene>(a); });
}

}  // namespace lintrel
