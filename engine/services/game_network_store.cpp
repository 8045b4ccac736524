/*
 * Keeps the signed-in player, leaderboards and achievements in memory, mirrored by one JSON
 * document. The constructor loads the document through stateOf, and reads are then served from
 * state_ alone. Each change copies state_, edits the copy and hands it to commit, which writes it
 * through documentOf and only then replaces state_. A failed write therefore leaves memory as it
 * was. Boards are sorted on loading and on posting, which top relies on for its ranks.
 */
#include "engine/services/game_network_store.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/services/score_text.hpp"
#include "engine/system/bounded_json.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"

namespace eng {

namespace {
using nlohmann::json;

std::string text(const json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// A whole number a score or a date can be: one past the signed range (a count stored unsigned) is
// none, not the negative number it would wrap to.
std::optional<std::int64_t> whole(const json& v) {
  // Must come first: is_number_integer is also true for unsigned values, so 9223372036854775808
  // would pass it and wrap to a negative score.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
  if (!v.is_number_integer()) return std::nullopt;
  return v.get<std::int64_t>();
}
std::optional<std::int64_t> whole(const json& o, const char* key) {
  auto it = o.find(key);
  return it == o.end() ? std::nullopt : whole(*it);
}
}  // namespace

// Sorting has to precede the cut so that the lowest entries are the ones dropped: of 101 scores,
// the last in order goes. When value and date are both equal, the stable sort keeps the existing
// order, leaving a newly appended score behind the older one.
void GameNetworkStore::sortBoard(std::vector<Score>& scores) {
  // Earlier posts win ties, as on the networks.
  std::stable_sort(scores.begin(), scores.end(), [](auto& a, auto& b) {
    return a.value != b.value ? a.value > b.value : a.date < b.date;
  });
  if (scores.size() > kMaxEntriesPerBoard) scores.resize(kMaxEntriesPerBoard);
}

// load reads path_, so it runs in the body, after the members are set.
GameNetworkStore::GameNetworkStore(App& app) : app_(app), path_(app.files().documentPath(kDocumentName)) { load(); }

void GameNetworkStore::load() {
  auto doc = app_.module<JsonDocuments>().read(path_);
  // With nothing read, the store starts from its empty default state.
  if (!doc) return;
  if (!doc->is_object()) {
    app_.log().error("game network: " + std::string(kDocumentName) + " is not an object; starting afresh");
    // The document is moved out of the way first, as the next commit writes to the same path.
    app_.module<JsonDocuments>().setAside(path_);
    return;
  }
  state_ = stateOf(*doc);
}

GameNetworkStore::State GameNetworkStore::stateOf(const json& doc) {
  State state;
  if (!doc.is_object()) return state;
  if (auto p = doc.find("player"); p != doc.end() && p->is_object() && !text(*p, "playerID").empty())
    state.player = GamePlayer{text(*p, "playerID"), text(*p, "alias")};
  if (auto boards = doc.find("leaderboards"); boards != doc.end() && boards->is_object()) {
    for (auto& [id, list] : boards->items()) {
      if (!list.is_array()) continue;
      std::vector<Score> scores;
      for (auto& e : list) {
        // An entry without a player or a usable value is skipped alone. A missing date becomes 0,
        // which places the entry ahead of dated ones with the same value.
        if (!e.is_object() || text(e, "playerID").empty() || !whole(e, "value")) continue;
        scores.push_back({text(e, "playerID"), text(e, "alias"), *whole(e, "value"), whole(e, "date").value_or(0)});
      }
      sortBoard(scores);
      state.boards.emplace_back(id, std::move(scores));
    }
  }
  if (auto ach = doc.find("achievements"); ach != doc.end() && ach->is_object()) {
    for (auto& [playerId, unlocked] : ach->items()) {
      if (!unlocked.is_object()) continue;
      // The player's map is created only on the first valid date, so a player whose dates are all
      // unusable gets no entry.
      for (auto& [id, date] : unlocked.items())
        if (auto when = whole(date)) state.achievements[playerId][id] = *when;
    }
  }
  return state;
}

// The player is left out when there is none, while the boards and achievements are written even
// when empty. The key names must match those stateOf looks up, or the data would be lost on the
// next load.
json GameNetworkStore::documentOf(const State& state) {
  json doc = json::object();
  if (state.player) doc["player"] = {{"playerID", state.player->playerID}, {"alias", state.player->alias}};
  json boards = json::object();
  for (auto& [id, scores] : state.boards) {
    json list = json::array();
    for (auto& s : scores) list.push_back({{"playerID", s.playerID}, {"alias", s.alias}, {"value", s.value}, {"date", s.date}});
    boards[id] = list;
  }
  doc["leaderboards"] = boards;
  json ach = json::object();
  for (auto& [playerId, unlocked] : state.achievements) ach[playerId] = unlocked;
  doc["achievements"] = ach;
  return doc;
}

// Returns true only once the document is written. Assigning state_ last is what lets callers
// simply return this result, with nothing to undo.
bool GameNetworkStore::commit(State next) {
  const json doc = documentOf(next);
  // A document past the bound every read keeps would be set aside at the next start, with every score
  // in it (a stored alias of megabytes, copied to each board the player posts to): refused instead.
  if (doc.dump().size() > kMaxJsonBytes) {
    app_.log().error("game network: the change would make " + std::string(kDocumentName) + " too long to read; not kept");
    return false;
  }
  if (!app_.module<JsonDocuments>().write(path_, doc)) return false;
  state_ = std::move(next);
  return true;
}

bool GameNetworkStore::setPlayer(const GamePlayer& player) {
  State next = state_;
  next.player = player;
  return commit(std::move(next));
}

bool GameNetworkStore::post(const std::string& boardId, const GamePlayer& player, std::int64_t value,
                            std::int64_t date) {
  State next = state_;
  auto board = std::find_if(next.boards.begin(), next.boards.end(), [&](auto& b) { return b.first == boardId; });
  if (board == next.boards.end()) {
    next.boards.emplace_back(boardId, std::vector<Score>{});
    // Appending may reallocate the vector and invalidate the iterator, so it is taken again from
    // the end.
    board = std::prev(next.boards.end());
  }
  auto& scores = board->second;
  auto mine = std::find_if(scores.begin(), scores.end(), [&](auto& s) { return s.playerID == player.playerID; });
  if (mine == scores.end()) {
    scores.push_back({player.playerID, player.alias, value, date});
  } else {
    // The alias is refreshed even when the score is no improvement. With a best of 500, posting
    // 400 or 500 keeps the value and its date, so an equal score does not lose its place in a tie;
    // 600 replaces both.
    mine->alias = player.alias;
    if (value > mine->value) mine->value = value, mine->date = date;
  }
  sortBoard(scores);
  return commit(std::move(next));
}

// An unknown board or a maxEntries of 0 gives an empty list. Ranks are positions plus one, so two
// tied scores at the top get ranks 1 and 2, not a shared 1.
std::vector<LeaderboardEntry> GameNetworkStore::top(const std::string& boardId, std::size_t maxEntries) const {
  std::vector<LeaderboardEntry> out;
  for (auto& [id, scores] : state_.boards) {
    if (id != boardId) continue;
    for (std::size_t i = 0; i < scores.size() && out.size() < maxEntries; ++i) {
      const Score& s = scores[i];
      out.push_back({static_cast<int>(i) + 1, s.playerID, s.alias, s.value, scoreText(s.value), s.date});
    }
  }
  return out;
}

std::vector<std::string> GameNetworkStore::boardIds() const {
  std::vector<std::string> ids;
  for (auto& b : state_.boards) ids.push_back(b.first);
  return ids;
}

bool GameNetworkStore::unlock(const std::string& playerId, const std::string& achievementId, std::int64_t date) {
  // A repeated unlock succeeds without a write and keeps the first date.
  if (isUnlocked(playerId, achievementId)) return true;
  State next = state_;
  next.achievements[playerId][achievementId] = date;
  return commit(std::move(next));
}

bool GameNetworkStore::isUnlocked(const std::string& playerId, const std::string& achievementId) const {
  // Uses find because operator[] would insert an empty entry for an unknown player and cannot be
  // called on a const map.
  auto p = state_.achievements.find(playerId);
  return p != state_.achievements.end() && p->second.count(achievementId) != 0;
}

}  // namespace eng
