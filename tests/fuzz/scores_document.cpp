// scores.json as the game reads it: the start-up repair, every board's top-ten list, and a board
// saving its list. A saved list holds at most ten entries.
#include "document_device.hpp"
#include "game/libraries/scores/scores.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DocumentDevice device("scores.json", data, size);
  auto& scores = device.app().module<lintrel::Scores>();
  scores.repairAtStartup();
  for (const char* key : lintrel::Scores::standardKeys) {
    lintrel::ScoreList list = scores.readList(key);
    list.push_back(scores.scoreEntry(5000));
    scores.saveBoardList(key, list);
    if (scores.readList(key).size() > lintrel::Scores::kListLength) fuzz::fail("a top-ten list past its length");
  }
  device.expectReadable();
  return 0;
}
