// globals.json from memory, through the record reader the game reads it with (no app, no files): the
// balances, the boosts, the statement and every field kept unread. No balance reads below 0 and no
// boost lasts less than nothing; what the record writes reads back as itself.
#include "game/libraries/virarivi/globals_record.hpp"
#include "stored_document.hpp"

namespace {
const lintrel::GlobalsDefaults kFreeEdition{"basic", 10};

fuzz::Reread reread(const nlohmann::json& stored) {
  eng::FieldReader reader(stored, "globals.json");
  nlohmann::json written = lintrel::GlobalsRecord::from(kFreeEdition, reader).toJson();
  return {std::move(written), reader.losses()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = fuzz::storedDocument(data, size, eng::DocumentKind::Object);
  if (!doc) return 0;
  eng::FieldReader reader(*doc, "globals.json");
  const lintrel::GlobalsRecord g = lintrel::GlobalsRecord::from(kFreeEdition, reader);
  if (g.rewardPointBalance < 0 || g.rpEarned < 0 || g.zynCapBalance.value_or(0) < 0) fuzz::fail("a balance below 0");
  for (const auto& boost : g.boosts) {
    if (boost.duration < 0) fuzz::fail("a boost of negative length");
    if (boost.endTime() < boost.startTime) fuzz::fail("a boost that ends before it starts");
  }
  fuzz::expectRoundTrip(g.toJson(), reader.losses(), reread);
  return 0;
}
