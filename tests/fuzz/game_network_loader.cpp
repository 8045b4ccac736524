// game-network.json from memory, through the loader the local game network's store reads it with (no
// app, no files): the player, the leaderboards and the achievements. Every kept entry has a player
// and a figure the document held as that figure; each board is in order, best first, and no longer
// than a board is; what the store writes reads back as itself.
#include <set>
#include <vector>

#include "engine/services/game_network_store.hpp"
#include "stored_document.hpp"

namespace {
using Store = eng::GameNetworkStore;

// Every whole number the document holds that a figure of the store can be.
std::set<std::int64_t> storedFigures(const nlohmann::json& doc) {
  std::set<std::int64_t> figures{0};  // a missing date reads as 0
  std::vector<const nlohmann::json*> pending{&doc};
  while (!pending.empty()) {
    const nlohmann::json* v = pending.back();
    pending.pop_back();
    if (v->is_number_unsigned()) {
      if (v->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) figures.insert(v->get<std::int64_t>());
    } else if (v->is_number_integer()) {
      figures.insert(v->get<std::int64_t>());
    } else if (v->is_structured()) {
      for (const auto& inner : *v) pending.push_back(&inner);
    }
  }
  return figures;
}

bool inOrder(const Store::Score& a, const Store::Score& b) {
  return a.value != b.value ? a.value > b.value : a.date <= b.date;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = fuzz::storedDocument(data, size, eng::DocumentKind::Object);
  if (!doc) return 0;
  const Store::State state = Store::stateOf(*doc);
  const std::set<std::int64_t> figures = storedFigures(*doc);
  auto held = [&](std::int64_t figure) { return figures.count(figure) != 0; };
  if (state.player && state.player->playerID.empty()) fuzz::fail("a player kept without an id");
  for (const auto& [id, scores] : state.boards) {
    if (scores.size() > Store::kMaxEntriesPerBoard) fuzz::fail("a board longer than a board is");
    for (std::size_t i = 0; i < scores.size(); ++i) {
      if (scores[i].playerID.empty()) fuzz::fail("a score kept without its player");
      if (!held(scores[i].value) || !held(scores[i].date)) fuzz::fail("a score kept with a figure the document did not hold");
      if (i > 0 && !inOrder(scores[i - 1], scores[i])) fuzz::fail("a board out of order");
    }
  }
  for (const auto& [player, unlocked] : state.achievements)
    for (const auto& [id, date] : unlocked)
      if (!held(date)) fuzz::fail("an achievement kept with a date the document did not hold");
  fuzz::expectRoundTrip(Store::documentOf(state), {}, [](const nlohmann::json& stored) {
    return fuzz::Reread{Store::documentOf(Store::stateOf(stored)), {}};
  });
  return 0;
}
