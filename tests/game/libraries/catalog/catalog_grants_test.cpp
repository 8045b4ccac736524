// The store's grants: what each product does to the globals document.
#include <gtest/gtest.h>

#include "tests/game/virarivi/rewardstore/store_device.hpp"

namespace {

using namespace storetest;

json boosts(Devices& d) { return d.globals().value("boosts", json::array()); }

std::optional<std::string> buy(Devices& d, const std::string& id) {
  // The purchase result is put together here, so the grant runs on the device's own product
  // without a store transaction. The answer is nullopt for a plain grant, or one of the
  // boostMessages texts when a boost already stood there.
  lintrel::PurchaseResult r{d.product(id), lintrel::iapType};
  return d.catalog().handleBoostPurchase(r);
}

TEST(CatalogGrants, TheCapsPackAddsFiftyEachTimeAndLeavesNoBoost) {
  Devices d;
  EXPECT_EQ(buy(d, kCapsPack), std::nullopt);
  EXPECT_EQ(buy(d, kCapsPack), std::nullopt);
  // Two packs of fifty make 100, so a fresh device must begin with 10 caps.
  EXPECT_EQ(d.caps(), 110);
  EXPECT_TRUE(boosts(d).empty());
  EXPECT_FALSE(d.catalog().isOwned(d.product(kCapsPack)));
}

TEST(CatalogGrants, AFirstBoostIsAppendedFromNow) {
  Devices d;
  EXPECT_EQ(buy(d, kWeek50), std::nullopt);
  ASSERT_EQ(boosts(d).size(), 1u);
  EXPECT_EQ(boosts(d)[0]["startTime"], d.app().device().now());
  EXPECT_EQ(boosts(d)[0]["duration"], 604800);
  EXPECT_TRUE(d.catalog().isOwned(d.product(kWeek50)));
}

TEST(CatalogGrants, AnEqualBoostExtendsTheActiveOneByAMonthOfThirtyDays) {
  Devices d;
  buy(d, kWeek50);
  const auto start = boosts(d)[0]["startTime"];
  // The clock moves on so that an extension which wrongly restarted the boost would show a
  // different startTime below.
  d.app().device().shiftClock(3600);
  EXPECT_EQ(buy(d, kMonth50), lintrel::boostMessages::expAddedOn);
  ASSERT_EQ(boosts(d).size(), 1u);
  // The durations add up in seconds: 604800 for the week and 2592000 for the thirty days, 3196800
  // together.
  EXPECT_EQ(boosts(d)[0]["duration"], 604800 + 30 * 86400);
  EXPECT_EQ(boosts(d)[0]["startTime"], start);
  EXPECT_EQ(boosts(d)[0]["productId"], kWeek50) << "the week row stays the active one";
  EXPECT_FALSE(d.catalog().isOwned(d.product(kMonth50)));
}

TEST(CatalogGrants, AGreaterBoostReplacesAndASmallerOneStandsBeside) {
  Devices d;
  buy(d, kWeek50);
  d.app().device().shiftClock(600);
  EXPECT_EQ(buy(d, kWeek100), lintrel::boostMessages::expReplaced);
  ASSERT_EQ(boosts(d).size(), 1u);
  EXPECT_EQ(boosts(d)[0]["productId"], kWeek100);
  EXPECT_EQ(boosts(d)[0]["startTime"], d.app().device().now());
  // This boost is smaller than the active one, so it neither extends nor replaces it: its row
  // follows at index 1, without a message.
  EXPECT_EQ(buy(d, kMonth50), std::nullopt);
  ASSERT_EQ(boosts(d).size(), 2u);
  EXPECT_EQ(boosts(d)[1]["productId"], kMonth50);
}

TEST(CatalogGrants, ThePointsProductRaisesTheBalanceNotTheEarnedTotal) {
  Devices d;
  d.lib().handleRPTransaction(200, "Ranked Buy In Game", true, true);
  lintrel::PurchaseResult r{d.product("qdw.rs.points.1"), lintrel::iapType};
  d.catalog().handlePointsPurchase(r);
  EXPECT_EQ(d.globals()["rewardPointBalance"], 10200);
  // Had the purchase counted as earned, this total would have risen with the balance instead of
  // staying at the 200 from the game.
  EXPECT_EQ(d.globals()["rpEarned"], 200);
  EXPECT_FALSE(d.catalog().isOwned(d.product("qdw.rs.points.1")));
}

}  // namespace
