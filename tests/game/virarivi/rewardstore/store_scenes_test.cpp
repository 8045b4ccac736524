// The store home, the product details and the purchase history, driven from the store home to the
// receipt of a purchase; the profile balance panel.
#include <gtest/gtest.h>

#include "engine/services/local_store.hpp"
#include "engine/services/services.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/catalog/catalog.hpp"
#include "game/libraries/json_values.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/transaction/transaction.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/virarivi/getzyncaps.hpp"
#include "game/virarivi/rewardstore/balances.hpp"
#include "game/virarivi/rewardstore/details.hpp"
#include "game/virarivi/rewardstore/products.hpp"
#include "game/virarivi/rewardstore/rewardstorehome.hpp"
#include "game/virarivi/rewardstore/transactions.hpp"
#include "tests/game/libraries/virariviui/shell_test_support.hpp"
#include "support/stored_globals.hpp"

namespace {

using nlohmann::json;

class StoreDevice : public shelltest::ShellDevice {
 public:
  StoreDevice() {
    addScene("menu", shelltest::HostScene::Kind::Plain);
    addScene("virarivi.virariviplaytype", shelltest::HostScene::Kind::Plain);
    addScene("virarivi.newvirariviprofile", shelltest::HostScene::Kind::Plain);
    lintrel::registerRewardStoreHomeScene(app());
    lintrel::registerTransactionsScene(app());
    lintrel::registerGetZynCapsScene(app());
    app().device().platformName = "Android";
    app().module<lintrel::Transaction>().startStore();
  }
  // The scene must have been shown before this is called. The cast rests on the key, under which
  // the fixture registers just this type.
  lintrel::RewardStoreHomeScene& home() {
    return static_cast<lintrel::RewardStoreHomeScene&>(*app().scenes().loaded("virarivi.rewardstore.rewardstorehome"));
  }
  lintrel::TransactionsScene& history() {
    return static_cast<lintrel::TransactionsScene&>(*app().scenes().loaded("virarivi.rewardstore.transactions"));
  }
  lintrel::StoreDetails& details() { return app().module<lintrel::StoreDetails>(); }
  eng::LocalStore& store() { return app().services().localStore(); }
  std::string current() { return app().scenes().currentKey(); }
  // Relies on the facade holding the recording service in tests, which lets a test read back the
  // last value sent for a tag.
  lintrel::RecordingPushService& push() {
    return static_cast<lintrel::RecordingPushService&>(app().module<lintrel::PushFacade>().pushService());
  }
  bool tapText(const std::string& t) { return driver().tapText(t); }
};

// The five products fill a first page of four rows and leave one for the second, so the paging
// buttons swap state after a single step.
TEST(StoreHome, BoostsOnTwoPagesWithThePagingButtonsByPage) {
  StoreDevice device;
  device.show("virarivi.rewardstore.rewardstorehome");
  EXPECT_EQ(device.home().title()->text(), "Store: Boosts");
  auto* list = device.home().products();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->pageCount(), 2u);
  EXPECT_TRUE(list->nextButton()->isEnabled());
  EXPECT_FLOAT_EQ(list->prevButton()->alpha, 0.4f);
  EXPECT_TRUE(device.driver().hasText("One Month 50% Experience Boost"));
  EXPECT_FALSE(device.driver().hasText("One Month 100% Experience Boost"));
  // The list object stays the same across pages and only its rows change, so the pointer is still
  // good after the tap.
  device.tapCentre(*list->nextButton());
  EXPECT_TRUE(device.driver().hasText("One Month 100% Experience Boost"));
  EXPECT_FALSE(list->nextButton()->isEnabled());
  EXPECT_TRUE(list->prevButton()->isEnabled());
  EXPECT_EQ(device.push().lastTag("visitedExtrasStore"), "true");
}

// The purchase passes through two confirmations: Buy opens the game's own panel, and Purchase
// there opens the store sheet, whose Buy completes it. Only then are the caps added and the
// receipt offered.
TEST(StoreHome, FromDetailsToTheReceiptOfThePurchase) {
  StoreDevice device;
  device.show("virarivi.rewardstore.rewardstorehome");
  auto* details = shelltest::findButton(device.home().view(), "details brzl.es.boosts.11");
  ASSERT_NE(details, nullptr);
  device.tapCentre(*details);
  device.wait(700);
  ASSERT_NE(device.details().detailGroup(), nullptr);
  EXPECT_EQ(device.details().caption()->text(), "Purchase with: ");
  EXPECT_EQ(device.details().priceText()->text(), "$0.99");
  ASSERT_TRUE(device.details().buyButton()->isEnabled());
  EXPECT_TRUE(device.driver().hasText("Google Play:"));
  device.tapCentre(*device.details().buyButton());
  device.wait(600);
  EXPECT_TRUE(device.driver().hasText("Confirm your Google Play account purchase for the amount shown below."));
  device.tapCentre(*device.details().purchaseButton());
  device.wait(100);
  ASSERT_TRUE(device.store().sheetShown());
  // Holds whether the button is gone or merely shut; the null check has to come first for the
  // second half to be evaluated.
  EXPECT_FALSE(device.details().purchaseButton() && device.details().purchaseButton()->isEnabled())
      << "Purchase stays shut while the store sheet is up";
  ASSERT_TRUE(device.tapText("Buy"));
  device.wait(100);
  EXPECT_TRUE(device.driver().hasText("Purchase Complete!"));
  // A new player's 10 caps and the 50 of the pack make 60.
  EXPECT_EQ(testing_support::storedGlobals(device.lib())["zynCapBalance"], 60);
  ASSERT_TRUE(device.tapText("Continue"));
  device.wait(300);
  ASSERT_EQ(device.current(), "virarivi.rewardstore.transactions");
  auto& h = device.history();
  EXPECT_EQ(h.value("Item: ")->text(), "50 Zyn Caps");
  EXPECT_EQ(h.value("Amount: ")->text(), "0.99");
  EXPECT_EQ(h.value("Previous Balance: ")->text(), "n/a");
  // rfind with position 0 looks for the prefix at the very start only, so this asks whether the id
  // begins with "sandbox-" and leaves the rest of it open.
  EXPECT_EQ(h.value("Transaction Id: ")->text().rfind("sandbox-", 0), 0u);
  ASSERT_TRUE(device.tapText("Back"));
  device.wait(300);
  EXPECT_EQ(device.current(), "virarivi.rewardstore.rewardstorehome");
}

// The sandbox sheet is modal, as a platform store's: the back key cancels the purchase, and the
// game's own back key (to the main menu) does not act beneath it.
TEST(StoreHome, TheBackKeyCancelsTheSandboxSheetAndNothingBeneathHearsIt) {
  StoreDevice device;
  int heardBeneath = 0;
  device.app().device().addKeyListener([&](const std::string& key, eng::KeyPhase phase) {
    // A press has a down and an up phase; counting only the up makes one press count once.
    // Returning false leaves the key to other listeners, true claims it.
    if (key != "back" || phase != eng::KeyPhase::Up) return false;
    ++heardBeneath;
    device.app().module<lintrel::Navigation>().navigate("menu");
    return true;
  });
  device.show("virarivi.rewardstore.rewardstorehome");
  device.home().products()->openDetails("brzl.es.boosts.11");
  device.wait(700);
  device.tapCentre(*device.details().buyButton());
  device.wait(600);
  device.tapCentre(*device.details().purchaseButton());
  device.wait(100);
  ASSERT_TRUE(device.store().sheetShown());
  // Both values are taken with the sheet already open, so the comparison below isolates what the
  // back key does. Should the balance not be stored yet, it reads as null both times and still
  // compares equal.
  const json statementBefore = testing_support::storedGlobals(device.lib()).value("transactions", json::array());
  const json capsBefore = testing_support::storedGlobals(device.lib())["zynCapBalance"];

  device.driver().keyBack();
  device.wait(300);
  EXPECT_FALSE(device.store().sheetShown()) << "the sheet is gone";
  EXPECT_EQ(heardBeneath, 0);
  EXPECT_EQ(device.current(), "virarivi.rewardstore.rewardstorehome") << "the store shows again";
  EXPECT_FALSE(device.driver().hasText("Purchase Complete!"));
  EXPECT_EQ(testing_support::storedGlobals(device.lib())["zynCapBalance"], capsBefore) << "no grant";
  EXPECT_EQ(testing_support::storedGlobals(device.lib()).value("transactions", json::array()), statementBefore) << "no record";
  // A cancelled purchase must leave nothing waiting in the store that could be delivered later.
  EXPECT_TRUE(device.store().unfinished().empty());
  ASSERT_NE(device.details().buyButton(), nullptr);
  EXPECT_TRUE(device.details().buyButton()->isEnabled()) << "the details stay, to buy again";

  // With the sheet gone the game's back key acts again.
  device.driver().keyBack();
  // The second press reaches the listener, which shows that the sheet had only covered it and not
  // removed it: the count goes from 0 to 1.
  device.wait(300);
  EXPECT_EQ(heardBeneath, 1);
  EXPECT_EQ(device.current(), "menu");
}

TEST(StoreHome, AnActiveBoostIsMarkedAndItsDetailsOfferAnExtension) {
  StoreDevice device;
  json g = testing_support::storedGlobals(device.lib());
  // This copies the product, so the start time goes into the player's boost and not into the
  // catalogue.
  json boost = *device.app().module<lintrel::Catalog>().findProduct("brzl.es.boosts.8");
  boost["startTime"] = device.app().device().now();
  g["boosts"] = json::array({boost});
  testing_support::plantGlobals(device.lib(), g);
  device.show("virarivi.rewardstore.rewardstorehome");
  EXPECT_TRUE(device.driver().hasText("[Active]"));
  device.home().products()->openDetails("brzl.es.boosts.8");
  device.wait(700);
  // The caption is the visible sign that buying again lengthens the running boost; without one it
  // reads "Purchase with: ".
  EXPECT_EQ(device.details().caption()->text(), "Extend with: ");
}

// Every text of the shown page stands inside the band of its own row, so no row's texts reach into
// the next row, whatever a name's length.
void expectTextsInsideTheirRows(StoreDevice& device, const std::vector<float>& rowHeights) {
  std::vector<std::pair<float, float>> bands;
  float top = lintrel::ProductList::S_firstRowY;
  // Each band starts 10 above its row's top and is as high as the row, so the bands join without
  // gaps. With a first row at 100 and heights of 200 and 150 they are 90 to 290 and 290 to 440.
  // The comma runs left to right, so top moves on only after the band is stored.
  for (float h : rowHeights) bands.push_back({top - 10, top - 10 + h}), top += h;
  const json objects = device.driver().dumpJson()["objects"];
  int rowTexts = 0;
  for (const auto& o : objects) {
    // Texts below half alpha are passed over, and so is one without an alpha value, which reads as
    // 0.
    if (o.value("kind", "") != "text" || o.value("alpha", 0.f) < 0.5f) continue;
    const float yMin = o["bounds"][1], yMax = o["bounds"][3];
    // Only a text wholly above the first band or wholly below the last is left out. One that
    // reaches partly into the rows is kept, and then fails if no band holds it.
    if (yMax < bands.front().first || yMin > bands.back().second) continue;  // title line, paging
    ++rowTexts;
    bool inside = false;
    // A single band has to hold the whole text. In the example above, a text from 280 to 300
    // touches both bands but lies in neither, so it fails.
    for (auto [bandTop, bandBottom] : bands) inside = inside || (yMin >= bandTop && yMax <= bandBottom);
    EXPECT_TRUE(inside) << '"' << o.value("text", "") << "\" stands from " << yMin << " to " << yMax
                        << ", across the band of its row";
  }
  // Without this a page with no row texts would pass, as the loop would have checked nothing.
  EXPECT_GT(rowTexts, 0);
}

// Running boosts add the "[Active]" mark to their rows, which together with an overlong name makes
// the rows as full as they get here.
TEST(StoreHome, WithEveryBoostBoughtEachRowKeepsItsTextsInsideItsBand) {
  StoreDevice device;
  json g = testing_support::storedGlobals(device.lib());
  g["boosts"] = json::array();
  for (const char* id : {"brzl.es.boosts.7", "brzl.es.boosts.8", "brzl.es.boosts.9", "brzl.es.boosts.10"}) {
    json boost = *device.app().module<lintrel::Catalog>().findProduct(id);
    boost["startTime"] = device.app().device().now();
    g["boosts"].push_back(boost);
  }
  testing_support::plantGlobals(device.lib(), g);
  // A name far longer than the catalogue's own, as a later product might carry.
  auto& products = device.app().module<lintrel::Catalog>().all()["boosts"].products;
  // Changed through a reference before the scene shows. The last product is the one that stands
  // alone on the second page, so the long name is tested by the second call below.
  products.back()[lintrel::catalogProduct::name] =
      "One Month 100% Experience Boost With A Name Much Longer Than Any Row Could Hold";
  device.show("virarivi.rewardstore.rewardstorehome");
  const float withPreview = lintrel::ProductList::heightWithPreview, plain = lintrel::ProductList::heightWithoutPreview;
  // Only the first row carries a preview and is higher; the list of heights has to match the rows
  // of the page in number and order.
  expectTextsInsideTheirRows(device, {withPreview, plain, plain, plain});
  EXPECT_TRUE(device.driver().hasText("[Active]"));
  device.tapCentre(*device.home().products()->nextButton());
  // The second page starts again at the first row's top, so its one row gets the first band and
  // not a fifth.
  expectTextsInsideTheirRows(device, {plain});
  EXPECT_TRUE(device.driver().hasText("[Active]"));
}

TEST(StoreHome, LearnMoreOpensThePackAndClosingReturnsToGetZynCaps) {
  StoreDevice device;
  device.show("virarivi.getzyncaps");
  ASSERT_TRUE(device.tapText("Learn More"));
  // Long enough for both the change of scene and the opening of the details on top of it.
  device.wait(800);
  ASSERT_EQ(device.current(), "virarivi.rewardstore.rewardstorehome");
  ASSERT_NE(device.details().detailGroup(), nullptr);
  EXPECT_TRUE(device.driver().hasText("Add 50 Zyn caps to your Career mode balance."));
  auto* close = shelltest::findButton(*device.details().detailGroup(), "close");
  ASSERT_NE(close, nullptr);
  device.tapCentre(*close);
  device.wait(300);
  EXPECT_EQ(device.current(), "virarivi.getzyncaps");
  // The flag marks that the details were opened from another scene and that closing them leads
  // back there. It must be cleared once the player has returned.
  EXPECT_FALSE(device.lib().sceneHandoffs.showDetailsFromQuickPlay);
}

TEST(StoreHome, OffAndroidTheStoreIsTheAppleAccount) {
  StoreDevice device;
  // Set after the fixture has started the store as Android, so the account wording has to follow
  // the platform at the time the details are built.
  device.app().device().platformName = "iOS";
  device.show("virarivi.rewardstore.rewardstorehome");
  device.home().products()->openDetails("brzl.es.boosts.7");
  device.wait(700);
  EXPECT_TRUE(device.driver().hasText("Apple Account:"));
  device.tapCentre(*device.details().buyButton());
  device.wait(600);
  EXPECT_TRUE(device.driver().hasText("Confirm your Apple account purchase for the amount shown below."));
  ASSERT_TRUE(device.tapText("Cancel"));
  device.wait(100);
  // Cancel takes away only the confirmation; the details beneath stay open and nothing is written
  // to the statement.
  EXPECT_EQ(device.details().confirmGroup(), nullptr);
  EXPECT_NE(device.details().detailGroup(), nullptr);
  EXPECT_TRUE(testing_support::storedGlobals(device.lib()).value("transactions", json::array()).empty());
}

TEST(PurchaseHistory, EmptyThenNewestFirstWithRewardPointLines) {
  StoreDevice device;
  device.show("virarivi.rewardstore.transactions");
  EXPECT_TRUE(device.driver().hasText("You have not made any extras purchases."));
  EXPECT_FALSE(device.history().nextButton()->isEnabled());
  // The first call brings the balance from nothing to 1,234,567, and the second records that
  // figure as its previous balance.
  device.lib().handleRPTransaction(1234567, "Winnings", true, true);
  device.lib().handleRPTransaction(12000, "Ranked Buy In Game", false, false);
  json g = testing_support::storedGlobals(device.lib());
  g["transactions"].push_back({{"date", "01/01/2026 00:00"}, {"transactionIdentifier", "t-3"}, {"amount", "1.99"},
                               {"iapUsed", true}, {"productName", "One Week 100% Experience Boost"}});
  testing_support::plantGlobals(device.lib(), g);
  // The history on screen was built while the statement was empty. Leaving and coming back has it
  // built anew from the three entries, and the scene is fetched only after that.
  device.nav().navigate("virarivi.rewardstore.rewardstorehome");
  device.wait(300);
  device.nav().navigate("virarivi.rewardstore.transactions");
  device.wait(300);
  auto& h = device.history();
  EXPECT_FALSE(device.driver().hasText("You have not made any extras purchases."));
  // The entry pushed last comes first, so Next walks towards older ones.
  EXPECT_EQ(h.value("Item: ")->text(), "One Week 100% Experience Boost");
  EXPECT_FALSE(h.prevButton()->isEnabled());
  device.tapCentre(*h.nextButton());
  EXPECT_EQ(h.value("Item: ")->text(), "Ranked Buy In Game");
  // The leading spaces belong to the expected text. The amount is shown without thousands
  // separators, while the previous balance has them.
  EXPECT_EQ(h.value("Amount: ")->text(), "     12000");
  EXPECT_EQ(h.value("Previous Balance: ")->text(), "     1,234,567");
  EXPECT_EQ(h.value("Transaction Id: ")->text(), "n/a");
  device.tapCentre(*h.nextButton());
  EXPECT_EQ(h.value("Item: ")->text(), "Winnings");
  EXPECT_FALSE(h.nextButton()->isEnabled());
  device.tapCentre(*h.prevButton());
  // Two steps lead from the oldest of the three entries back to the newest, the store purchase,
  // which has no previous balance to show.
  device.tapCentre(*h.prevButton());
  EXPECT_EQ(h.value("Previous Balance: ")->text(), "n/a");
}

// No product of the catalogue is priced in reward points: the week's 50 % boost gets such a price here.
TEST(StoreDetails, ARewardPointPriceIsPaidWithPointsOnlyWhenTheBalanceCoversIt) {
  // One point short of the price of 1000, exactly the price, and above it: the middle value shows
  // that an equal balance is enough. Each round has a new device, so neither the points nor the
  // changed product reach the next.
  for (long long balance : {999LL, 1000LL, 1500LL}) {
    SCOPED_TRACE(balance);
    StoreDevice device;
    json& product = *device.app().module<lintrel::Catalog>().findProduct("brzl.es.boosts.7");
    product["pointsnum"] = 1000, product["pointstext"] = "1,000";
    device.lib().handleRPTransaction(balance, "Winnings", true, true);
    device.show("virarivi.rewardstore.rewardstorehome");
    device.home().products()->openDetails("brzl.es.boosts.7");
    device.wait(700);
    EXPECT_TRUE(device.driver().hasText("Reward Points: "));
    EXPECT_TRUE(device.driver().hasText("1,000"));
    auto* points = device.details().pointsButton();
    ASSERT_NE(points, nullptr);
    const bool covered = balance >= 1000;
    EXPECT_EQ(points->isEnabled(), covered);
    EXPECT_FLOAT_EQ(points->alpha, covered ? 1.f : 0.5f);
    ASSERT_NE(device.details().buyButton(), nullptr) << "the store price row stays beside it";
    // With 999 points the button is shut, so there is no payment to follow and the round ends
    // here.
    if (!covered) continue;
    device.tapCentre(*points);
    device.wait(600);
    EXPECT_TRUE(device.driver().hasText("Confirm your Reward Points purchase for the amount shown below. Reward Points "
                                        "will be deducted from your current balance."));
    EXPECT_TRUE(device.driver().hasText("Amount: 1,000 Reward Points"));
    device.tapCentre(*device.details().purchaseButton());
    device.wait(100);
    // Points are the game's own currency, so Purchase goes straight to the receipt.
    EXPECT_FALSE(device.store().sheetShown()) << "no store sheet for points";
    EXPECT_TRUE(device.driver().hasText("Purchase Complete!"));
    json g = testing_support::storedGlobals(device.lib());
    // The full price is taken: 1000 leaves 0 and 1500 leaves 500.
    EXPECT_EQ(g["rewardPointBalance"], balance - 1000);
    EXPECT_EQ(g["boosts"].size(), 1u);
    ASSERT_TRUE(device.tapText("Continue"));
    device.wait(300);
    ASSERT_EQ(device.current(), "virarivi.rewardstore.transactions");
    EXPECT_EQ(device.history().value("Item: ")->text(), "One Week 50% Experience Boost");
  }
}

TEST(ProfileBalances, EveryProfileWithItsMarkAndATouchMakesItTheShopper) {
  StoreDevice device;
  for (const char* name : {"Ada", "Bob", "Cy"}) device.makeCurrentProfile(name);
  // Creating the profiles leaves Cy current. Choosing Bob puts the mark on the middle row, so
  // neither the first nor the last row can pass by default.
  device.lib().setCurrentProfile("Bob");
  device.show("menu");
  auto& panel = device.app().module<lintrel::ProfileBalances>();
  auto label = device.app().display().newText(&device.scene("menu").view(), "", 400, 900, eng::FontFace::System, 30);
  device.scene("menu").view().insert(panel.showProfileBalances(label));
  ASSERT_EQ(panel.rowCount(), 3u);
  for (const char* name : {"Ada:", "Bob:", "Cy:"}) EXPECT_TRUE(device.driver().hasText(name)) << name;
  // Comparing all three marks at once also shows that exactly one row is marked.
  EXPECT_EQ(std::vector<bool>({panel.isMarked(0), panel.isMarked(1), panel.isMarked(2)}),
            std::vector<bool>({false, true, false}));
  auto* ada = shelltest::findText(*panel.group(), "Ada:");
  auto* cy = shelltest::findText(*panel.group(), "Cy:");
  ASSERT_TRUE(ada && cy);
  // The first row is centred at 1080 and the third at 1200, which leaves 60 for each step.
  EXPECT_FLOAT_EQ(ada->contentBounds().centerY(), 1080);
  EXPECT_FLOAT_EQ(cy->contentBounds().centerY(), 1200);
  device.tapCentre(*cy);
  EXPECT_EQ(label->text(), "Shopping as: Cy");
  EXPECT_EQ(std::vector<bool>({panel.isMarked(0), panel.isMarked(1), panel.isMarked(2)}),
            std::vector<bool>({false, false, true}));
  // The touch has to change the library's current profile as well, not just the mark and the
  // label.
  EXPECT_EQ(lintrel::textOr(device.lib().getCurrentProfile()->toJson(), "name", ""), "Cy");
  // Removal takes the group with it, so the ada and cy pointers found in it must not be used after
  // this line.
  panel.removeProfileBalances();
  EXPECT_EQ(panel.group(), nullptr);
  EXPECT_FALSE(device.driver().hasText("Ada:"));
}

TEST(ProfileBalances, WithoutProfilesItOffersToCreateOne) {
  StoreDevice device;
  device.show("menu");
  auto& panel = device.app().module<lintrel::ProfileBalances>();
  auto label = device.app().display().newText(&device.scene("menu").view(), "", 400, 900, eng::FontFace::System, 30);
  // With no profile to list, the panel holds a message and a button in place of rows, and the
  // button leads to the scene for a new profile.
  device.scene("menu").view().insert(panel.showProfileBalances(label));
  EXPECT_EQ(panel.rowCount(), 0u);
  EXPECT_TRUE(device.driver().hasText("No profiles, create one!"));
  auto* add = shelltest::findButton(*panel.group(), "add profile");
  ASSERT_NE(add, nullptr);
  EXPECT_FLOAT_EQ(add->contentBounds().width(), 140);
  device.tapCentre(*add);
  device.wait(300);
  EXPECT_EQ(device.current(), "virarivi.newvirariviprofile");
}

}  // namespace
