/*
 * Turns a match start into scene parameters and back, and reads one from a peer's payload. Both
 * readers refuse the whole start when its seed is unusable, while a missing or mistyped optional
 * field just keeps its default.
 */
#include "game/libraries/match_service/match_start.hpp"

#include <cmath>

namespace lintrel {
namespace {
constexpr const char* kParam = "matchStart";

std::optional<double> finiteSeed(const nlohmann::json& doc) {
  if (!doc.is_object()) return std::nullopt;
  auto it = doc.find("seed");
  if (it == doc.end() || !it->is_number()) return std::nullopt;
  const double seed = it->get<double>();
  // An integer seed passes too, read as a double; NaN and infinity can sit in a JSON value built
  // in memory.
  if (!std::isfinite(seed)) return std::nullopt;
  return seed;
}
}  // namespace

nlohmann::json MatchStart::toParams() const {
  return {{kParam, {{"seed", seed}, {"events", events}, {"turn", turn}, {"gameType", gameType}}}};
}

std::optional<MatchStart> MatchStart::fromParams(const nlohmann::json& params) {
  if (!params.is_object() || !params.contains(kParam)) return std::nullopt;
  // On a const object, operator[] must not be given a missing key, so the contains check has to
  // come first.
  const nlohmann::json& value = params[kParam];
  auto seed = finiteSeed(value);
  if (!seed) return std::nullopt;
  MatchStart start;
  start.seed = *seed;
  if (value.contains("events") && value["events"].is_object()) start.events = value["events"];
  // A turn held as 2.0 is a float, fails this check and leaves the turn at 1.
  if (value.contains("turn") && value["turn"].is_number_integer()) start.turn = value["turn"].get<int>();
  if (value.contains("gameType") && value["gameType"].is_string()) start.gameType = value["gameType"];
  return start;
}

std::optional<MatchStart> MatchStart::fromPeer(const nlohmann::json& payload, int turn, const std::string& gameType) {
  auto seed = finiteSeed(payload);
  if (!seed) return std::nullopt;
  MatchStart start;
  start.seed = *seed;
  // What the owner scheduled travels with the start; the board draws its own from the seed.
  if (payload.contains("events") && payload["events"].is_object()) start.events = payload["events"];
  start.turn = turn;
  start.gameType = gameType;
  return start;
}

}  // namespace lintrel
