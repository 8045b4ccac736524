// store-sandbox.json from memory, through the ledger reader the sandbox store reads it with (no app, no
// files). Every transaction it keeps has an identifier and a product, and what the ledger writes
// reads back as itself.
#include "engine/services/sandbox_ledger.hpp"
#include "engine/system/record_fields.hpp"
#include "stored_document.hpp"

namespace {
fuzz::Reread reread(const nlohmann::json& stored) {
  eng::FieldReader reader(stored, "store-sandbox.json");
  nlohmann::json written = eng::SandboxLedger::from(reader).toJson();
  return {std::move(written), reader.losses()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = fuzz::storedDocument(data, size, eng::DocumentKind::Object);
  if (!doc) return 0;
  eng::FieldReader reader(*doc, "store-sandbox.json");
  eng::SandboxLedger ledger = eng::SandboxLedger::from(reader);
  for (const auto& t : ledger.unfinished)
    if (t.identifier.empty() || t.productIdentifier.empty()) fuzz::fail("a transaction kept without its identifier");
  if (ledger.lastSerial < 0) fuzz::fail("a serial below 0");
  fuzz::expectRoundTrip(ledger.toJson(), reader.losses(), reread);
  if (ledger.nextSerial() <= 0) fuzz::fail("a next serial that is no serial");
  return 0;
}
