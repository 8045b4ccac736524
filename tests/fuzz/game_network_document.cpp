// game-network.json as the local game network's store reads it on a device: its load, a player
// signing in, a score posted to a board and an achievement unlocked. What was posted is on the board,
// and the document the store leaves reads again.
#include "document_device.hpp"
#include "engine/services/game_network_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DocumentDevice device(eng::GameNetworkStore::kDocumentName, data, size);
  eng::GameNetworkStore store(device.app());
  for (const std::string& board : store.boardIds()) (void)store.top(board, 10);
  const eng::GamePlayer player{"P-fuzz", "Fuzz"};
  if (!store.setPlayer(player)) fuzz::fail("the player could not be kept");
  if (!store.post("scoresvirarivi", player, 250000, 1767225600)) fuzz::fail("a score could not be kept");
  // On the board, unless a full board of scores at least as good was posted before it.
  const auto top = store.top("scoresvirarivi", eng::GameNetworkStore::kMaxEntriesPerBoard);
  bool onBoard = top.size() == eng::GameNetworkStore::kMaxEntriesPerBoard && top.back().value >= 250000;
  for (const auto& entry : top) onBoard = onBoard || (entry.playerID == player.playerID && entry.value >= 250000);
  if (!onBoard) fuzz::fail("a posted score is not on its board");
  if (!store.unlock(player.playerID, "AllCearHere", 1767225600) || !store.isUnlocked(player.playerID, "AllCearHere"))
    fuzz::fail("an unlocked achievement is not kept");
  device.expectReadable();
  return 0;
}
