// globals.json as the game reads it: the balances, the boosts and the statement, through the start-up
// check, a purchase's grant, a reward-point booking and the Zyn-cap operations. No balance may end
// below 0, and what the game writes back must read again.
#include <climits>

#include "document_device.hpp"
#include "engine/system/record_fields.hpp"
#include "game/libraries/catalog/catalog.hpp"
#include "game/libraries/transaction/purchase_result.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DocumentDevice device("globals.json", data, size);
  auto& lib = device.app().module<lintrel::Virarivi>();
  auto& catalog = device.app().module<lintrel::Catalog>();
  (void)lib.globals();
  lib.gameStartCheck();
  for (const char* id : {"brzl.es.boosts.7", "brzl.es.boosts.9", "brzl.es.boosts.11"}) {
    lintrel::PurchaseResult bought{*catalog.findProduct(id), lintrel::iapType};
    (void)catalog.handleBoostPurchase(bought);
    (void)catalog.isOwned(bought.product);
  }
  lib.addZynCaps(50);
  lib.deductZynCaps(1);
  lib.handleRPTransaction(100, "Ranked Buy In Game", false, false);
  lib.handleRPTransaction(100, "Ranked Buy In Game Winnings (credit)", true, true);
  const lintrel::GlobalsRecord g = lib.globals();
  if (lib.getZynCapsBalance() < 0) fuzz::fail("a negative Zyn-cap balance");
  if (g.rewardPointBalance < 0) fuzz::fail("a negative reward-point balance");
  for (const auto& boost : g.boosts)
    if (boost.duration < 0) fuzz::fail("a boost of negative length");
  // What the game writes reads back as the same globals.
  const nlohmann::json written = g.toJson();
  eng::FieldReader reader(written, "globals.json");
  if (lintrel::GlobalsRecord::from({"basic", 10}, reader).toJson() != written)
    fuzz::fail("the globals do not read back as they were written");
  device.expectReadable();
  return 0;
}
