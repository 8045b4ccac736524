// One damaged field in the store's documents (its own ledger, the boosts and the statement in the
// globals document): the next start is clean, the store sells, the loss is logged once and no
// balance wraps.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "engine/system/files.hpp"
#include "game/virarivi/rewardstore/transactions.hpp"
#include "tests/game/virarivi/rewardstore/store_device.hpp"

namespace {

using namespace storetest;

// Writes the document behind the running app's back, so it takes effect at the next start: each
// test plants first and then calls crashAndRestart. The stream is a temporary, closed at the end
// of the statement, so the file is complete by then.
void plant(Devices& d, const std::string& name, const json& doc) {
  std::ofstream(d.app().files().documentPath(name)) << doc.dump();
}

// Reads the file itself, not the app's copy, and gives a discarded value instead of throwing when
// it cannot be parsed.
json stored(Devices& d, const std::string& name) {
  std::ifstream in(d.app().files().documentPath(name));
  return json::parse(in, nullptr, false);
}

// Counts in the running app's log, which begins anew at a restart; a count taken before a restart
// cannot be compared with one taken after it.
int damageLines(Devices& d) {
  int n = 0;
  for (const auto& line : d.app().log().lines()) n += line.find("damaged document") != std::string::npos;
  return n;
}

// Buys a product the way the details panel does and confirms the sheet.
void buy(Devices& d, const std::string& id) {
  // The product's data must be loaded and one step run before findProduct is dereferenced for the
  // purchase. A failed assertion here ends this helper alone; the calling test goes on to its own
  // checks.
  d.catalog().loadProductIapData(*d.layer().store, id, nullptr, nullptr);
  d.app().step();
  d.layer().purchase(*d.catalog().findProduct(id), lintrel::iapType, [](auto) {});
  ASSERT_TRUE(d.store().confirmSheet());
}

long long capsOf(Devices& d) { return d.lib().getZynCapsBalance(); }

TEST(DamagedStoreLedger, AnEntryThatMeansNothingIsDroppedAndLoggedOnceAndTheStoreSells) {
  // The damage sits at different depths: an entry that is no object, an identifier of the wrong
  // type or absent, a list that is no list, and a serial that is text or far beyond a 64-bit
  // integer.
  const std::vector<json> ledgers = {
      json::parse(R"({"unfinished": [5]})"),
      json::parse(R"({"unfinished": [null]})"),
      json::parse(R"({"unfinished": [{"identifier": 5}]})"),
      json::parse(R"({"unfinished": [{"productIdentifier": "brzl.es.boosts.11"}]})"),
      json::parse(R"({"unfinished": [{"identifier": "sandbox-1-1", "productIdentifier": ["x"]}]})"),
      json::parse(R"({"unfinished": "x"})"),
      json::parse(R"({"lastSerial": "x"})"),
      json::parse(R"({"lastSerial": 1e300, "unfinished": {"a": 1}})"),
  };
  for (const json& ledger : ledgers) {
    SCOPED_TRACE(ledger.dump());
    Devices d;
    plant(d, "store-sandbox.json", ledger);
    d.crashAndRestart();
    // Kept as the reference for the purchase below: the ledger is read again there and the count
    // must not grow.
    const int logged = damageLines(d);
    EXPECT_GE(logged, 1) << "the loss is logged";
    EXPECT_TRUE(d.store().unfinished().empty());
    // 10 is what a new device starts with. The pack adds 50, hence 60 after the purchase, and
    // still 60 after the restart because a finished transaction is not granted again.
    EXPECT_EQ(capsOf(d), 10) << "nothing granted from an entry without an identifier";
    buy(d, kCapsPack);
    EXPECT_EQ(capsOf(d), 60);
    EXPECT_EQ(damageLines(d), logged) << "read again at the purchase, not logged again";
    d.crashAndRestart();
    d.app().step();
    EXPECT_EQ(damageLines(d), 0) << "the next start is clean: the document was mended";
    EXPECT_EQ(capsOf(d), 60) << "granted exactly once";
    // The purchase left the ledger in its proper form, with an empty list where the damaged value
    // was.
    EXPECT_TRUE(stored(d, "store-sandbox.json")["unfinished"].empty());
  }
}

TEST(DamagedStoreLedger, TheLastSerialStartsAgainInsteadOfOverflowing) {
  Devices d;
  // One more than LLONG_MAX cannot be represented, so the serial goes back to 1; the transaction
  // identifier ends in that serial, hence the "-1" below.
  plant(d, "store-sandbox.json", {{"lastSerial", LLONG_MAX}, {"unfinished", json::array()}});
  d.crashAndRestart();
  buy(d, kCapsPack);
  EXPECT_EQ(capsOf(d), 60);
  EXPECT_EQ(stored(d, "store-sandbox.json")["lastSerial"], 1);
  const std::string id = d.statement().back()["transactionIdentifier"];
  EXPECT_EQ(id.substr(id.size() - 2), "-1");
}

// Each case plants one value in the globals document, then buys a boost and starts again.
TEST(DamagedGlobals, ABadBoostOrStatementLineNeverStopsAPurchaseOrTheNextStart) {
  // The planted boosts start at the clock's present, so those with a usable duration are still
  // running when the purchase meets them.
  const long long now = 1767225600;  // the devices' clock
  const std::vector<std::pair<const char*, json>> fields = {
      {"boosts", json::array({5})},
      {"boosts", json::array({nullptr})},
      {"boosts", "x"},
      {"boosts", json::array({{{"boosttype", "experience"}, {"boostvalue", "x"}, {"startTime", now}, {"duration", 99}}})},
      {"boosts", json::array({{{"boosttype", "experience"}, {"boostvalue", 0.5}, {"startTime", now}, {"duration", "x"}}})},
      {"boosts", json::array({{{"boosttype", "experience"}, {"boostvalue", 0.5}, {"startTime", now}, {"duration", LLONG_MAX}}})},
      {"boosts", json::array({{{"boosttype", 5}, {"boostvalue", 0.5}}})},
      {"transactions", json::array({{{"iapUsed", "yes"}, {"amount", "0.99"}}})},
      {"transactions", json::array({{{"previousRewardPointBalance", "abc"}, {"iapUsed", false}}})},
      {"transactions", json::array({{{"transactionIdentifier", 5}}})},
      {"transactions", json::array({{{"amount", 1e300}, {"previousRewardPointBalance", 1e300}}})},
      {"transactions", json::array({5, nullptr, "x"})},
      {"transactions", 5},
  };
  for (const auto& [key, value] : fields) {
    SCOPED_TRACE(std::string(key) + " = " + value.dump());
    Devices d;
    plant(d, "globals.json", {{key, value}});
    d.crashAndRestart();
    buy(d, kWeek50);
    int experience = 0;  // the boost bought, or the one it extended or replaced
    // The boost bought lasts a week, 604800 seconds, so the planted one of 99 seconds is not
    // counted. The one with LLONG_MAX would be, which makes a total of 1 prove that it was not
    // left standing beside the new boost.
    for (const auto& b : d.lib().globals().boosts) experience += b.boosttype == "experience" && b.duration >= 604800;
    EXPECT_EQ(experience, 1) << "granted once";
    EXPECT_TRUE(d.store().unfinished().empty());
    d.crashAndRestart();
    // The start check runs over the mended globals too, since a bad line could get through loading
    // and still fail there.
    d.lib().gameStartCheck();
    d.app().step();
    EXPECT_TRUE(d.store().unfinished().empty()) << "nothing is told again at the next start";
    EXPECT_TRUE(d.lib().globals().boosts.size() >= 1);
    EXPECT_FALSE(d.lib().globals().transactions.empty());
  }
}

TEST(DamagedGlobals, BalancesAtTheEndOfTheRangeStayThere) {
  struct Case {
    json stored;
    long long afterPack;
  };
  // A sum past the top stops at LLONG_MAX: 50 added to LLONG_MAX - 10 would otherwise wrap. A
  // negative balance counts as 0, giving 50, while text or 1e300 is no integer at all and falls
  // back to the starting 10, giving 60.
  for (const Case& c : {Case{LLONG_MAX, LLONG_MAX}, Case{LLONG_MAX - 10, LLONG_MAX}, Case{-1, 50},
                        Case{"x", 60}, Case{1e300, 60}, Case{LLONG_MIN, 50}}) {
    SCOPED_TRACE(c.stored.dump());
    Devices d;
    plant(d, "globals.json", {{"zynCapBalance", c.stored}});
    d.crashAndRestart();
    buy(d, kCapsPack);
    EXPECT_EQ(capsOf(d), c.afterPack);
    // The largest possible deduction empties the balance from any of these states without going
    // negative.
    d.lib().deductZynCaps(LLONG_MAX);
    EXPECT_EQ(capsOf(d), 0) << "never below 0";
  }
  Devices d;
  plant(d, "globals.json", {{"rewardPointBalance", LLONG_MAX - 5}});
  d.crashAndRestart();
  // Reward points keep the same limits: 100 onto LLONG_MAX - 5 stops at the top. The debit of
  // 1e300 that follows is larger than any 64-bit balance, and it must end at 0 both in the globals
  // and on the statement line.
  d.lib().handleRPTransaction(100, "Best of 5 Buy In Game Winnings (credit)", true, true);
  EXPECT_EQ(d.globals()["rewardPointBalance"], LLONG_MAX);
  d.lib().handleRPTransaction(1e300, "Ranked Buy In Game", false, false);
  EXPECT_EQ(d.globals()["rewardPointBalance"], 0);
  EXPECT_EQ(d.statement().back()["postRewardPointsBalance"], 0);
}

}  // namespace
