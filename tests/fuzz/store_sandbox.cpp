// The sandbox store's own document (store-sandbox.json), as the store reads it at its start, at a
// purchase and when the game finishes a transaction. Every transaction it tells has an identifier
// and a product, and the document it leaves reads again.
#include "document_device.hpp"
#include "engine/services/local_store.hpp"
#include "engine/services/services.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DocumentDevice device("store-sandbox.json", data, size);
  auto& store = device.app().services().localStore();
  store.init([](const eng::StoreTransaction& t) {
    if (t.identifier.empty() || t.productIdentifier.empty()) fuzz::fail("a transaction told without its identifier");
  });
  for (const auto& t : store.unfinished()) store.finishTransaction(t);
  store.injectUnsolicited("brzl.es.boosts.11");
  for (const auto& t : store.unfinished()) store.finishTransaction(t);
  if (!store.unfinished().empty()) fuzz::fail("a finished transaction stayed unfinished");
  device.expectReadable();
  return 0;
}
