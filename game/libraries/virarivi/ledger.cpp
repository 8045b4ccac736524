#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

void Virarivi::handleRPTransaction(double amount, const std::string& description, bool credit, bool earned) {
  GlobalsRecord g = globals();
  addRPTransactionTo(g, amount, description, credit, earned);
  // The balance and its statement line go to disk in one write: a crash never leaves one without
  // the other.
  saveGlobals(g);
}

void Virarivi::addRPTransactionTo(GlobalsRecord& g, double amount, const std::string& description, bool credit,
                                  bool earned) {
  const long long points = eng::saturatingWhole(amount);
  const long long change = credit ? points : eng::saturatingSub(0, points);
  const long long before = std::max(0LL, g.rewardPointBalance);
  const long long after = movedBalance(before, change);
  g.rewardPointBalance = after;
  // rpEarned is the running total earned: an earned credit raises it, as the balance moves.
  if (earned) g.rpEarned = movedBalance(g.rpEarned, change);

  TransactionRecord line;
  line.date = nowDate();
  line.productIdentifier = "n/a";
  line.transactionIdentifier = "n/a";
  line.amountPoints = static_cast<double>(points);
  line.previousRewardPointBalance = static_cast<double>(before);
  line.postRewardPointsBalance = static_cast<double>(after);
  line.iapUsed = false;
  line.rewardPointsUsed = true;
  line.productName = description;
  g.transactions.push_back(std::move(line));
  soloPlay.qdwPossibleRefund = amount;
}

}  // namespace lintrel
