#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

namespace tr = transactionRecord;

void Virarivi::handleRPTransaction(double amount, const std::string& description, bool credit, bool earned) {
  nlohmann::json g = getGlobals();
  addRPTransactionTo(g, amount, description, credit, earned);
  // The balance and its statement line go to disk in one write: a crash never leaves one without
  // the other.
  saveGlobals(g);
}

void Virarivi::addRPTransactionTo(nlohmann::json& g, double amount, const std::string& description, bool credit,
                                  bool earned) {
  const double before = numberOr(g, globals::rewardPointBalance, 0);
  const double change = credit ? amount : -amount;
  const double after = before + change;
  g[globals::rewardPointBalance] = numberValue(after);
  // rpEarned is the running total earned: an earned credit raises it, as the balance moves.
  if (earned) g[globals::rpEarned] = numberValue(numberOr(g, globals::rpEarned, 0) + change);

  nlohmann::json record = {{tr::date, nowDate()},
                           {tr::productIdentifier, "n/a"},
                           {tr::transactionIdentifier, "n/a"},
                           {tr::amount, numberValue(amount)},
                           {tr::previousRewardPointBalance, numberValue(before)},
                           {tr::postRewardPointsBalance, numberValue(after)},
                           {tr::iapUsed, false},
                           {tr::rewardPointsUsed, true},
                           {tr::productName, description}};
  nlohmann::json& statement = g[globals::transactions];
  if (!statement.is_array()) statement = nlohmann::json::array();
  statement.push_back(std::move(record));
  soloPlay.qdwPossibleRefund = amount;
}

}  // namespace lintrel
