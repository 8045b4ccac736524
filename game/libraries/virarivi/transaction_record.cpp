/*
 * Converts statement lines between the globals document's JSON and typed records. Reading goes
 * entry by entry through readStoredList and from, while writing replaces the whole list with each
 * record's toJson. Optional fields keep their absence both ways.
 */
#include "game/libraries/virarivi/transaction_record.hpp"

#include "engine/system/record_fields.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/keys.hpp"
#include "game/libraries/virarivi/stored_list.hpp"

namespace lintrel {

namespace tr = transactionRecord;

std::optional<TransactionRecord> TransactionRecord::from(const nlohmann::json& entry, const std::string& where,
                                                         eng::FieldReader& document) {
  eng::FieldReader f(entry, where);
  TransactionRecord t;
  t.date = f.text(tr::date);
  t.productIdentifier = f.text(tr::productIdentifier);
  t.receipt = f.optionalText(tr::receipt);
  t.transactionIdentifier = f.text(tr::transactionIdentifier);
  // The amount's JSON type decides which field takes it: "0.99" goes to amountText, the number 50
  // to amountPoints. Reading sets one of them at most.
  if (auto amount = f.raw(tr::amount)) {
    if (amount->is_string()) t.amountText = amount->get<std::string>();
    else t.amountPoints = f.optionalNumber(tr::amount);
  }
  t.previousRewardPointBalance = f.optionalNumber(tr::previousRewardPointBalance);
  t.postRewardPointsBalance = f.optionalNumber(tr::postRewardPointsBalance);
  t.iapUsed = f.flag(tr::iapUsed, false);
  t.rewardPointsUsed = f.flag(tr::rewardPointsUsed, false);
  t.productName = f.text(tr::productName);
  // Passed on before the entry can be rejected, so that the losses of a dropped line reach the
  // document's reader too.
  document.absorb(f);
  if (!f.isRecord()) return std::nullopt;
  return t;
}

nlohmann::json TransactionRecord::toJson() const {
  nlohmann::json out = {{tr::date, date}, {tr::productIdentifier, productIdentifier}};
  if (receipt) out[tr::receipt] = *receipt;
  out[tr::transactionIdentifier] = transactionIdentifier;
  // If both are set, the text is written and the points are left out, as the two share one key.
  if (amountText) out[tr::amount] = *amountText;
  else if (amountPoints) out[tr::amount] = numberValue(*amountPoints);
  if (previousRewardPointBalance) out[tr::previousRewardPointBalance] = numberValue(*previousRewardPointBalance);
  if (postRewardPointsBalance) out[tr::postRewardPointsBalance] = numberValue(*postRewardPointsBalance);
  out[tr::iapUsed] = iapUsed;
  out[tr::rewardPointsUsed] = rewardPointsUsed;
  out[tr::productName] = productName;
  return out;
}

std::vector<TransactionRecord> readStatement(eng::FieldReader& globalsDoc) {
  return readStoredList<TransactionRecord>(globalsDoc, globals::transactions);
}

// Replaces the stored list entirely, so the caller must pass the older lines along with new ones;
// an empty statement is stored as an empty array.
void writeStatement(nlohmann::json& g, const std::vector<TransactionRecord>& statement) {
  nlohmann::json lines = nlohmann::json::array();
  for (const TransactionRecord& line : statement) lines.push_back(line.toJson());
  g[globals::transactions] = std::move(lines);
}

}  // namespace lintrel
