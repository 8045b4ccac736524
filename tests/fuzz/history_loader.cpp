// solohistory.json from memory, through the reader the game reads the history with (no app, no files):
// every profile's game records and the figures the history screens show of each. Each record, and
// the whole document as the game writes it, reads back as itself.
#include "game/libraries/virarivi/virarivi.hpp"
#include "stored_document.hpp"

namespace {
const nlohmann::json kWhole = nlohmann::json::object();

fuzz::Reread reread(const nlohmann::json& stored) {
  eng::FieldReader reader(kWhole, "solohistory.json");
  nlohmann::json written = lintrel::readHistoryDocument(stored, reader).toJson();
  return {std::move(written), reader.losses()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = fuzz::storedDocument(data, size, eng::DocumentKind::Object);
  if (!doc) return 0;
  eng::FieldReader reader(kWhole, "solohistory.json");
  const lintrel::HistoryDocument history = lintrel::readHistoryDocument(*doc, reader);
  for (const auto& [name, games] : history.games) {
    for (const lintrel::GameRecord& record : games) {
      (void)record.finalScore(), (void)record.experience(), (void)record.bonusSeconds();
      if (record.lengthSeconds() < 0) fuzz::fail("a game of negative length");
      if (lintrel::GameRecord::fromStored(record.toJson()) != record) fuzz::fail("a game record changed on its round trip");
    }
  }
  fuzz::expectRoundTrip(history.toJson(), reader.losses(), reread);
  return 0;
}
