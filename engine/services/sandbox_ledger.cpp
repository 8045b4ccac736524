/*
 * Turns the ledger document into typed transactions and back, and hands out serial numbers. It
 * works only in memory, so a change lasts only if the caller writes toJson to the file.
 */
#include "engine/services/sandbox_ledger.hpp"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/system/record_fields.hpp"

namespace eng {

SandboxLedger SandboxLedger::from(FieldReader& reader) {
  SandboxLedger ledger;
  ledger.lastSerial = reader.whole("lastSerial", 0, 0);
  if (const nlohmann::json* list = reader.list("unfinished")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      FieldReader entry((*list)[i], reader.where() + " unfinished[" + std::to_string(i) + "]");
      StoreTransaction t;
      t.identifier = entry.text("identifier");
      t.productIdentifier = entry.text("productIdentifier");
      t.receipt = entry.text("receipt");
      // Only identifier and product are required; an entry without a receipt is kept.
      if (entry.isRecord() && (t.identifier.empty() || t.productIdentifier.empty()))
        entry.lose("a transaction without an identifier or product was dropped");
      // LocalStore looks only at the outer reader's losses, so each entry passes its own on.
      reader.absorb(entry);
      if (!t.identifier.empty() && !t.productIdentifier.empty()) ledger.unfinished.push_back(std::move(t));
    }
  }
  return ledger;
}

nlohmann::json SandboxLedger::toJson() const {
  // Starting from an array makes an empty ledger save as [] and not as null.
  nlohmann::json list = nlohmann::json::array();
  for (const StoreTransaction& t : unfinished)
    list.push_back({{"identifier", t.identifier}, {"productIdentifier", t.productIdentifier}, {"receipt", t.receipt}});
  return {{"lastSerial", lastSerial}, {"unfinished", std::move(list)}};
}

long long SandboxLedger::nextSerial() {
  // Adding 1 to LLONG_MAX would be signed overflow, which is undefined.
  lastSerial = lastSerial < LLONG_MAX ? lastSerial + 1 : 1;
  return lastSerial;
}

}  // namespace eng
