// The purchase layer with the sandbox store: the statement, the grants, and what a crash at each
// step of a purchase leaves after the next start.
#include <gtest/gtest.h>

#include "tests/game/virarivi/rewardstore/store_device.hpp"

namespace {

using namespace storetest;

// Keeps every answer and not just the last, so that a callback run twice shows as a size of 2.
struct Outcome {
  std::vector<lintrel::PurchaseResult> results;
};

// Starts a real-money purchase the way the details panel does, with the price loaded.
void startPurchase(Devices& d, const std::string& id, Outcome& out) {
  // The price has to be loaded, and the app stepped once, before the purchase starts. The id must
  // be in the catalogue, since the found product is dereferenced straight away.
  d.catalog().loadProductIapData(*d.layer().store, id, nullptr, nullptr);
  d.app().step();
  // The callback holds a reference to out, which must therefore live until the store has answered.
  // An answer without a result is not recorded.
  d.layer().purchase(*d.catalog().findProduct(id), lintrel::iapType, [&out](std::optional<lintrel::PurchaseResult> r) {
    if (r) out.results.push_back(*r);
  });
}

// The statement and the grants agree: one line per paid transaction, and the caps and boosts they
// paid for.
void expectAgreement(Devices& d, long long capsPacks, std::size_t boosts) {
  // Only lines paid with real money count; lines paid with points are passed over. Two lines for
  // the same transaction would give lines = 2 but one id, which the size comparison catches.
  int lines = 0;
  std::set<std::string> ids;
  for (auto& line : d.statement())
    if (line.value("iapUsed", false)) ++lines, ids.insert(line.value("transactionIdentifier", ""));
  EXPECT_EQ(lines, capsPacks + static_cast<long long>(boosts));
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(lines)) << "a transaction is booked once";
  // A new device starts with 10 caps and a pack adds 50, so one pack makes 60 and none leaves 10.
  EXPECT_EQ(d.caps(), 10 + 50 * capsPacks);
  EXPECT_EQ(d.globals().value("boosts", json::array()).size(), boosts);
  EXPECT_TRUE(d.store().unfinished().empty()) << "every paid transaction is finished";
}

TEST(PurchaseLayer, APaidPackIsBookedGrantedAndFinishedInOneGo) {
  Devices d;
  Outcome out;
  startPurchase(d, kCapsPack, out);
  EXPECT_TRUE(d.layer().purchasePending());
  // The answer arrives inside confirmSheet(), so the results can be checked without another app
  // step.
  ASSERT_TRUE(d.store().confirmSheet());
  ASSERT_EQ(out.results.size(), 1u);
  auto& r = out.results[0];
  EXPECT_EQ(r.resultCode, lintrel::resultCodes::iapPurchaseSuccessful);
  const json line = d.statement().back();
  EXPECT_EQ(line["amount"], "0.99");
  EXPECT_EQ(line["iapUsed"], true);
  // The balance before the purchase belongs to lines paid with points; a real-money line must not
  // carry it.
  EXPECT_FALSE(line.contains("previousRewardPointBalance"));
  // rfind() from position 0 returns 0 only when the identifier starts with the prefix.
  EXPECT_EQ(line["transactionIdentifier"].get<std::string>().rfind("sandbox-", 0), 0u);
  EXPECT_EQ(d.caps(), 60) << "granted with its line";
  EXPECT_FALSE(d.layer().purchasePending());
  std::optional<lintrel::PurchaseResult> finished;
  // The caps came with the purchase. Finishing only closes the transaction, so the balance must
  // stay at 60 and not reach 110.
  d.layer().finishTransaction(r, [&](std::optional<lintrel::PurchaseResult> f) { finished = f; });
  ASSERT_TRUE(finished);
  EXPECT_EQ(finished->finishCode, lintrel::resultCodes::iapPointsFinishSuccessful);
  EXPECT_EQ(d.caps(), 60) << "finishing grants nothing twice";
  expectAgreement(d, 1, 0);
}

TEST(PurchaseLayer, CancelAndFailureBookNothing) {
  Devices d;
  Outcome out;
  startPurchase(d, kWeek50, out);
  ASSERT_TRUE(d.store().cancelSheet());
  ASSERT_EQ(out.results.size(), 1u);
  EXPECT_EQ(out.results[0].resultCode, lintrel::resultCodes::iapPurchaseCancelled);
  // A cancelled sheet is the player's own choice and raises no alert, while the failed purchase
  // below raises exactly one.
  EXPECT_EQ(d.app().alerts().count(), 0u);
  d.store().behaviour.failPurchases = true;
  // Accepted only because the cancel ended the first purchase. The same outcome is used again, so
  // the new answer is the last entry.
  startPurchase(d, kWeek50, out);
  ASSERT_TRUE(d.store().confirmSheet());
  EXPECT_EQ(out.results.back().resultCode, lintrel::resultCodes::iapPurchaseFailed);
  ASSERT_EQ(d.app().alerts().count(), 1u);
  EXPECT_EQ(d.app().alerts().open()[0].message, "Your purchase could not be completed, please try again later.");
  expectAgreement(d, 0, 0);
}

TEST(PurchaseLayer, ADuplicateEventIsGrantedOnce) {
  Devices d;
  d.store().behaviour.duplicateEvents = true;
  Outcome out;
  startPurchase(d, kCapsPack, out);
  // The store reports the same transaction twice here: the screen must hear of it once and the
  // caps must stop at 60.
  d.store().confirmSheet();
  EXPECT_EQ(out.results.size(), 1u);
  expectAgreement(d, 1, 0);
}

TEST(PurchaseLayer, AnUnsolicitedEventIsGrantedByItsOwnProductAndLeavesThePendingPurchaseWaiting) {
  Devices d;
  Outcome out;
  startPurchase(d, kCapsPack, out);
  // The event is for another product than the one on the sheet. Matching events to the waiting
  // screen without comparing products would answer it with the wrong purchase.
  d.store().injectUnsolicited(kWeek100);
  d.app().step();
  EXPECT_TRUE(out.results.empty()) << "the week boost is not the pack the screen waits for";
  EXPECT_TRUE(d.layer().purchasePending());
  EXPECT_EQ(d.globals()["boosts"][0]["productId"], kWeek100);
  d.store().confirmSheet();
  ASSERT_EQ(out.results.size(), 1u);
  EXPECT_EQ(out.results[0].product["productId"], kCapsPack);
  // One pack and one boost make two lines, and the boost leaves the caps at 60.
  expectAgreement(d, 1, 1);
}

TEST(PurchaseLayer, APurchaseWhileOneIsPendingIsRefused) {
  Devices d;
  Outcome out;
  startPurchase(d, kCapsPack, out);
  // The refusal is silent: this callback must not run at all, not even with an empty result. The
  // first purchase goes on undisturbed.
  d.layer().purchase(d.product(kWeek50), lintrel::iapType, [&](auto) { ADD_FAILURE() << "no second purchase"; });
  d.store().confirmSheet();
  ASSERT_EQ(out.results.size(), 1u);
  EXPECT_EQ(out.results[0].product["productId"], kCapsPack);
}

// A crash at each step of a purchase, then the next start.
TEST(PurchaseCrash, BeforeTheStoreToldThePurchase) {
  Devices d;
  d.store().injectUnsolicited(kCapsPack);  // paid, not yet told
  d.crashAndRestart();
  // The first step after a restart lets the store tell its unfinished transactions again.
  d.app().step();
  expectAgreement(d, 1, 0);
}

TEST(PurchaseCrash, BeforeTheGrantReachedTheDisk) {
  Devices d;
  Outcome out;
  startPurchase(d, kWeek50, out);
  // The write fails at its rename, so globals.json keeps its old content with neither the line nor
  // the boost. The transaction must then stay unfinished, or the next start would have nothing to
  // grant from.
  d.app().module<eng::JsonDocuments>().failAt(eng::WriteStep::Rename, "globals.json");
  d.store().confirmSheet();
  ASSERT_EQ(out.results.size(), 1u) << "the screen hears of a failure, not a success";
  EXPECT_EQ(out.results[0].resultCode, lintrel::resultCodes::iapPurchaseFailed);
  EXPECT_FALSE(d.layer().purchasePending());
  EXPECT_EQ(d.store().unfinished().size(), 1u) << "the store keeps the transaction";
  d.crashAndRestart();
  d.app().step();
  expectAgreement(d, 0, 1);
}

TEST(PurchaseCrash, AfterTheGrantBeforeTheStoreFinished) {
  Devices d;
  Outcome out;
  startPurchase(d, kCapsPack, out);
  // The grant is on disk but the store still holds the transaction and tells it again after the
  // restart. Granting it anew would give 110 caps and a second line.
  d.store().behaviour.dropFinishes = true;
  d.store().confirmSheet();
  EXPECT_EQ(d.caps(), 60);
  EXPECT_EQ(d.store().unfinished().size(), 1u);
  d.crashAndRestart();
  d.app().step();
  expectAgreement(d, 1, 0);
}

TEST(PurchaseCrash, BetweenThePurchaseAndTheScreensFinish) {
  Devices d;
  Outcome out;
  startPurchase(d, kWeek100, out);
  d.store().confirmSheet();
  ASSERT_EQ(out.results.size(), 1u);
  // The grant and the end of the transaction must not depend on the screen calling
  // finishTransaction().
  d.crashAndRestart();  // the screen never asked to finish
  d.app().step();
  expectAgreement(d, 0, 1);
}

struct PointsProduct : ::testing::Test {
  Devices d;
  json product() {
    // Works on a copy of the week boost and gives it a price of 1000 points, so the catalogue
    // keeps its own entry.
    json p = d.product(kWeek50);
    p["pointsnum"] = 1000, p["pointstext"] = "1,000";
    return p;
  }
  std::optional<lintrel::PurchaseResult> pay() {
    std::optional<lintrel::PurchaseResult> out;
    // A purchase with points must answer before purchase() returns, because the callback writes to
    // a local variable. No answer shows as an empty result.
    d.layer().purchase(product(), lintrel::rewardPointType, [&](auto r) { out = r; });
    return out;
  }
};

TEST_F(PointsProduct, TooFewPointsChangeNothing) {
  d.lib().handleRPTransaction(500, "Ranked Buy In Game", true, true);
  // The whole document is compared, so a line, a boost or a changed balance would each be noticed.
  // The 500 points cover only half the price.
  const json before = d.globals();
  auto r = pay();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->resultCode, lintrel::resultCodes::failureInsufficientFunds);
  EXPECT_EQ(d.globals(), before);
}

TEST_F(PointsProduct, EnoughPointsPayBookAndGrantInOneWrite) {
  d.lib().handleRPTransaction(1500, "Ranked Buy In Game", true, true);
  auto r = pay();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->resultCode, lintrel::resultCodes::rewardPointsPurchaseSuccessful);
  EXPECT_EQ(r->updatedBalance, 500);
  const json line = d.statement().back();
  EXPECT_EQ(line["previousRewardPointBalance"], 1500);
  EXPECT_EQ(line["postRewardPointsBalance"], 500);
  // The identifier is built from the device clock and the product, so the clock must not move
  // between paying and this check.
  EXPECT_EQ(line["transactionIdentifier"], std::to_string(d.app().device().now()) + "-" + kWeek50);
  EXPECT_EQ(d.globals()["boosts"].size(), 1u);
  // Spending lowers the balance from 1500 to 500 but not the points earned, which stay at 1500.
  EXPECT_EQ(d.globals()["rpEarned"], 1500);
}

}  // namespace
