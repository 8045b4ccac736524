// solohistory.json as the game reads it: every profile's games in order, the figures the history
// screens show of each record, and a new game appended to it. What the game writes back must read
// again.
#include "document_device.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virarivigame/keys.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DocumentDevice device("solohistory.json", data, size);
  auto& lib = device.app().module<lintrel::Virarivi>();
  const nlohmann::json doc = lib.readJSONFile(lintrel::File_soloHistory);
  for (auto& [name, games] : doc.items()) {
    auto history = lib.getHistory(name);
    if (!history) continue;
    for (const lintrel::GameRecord& record : *history) {
      (void)record.finalScore(), (void)record.experience(), (void)record.lengthSeconds(), (void)record.bonusSeconds();
      if (lintrel::GameRecord::fromStored(record.toJson()) != record) fuzz::fail("a game record changed on its round trip");
    }
    lib.appendHistory(name, lintrel::GameRecord::fromStored({{lintrel::virarivigame::gameType, lintrel::S_soloGameType},
                                                             {lintrel::virarivigame::endTimestamp, 1767225600}}));
    if (auto after = lib.getHistory(name); !after || after->size() > static_cast<std::size_t>(lintrel::S_maxHistory))
      fuzz::fail("a profile's history lost its games or grew past its length");
  }
  device.expectReadable();
  return 0;
}
