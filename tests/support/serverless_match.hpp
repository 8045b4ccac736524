#pragma once
// A match brought to one device without a server, through the room messages the match client would
// hand the match service: the reading of the full room, with the opponent's card, and the opponent's
// start. The opponent owns the room; nothing leaves the device.
#include <nlohmann/json.hpp>
#include <string>

#include "game/libraries/match_service/multiplayer2.hpp"

namespace testing_support {

struct ServerlessOpponent {
  std::string id = "owner-player";
  std::string name = "Olga";
  double eloRating = 1000;
  nlohmann::json furtherCard = nlohmann::json::object();  // more of its card: its level, its badge
};

// The room of the search under way (findMatch first) is full: this player and the opponent, whose
// card the service reads, and the match is found.
inline void fillRoom(lintrel::Multiplayer2& service, const ServerlessOpponent& opponent = {}) {
  const std::string me = service.matchRecord().multiplayerUserId;
  nlohmann::json card = opponent.furtherCard;
  card["name"] = opponent.name;
  card["eloRating"] = opponent.eloRating;
  const nlohmann::json members = nlohmann::json::array(
      {{{"userId", opponent.id}, {"card", card}},
       {{"userId", me}, {"card", nlohmann::json::object()}}});
  service.receiveRoomMessage("room", {{"roomId", "serverless"}, {"ownerId", opponent.id}, {"members", members}});
}

// The opponent, owner of the full room, starts the match with this seed.
inline void opponentStarts(lintrel::Multiplayer2& service, double seed, const ServerlessOpponent& opponent = {}) {
  service.receiveRoomMessage("peer", {{"sender", opponent.id}, {"payload", {{"command", "startgame"}, {"seed", seed}}}});
}

}  // namespace testing_support
