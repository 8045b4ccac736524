#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class FieldReader;
}

namespace lintrel {

// One line of the purchase and reward-point statement, the globals list `transactions`. A
// real-money line keeps its price as text ("0.99"), a reward-point line a number of points; fields
// a writer leaves out stay out.
struct TransactionRecord {
  std::string date;
  std::string productIdentifier;
  std::optional<std::string> receipt;
  std::string transactionIdentifier;
  std::optional<std::string> amountText;
  std::optional<double> amountPoints;
  std::optional<double> previousRewardPointBalance;
  std::optional<double> postRewardPointsBalance;
  bool iapUsed = false;
  bool rewardPointsUsed = false;
  std::string productName;

  // Nothing for an entry that is not a record.
  static std::optional<TransactionRecord> from(const nlohmann::json& entry, const std::string& where,
                                               eng::FieldReader& document);
  nlohmann::json toJson() const;
};

// The statement of a globals document, oldest first; damaged lines are dropped and noted.
std::vector<TransactionRecord> readStatement(eng::FieldReader& globalsDoc);
void writeStatement(nlohmann::json& globalsDoc, const std::vector<TransactionRecord>& statement);

}  // namespace lintrel
