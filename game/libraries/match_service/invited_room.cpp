/*
 * Turns a code lookup's answer into a room, with missing match details left as empty text.
 */
#include "game/libraries/match_service/invited_room.hpp"

#include <nlohmann/json.hpp>

#include "game/libraries/json_values.hpp"

namespace lintrel {

std::optional<InvitedRoom> InvitedRoom::fromAnswer(const nlohmann::json& answer) {
  const std::string roomId = textOr(answer, "roomId", "");
  if (roomId.empty()) return std::nullopt;
  // A non-empty roomId proves that answer is an object, so find can be used on it.
  const auto properties = answer.find("properties");
  const nlohmann::json none = nlohmann::json::object();
  const nlohmann::json& props = properties != answer.end() ? *properties : none;
  return InvitedRoom{roomId, textOr(props, "gameType", ""), textOr(props, "matchType", "")};
}

}  // namespace lintrel
