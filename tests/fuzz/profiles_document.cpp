// profiles.json as the game reads it: the current profile, a switch of profiles, the booking of a
// career game (level, experience and counters) and of an abandoned match. What the game writes back
// must read again.
#include "document_device.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virarivigame/keys.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DocumentDevice device("profiles.json", data, size);
  auto& lib = device.app().module<lintrel::Virarivi>();
  // A record written back reads as the same record.
  for (const auto& profile : lib.getProfiles())
    if (lintrel::ProfileRecord::fromStored(profile->toJson()) != *profile) fuzz::fail("a profile changed on its round trip");
  lintrel::ProfileRef current = lib.getCurrentProfile();
  if (!current && !lib.profiles.empty()) current = lib.setCurrentProfile(lib.profiles.front()->name);
  if (!current) return 0;
  const std::string name = current->name;
  nlohmann::json game = {{lintrel::virarivigame::gameType, lintrel::S_soloGameType},
                         {lintrel::virarivigame::preliminaryScore, 250000},
                         {lintrel::virarivigame::bonusDropScore, 1000}};
  lib.completeProfileGame(name, game);
  lintrel::GlobalsRecord g = lib.globals();
  g.multiplayerInProgress = true;
  g.multiplayerInProgressOppElo = 1200;
  lib.saveGlobals(g);
  lib.gameStartCheck();
  device.expectReadable();
  return 0;
}
