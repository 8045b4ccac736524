#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace lintrel {

// The room an invite code names, as the server's code lookup describes it: its id, and the kind of
// match its host searched for.
struct InvitedRoom {
  std::string roomId;
  std::string gameType;
  std::string matchType;

  // The lookup's answer: none when it names no room.
  static std::optional<InvitedRoom> fromAnswer(const nlohmann::json& answer);
};

}  // namespace lintrel
