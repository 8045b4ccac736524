// The store on a Kindle device, and the store screens' looks: every text on the screen and clear of
// the others. The shots go to $LINTREL_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include "engine/display/display_object.hpp"
#include "engine/native/alerts.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/transaction/transaction.hpp"
#include "game/virarivi/rewardstore/balances.hpp"
#include "game/virarivi/rewardstore/details.hpp"
#include "game/libraries/catalog/catalog.hpp"
#include "game/virarivi/rewardstore/products.hpp"
#include "game/virarivi/rewardstore/rewardstorehome.hpp"
#include "game/virarivi/rewardstore/transactions.hpp"
#include "tests/game/libraries/virariviui/shell_test_support.hpp"

namespace {

// Measures the store screens' texts against each other and against an 800 by 1280 screen, and
// checks that a Kindle model gets an alert in place of the store. A recursive walk gathers the
// visible texts of a view, and the tidiness check compares their bounds. The fixture registers the
// scenes but leaves the store unstarted: the looks tests start it before they show a scene, while
// the Kindle test sets a model name first and expects no store at all. Shots are taken only after
// the layout they record has been measured.
class StoreLooksDevice : public shelltest::ShellDevice {
 public:
  StoreLooksDevice() {
    addScene("menu", shelltest::HostScene::Kind::Plain);
    lintrel::registerRewardStoreHomeScene(app());
    lintrel::registerTransactionsScene(app());
    app().device().platformName = "Android";
  }
};

// Goes down the tree depth first and appends to out. A hidden or fully transparent group cuts off
// its whole subtree, whatever its children's own flags say. Only an alpha of exactly 0 counts as
// invisible, so a dimmed text at 0.4 is still collected. The pointers are borrowed from the tree
// and last only as long as its objects do.
void visibleTexts(eng::Group& group, std::vector<eng::Text*>& out) {
  if (!group.visible || group.alpha == 0) return;
  for (auto& child : group.children()) {
    if (!child->visible || child->alpha == 0) continue;
    if (child->kind() == eng::ObjectKind::Text) out.push_back(static_cast<eng::Text*>(child.get()));
    else if (child->kind() == eng::ObjectKind::Group) visibleTexts(static_cast<eng::Group&>(*child), out);
  }
}

// A view without visible texts passes, so this proves layout and not presence; tests that depend
// on a certain text ask for it separately.
void expectTidy(eng::Group& view) {
  std::vector<eng::Text*> texts;
  visibleTexts(view, texts);
  for (auto* t : texts) {
    auto b = t->contentBounds();
    EXPECT_TRUE(b.xMin >= 0 && b.xMax <= 800 && b.yMin >= 0 && b.yMax <= 1280) << t->text();
  }
  // Starting j at i + 1 takes each pair once and never a text with itself: three texts give 0-1,
  // 0-2 and 1-2.
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      auto a = texts[i]->contentBounds(), b = texts[j]->contentBounds();
      // Two boxes overlap only when they cross on both axes. The comparisons are strict, so a text
      // that ends at y 300 and one that starts at 300 merely touch and pass.
      EXPECT_FALSE(a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax)
          << '"' << texts[i]->text() << "\" overlaps \"" << texts[j]->text() << '"';
    }
}

TEST(StoreKindle, TheStoreIsUnavailableAndOkLeadsToTheMenu) {
  StoreLooksDevice device;
  // The model must be in place before the scene shows, because showing it is what raises the
  // alert.
  device.app().device().model = "KFTHWI";
  device.show("virarivi.rewardstore.rewardstorehome");
  ASSERT_EQ(device.app().alerts().count(), 1u);
  EXPECT_EQ(device.app().alerts().open()[0].title, "Extras Store");
  EXPECT_EQ(device.app().alerts().open()[0].message, "In-app purchasing is not currently available on this platform.");
  auto& home = static_cast<lintrel::RewardStoreHomeScene&>(*device.app().scenes().loaded("virarivi.rewardstore.rewardstorehome"));
  EXPECT_EQ(home.products(), nullptr) << "no panel, no list";
  // The press also closes this alert, so the count of 1 after init below stands for a new alert
  // and the refused details then make it 2.
  ASSERT_TRUE(device.app().alerts().press(1));
  device.wait(300);
  EXPECT_EQ(device.app().scenes().currentKey(), "menu");
  // Every call of init shows it again and loads nothing.
  device.app().module<lintrel::Transaction>().init();
  EXPECT_EQ(device.app().alerts().count(), 1u);
  EXPECT_EQ(device.app().module<lintrel::Transaction>().store, nullptr);
  // A product's details, as a deep link would open them, are refused the same way.
  EXPECT_EQ(device.app().module<lintrel::StoreDetails>().showDetails("brzl.es.boosts.11", [] {}), nullptr);
  ASSERT_EQ(device.app().alerts().count(), 2u);
  EXPECT_EQ(device.app().alerts().open()[1].title, "Extras Store");
}

TEST(StoreLooks, HomeDetailsAndHistory) {
  StoreLooksDevice device;
  device.app().module<lintrel::Transaction>().startStore();
  device.show("virarivi.rewardstore.rewardstorehome");
  auto& view = device.app().scenes().loaded("virarivi.rewardstore.rewardstorehome")->view();
  expectTidy(view);
  device.shoot("storehome");
  auto& home = static_cast<lintrel::RewardStoreHomeScene&>(*device.app().scenes().loaded("virarivi.rewardstore.rewardstorehome"));
  // The rows stand one under the other, each Details button on its own row.
  auto* first = shelltest::findButton(view, "details brzl.es.boosts.11");
  auto* second = shelltest::findButton(view, "details brzl.es.boosts.7");
  ASSERT_TRUE(first && second);
  // y grows downwards, so the first row's button must end before the second row's begins.
  EXPECT_LT(first->contentBounds().yMax, second->contentBounds().yMin);
  home.products()->openDetails("brzl.es.boosts.11");
  device.wait(700);
  auto* panel = device.app().module<lintrel::StoreDetails>().detailGroup();
  ASSERT_NE(panel, nullptr);
  // Only the panel's subtree is measured, so the texts of the store home are not held against
  // those of the details.
  expectTidy(*panel);
  // These bounds take in the whole panel, not only its texts, which expectTidy has already placed
  // on the screen.
  EXPECT_GE(panel->contentBounds().yMin, 0);
  EXPECT_LE(panel->contentBounds().yMax, 1280);
  device.shoot("storedetails");
  device.nav().navigate("virarivi.rewardstore.transactions");
  device.wait(300);
  expectTidy(device.app().scenes().loaded("virarivi.rewardstore.transactions")->view());
  device.shoot("purchasehistory_empty");
}

// A teaser and a price in reward points (no catalogue product has either: fixtures) and the balance panel,
// which no screen of the game shows: here it stands on the menu's stand-in.
TEST(StoreLooks, ARewardPointRowAndTheBalancePanel) {
  StoreLooksDevice device;
  device.app().module<lintrel::Transaction>().startStore();
  // A reference into this device's catalogue, not a copy: the fields added here have to be there
  // before the scene builds its rows from the product.
  nlohmann::json& product = *device.app().module<lintrel::Catalog>().findProduct("brzl.es.boosts.11");
  product["pointsnum"] = 1000, product["pointstext"] = "1,000";
  product["teaser"] = "Fifty caps for the slot machine and next-game bonuses.";
  device.show("virarivi.rewardstore.rewardstorehome");
  auto& storeView = device.app().scenes().loaded("virarivi.rewardstore.rewardstorehome")->view();
  ASSERT_TRUE(device.driver().hasText("Fifty caps for the slot machine and next-game bonuses."));
  expectTidy(storeView);
  device.shoot("storehome_teaser");
  auto& home = static_cast<lintrel::RewardStoreHomeScene&>(*device.app().scenes().loaded("virarivi.rewardstore.rewardstorehome"));
  home.products()->openDetails("brzl.es.boosts.11");
  device.wait(700);
  auto& details = device.app().module<lintrel::StoreDetails>();
  ASSERT_TRUE(details.detailGroup() && details.pointsButton() && details.buyButton());
  expectTidy(*details.detailGroup());
  EXPECT_LT(details.buyButton()->contentBounds().yMax, shelltest::findText(*details.detailGroup(), "Reward Points: ")->contentBounds().yMin);
  // The front child is the card everything else stands on, so its lower edge is the limit for the
  // points button.
  const auto card = details.detailGroup()->children().front()->contentBounds();
  EXPECT_LE(details.pointsButton()->contentBounds().yMax, card.yMax) << "on the card";
  device.shoot("storedetails_points");

  device.nav().navigate("menu");
  device.wait(300);
  auto& view = device.app().scenes().loaded("menu")->view();
  auto label = device.app().display().newText(&view, "Shopping as: Cy", 400, 900, eng::FontFace::System, 34);
  auto& balances = device.app().module<lintrel::ProfileBalances>();
  view.insert(balances.showProfileBalances(label));
  expectTidy(view);
  device.shoot("balances_none");
  for (const char* name : {"Ada", "Bob", "Cy"}) device.makeCurrentProfile(name);
  // Called again with the same label, now with three profiles. The check that follows covers the
  // whole view, so a text left over from the empty panel would count as an overlap if it lay under
  // a new row.
  view.insert(balances.showProfileBalances(label));
  expectTidy(view);
  device.shoot("balances");
}

}  // namespace
