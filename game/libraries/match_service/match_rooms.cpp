// Matchmaking: from a signed-in player to a full room whose opponents' cards have been read.
#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/system/bounded_json.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/match_service/match_card.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {
namespace {

bool roomNotFound(int status) { return status == 521 || status == 522; }
// The server's answer to a join whose options it does not take.
constexpr const char* kJoinOptionsRefused = "bad join options";

// The list of players online is the one answer that grows with the service: room for some 35,000
// names of the longest kind, far past the one message's limit.
constexpr std::size_t kMaxOnlineListBytes = 1024 * 1024;

}  // namespace

nlohmann::json Multiplayer2::playerCard() {
  const std::optional<ProfileRecord> profile = matchProfile();
  nlohmann::json card = {{"badge", profile ? profile->currentBadge : ""},
                         {"name", profile ? profile->name : ""},
                         {"level", profile ? profile->level : 1},
                         {"eloRating", profile ? profile->eloRating : 0},
                         {"badgeSmall", profile ? profile->currentBadgeSmall : ""}};
  return sanitizedCard(app_, card);
}

std::optional<LevelBracket> Multiplayer2::getLevelBracket() {
  if (profileName_.empty()) {
    auto current = app_.module<Virarivi>().getCurrentProfile();
    if (current) profileName_ = current->name;
  }
  return bracketForLevel(matchLevel());
}

std::optional<int> Multiplayer2::getLevelBracketGroup() {
  return playerGroupFor(record_.gameType, record_.matchType, matchLevel(), record_.rankedBuyInTurns.value_or(0),
                        record_.rankedBuyInRP.value_or(0));
}

void Multiplayer2::startMatchmaking() {
  const std::optional<ProfileRecord> profile = matchProfile();
  record_.previousELO = profile ? profile->eloRating : 0;
  // The card travels with the seat request; the server keeps it with the member.
  group_ = getLevelBracketGroup();
  if (!group_) {
    abort(joinGroupFail, 0);
    return;
  }
  if (!validatedInviteCode_.empty()) {
    joinRoom("joinById", validatedInviteCode_, {{"inviteCode", typedCode_}}, false);
  } else if (record_.privateGame) {
    createRoom();
  } else {
    // The server joins a room of the pool with a free place, or makes one, in one step.
    joinRoom("joinOrCreate", "match", nlohmann::json::object(), false);
  }
}

void Multiplayer2::createRoom() {
  currentlyQueued_ = true;
  record_.roomOwner = true;
  joinRoom("create", "match", {{"privateGame", record_.privateGame}}, true);
}

void Multiplayer2::joinRoom(const std::string& method, const std::string& target, nlohmann::json options,
                            bool ownRoom) {
  options["userName"] = myId();
  options["playerGroup"] = *group_;
  options["gameType"] = record_.gameType;
  options["matchType"] = record_.matchType;
  options["card"] = playerCard();
  auto handle = std::make_shared<eng::MatchRoomId>(0);
  eng::MatchRoomHandlers h;
  h.joined = [this, handle, ownRoom](const std::string& roomId) {
    // A seat that came after the player left the queue is given back at once.
    if (pendingRoom_ != *handle) {
      client_.leave(*handle);
      return;
    }
    pendingRoom_.reset();
    room_ = *handle;
    roomJoined(roomId, ownRoom);
  };
  h.refused = [this, handle, ownRoom](int status, const std::string& answer) {
    if (pendingRoom_ != *handle) return;
    pendingRoom_.reset();
    roomRefused(status, answer, ownRoom);
  };
  h.message = [this, handle](const std::string& type, const nlohmann::json& payload) {
    if (room_ == *handle) receiveRoomMessage(type, payload);
  };
  h.closed = [this, handle](int code) {
    if (room_ == *handle) roomClosed(code);
  };
  *handle = client_.join(method, target, options.dump(), token(), std::move(h));
  pendingRoom_ = *handle;
}

void Multiplayer2::roomJoined(const std::string& roomId, bool ownRoom) {
  currentlyQueued_ = true;
  record_.roomId = roomId;
  // Until the room's first reading names its owner: a seat the pool's search gave may be the room it
  // made, and only the room can say.
  ownerId_.clear();
  record_.roomOwner = ownRoom;
  if (queued_) queued_(roomId);
  sendToRoom("info", "{}");
}

void Multiplayer2::roomRefused(int status, const std::string& answer, bool ownRoom) {
  if (roomNotFound(status) && !ownRoom) {
    // The invited room went between the lookup and the join: host a public room of that kind.
    validatedInviteCode_.clear();
    record_.privateGame = false;
    createRoom();
    return;
  }
  currentlyQueued_ = false;
  const nlohmann::json refusal = eng::parseBoundedJson(answer, eng::kMaxMatchMessageBytes).value_or(nullptr);
  if (status == 0) abort(connectFail);
  else if (textOr(refusal, "error", "") == kJoinOptionsRefused) abort(cardRefused, status);
  else abort(joinGroupFail, status);
}

// A request to the room joined; none when the room has gone in the meantime.
void Multiplayer2::sendToRoom(const std::string& type, const std::string& json) {
  if (room_) client_.send(*room_, type, json);
}

void Multiplayer2::receiveRoomMessage(const std::string& type, const nlohmann::json& message) {
  if (message.is_object()) roomMessage(type, message);
}

void Multiplayer2::roomMessage(const std::string& type, const nlohmann::json& message) {
  if (type == "room") {
    readRoom(message);
  } else if (type == "joined") {
    sendToRoom("info", "{}");
  } else if (type == "left") {
    userLeft(textOr(message, "userId", ""));
  } else if (type == "deleted") {
    // The owner closed the room: to the others that is the owner's departure, and the connection's
    // end that follows is no failure.
    room_.reset();
    if (!ownerId_.empty() && ownerId_ != myId()) userLeft(ownerId_);
  } else if (type == "peer") {
    if (message.contains("payload") && message["payload"].is_object())
      peerUpdate(textOr(message, "sender", ""), message["payload"]);
  } else if (type == "chat") {
    roomChat(textOr(message, "sender", ""), textOr(message, "text", ""));
  }
}

void Multiplayer2::readRoom(const nlohmann::json& room) {
  ownerId_ = textOr(room, "ownerId", "");
  if (!textOr(room, "inviteCode", "").empty()) inviteCode_ = textOr(room, "inviteCode", "");
  // Every reading says who owns the room, the first one (right after the player's own join)
  // included: the creator of a room the pool's search made knows it is the owner before anyone else
  // has joined.
  if (!ownerId_.empty()) record_.roomOwner = ownerId_ == myId();
  const nlohmann::json members = room.value("members", nlohmann::json::array());
  if (!members.is_array() || static_cast<int>(members.size()) != S_multiPlayers(record_.gameType)) return;
  std::vector<MatchOpponent>& opponents = record_.opponents;
  const std::size_t before = opponents.size();
  for (const auto& member : members) {
    std::string userId = textOr(member, "userId", "");
    if (userId.empty() || userId == myId() || isMember(userId)) continue;  // each opponent once
    if (!member.is_object() || !member.contains("card") || !member["card"].is_object()) continue;
    opponents.push_back(MatchOpponent::fromCard(userId, sanitizedCard(app_, member["card"])));
    if (earlyAccepted_.count(userId) && userId != ownerId_) opponents.back().accepted = true;
  }
  if (opponents.size() == before) return;  // a second reading of the same full room
  if (static_cast<int>(opponents.size()) + 1 != S_multiPlayers(record_.gameType)) return;
  // Every card is read: the hand-shake begins.
  sendPeer({{"command", S_okMessage}});
  if (record_.ownsRoom()) {
    // The other side's ready command may have come before its card was read.
    bool allReady = true;
    for (const MatchOpponent& o : opponents) allReady = allReady && earlyReady_.count(o.multiplayerUserId);
    if (allReady) matchIsFound();
    return;
  }
  sendToRoom("props", R"({"open":0})");
  matchIsFound();
}

void Multiplayer2::matchIsFound() {
  app_.module<Virarivi>().setCurrentProfile(profileName_);
  auto& solo = app_.module<Virarivi>().soloPlay;
  if (solo.qdwSoloPlayInProgress && solo.qdwSoloPlayPause) solo.qdwSoloPlayPause();
  matchFound_ = true;
  if (found_) found_(record_);
}

bool Multiplayer2::isMember(const std::string& userId) const { return record_.opponentNamed(userId) != nullptr; }

void Multiplayer2::roomClosed(int code) {
  room_.reset();
  if (code == 4000) return;  // our own leave, or a room the owner deleted
  app_.log().info("match room connection lost");
  if (inProgress_) {
    serviceLostInMatch();
    return;
  }
  const bool wasActive = currentlyQueued_ || inProgress_;
  currentlyQueued_ = false;
  matchFound_ = false;
  if (wasActive) abort(connectFail);
}

void Multiplayer2::useInviteCode(const std::string& code, std::function<void(const InvitedRoom&)> valid,
                                 std::function<void()> invalid, std::function<void()> unreachable) {
  if (!unreachable) unreachable = invalid;
  auto lookup = [this, code, valid, invalid, unreachable] {
    nlohmann::json body = {{"userName", myId()}, {"code", code}};
    client_.post("/lintrel/code", body.dump(), token(),
                 [this, code, valid, invalid, unreachable](const eng::MatchHttpAnswer& a) {
                   if (a.status == 0) {
                     if (unreachable) unreachable();
                     return;
                   }
                   const nlohmann::json answer =
                       eng::parseBoundedJson(a.body, eng::kMaxMatchMessageBytes).value_or(nullptr);
                   const std::optional<InvitedRoom> room =
                       a.status == 200 ? InvitedRoom::fromAnswer(answer) : std::nullopt;
                   if (!room) {
                     if (invalid) invalid();
                     return;
                   }
                   validatedInviteCode_ = room->roomId;
                   typedCode_ = code;
                   if (valid) valid(*room);
                 });
  };
  whenConnected(lookup, unreachable);
}

// Only a list the service gave is an answer: a service that cannot be reached, or gives no list,
// leaves the caller unanswered (a count of 0 would be a count nobody made).
void Multiplayer2::getUsersOnline(std::function<void(const std::vector<std::string>&)> done) {
  auto ask = [this, done] {
    nlohmann::json body = {{"userName", myId()}};
    client_.post("/lintrel/online", body.dump(), token(), [done](const eng::MatchHttpAnswer& a) {
      nlohmann::json answer = eng::parseBoundedJson(a.body, kMaxOnlineListBytes).value_or(nullptr);
      if (a.status != 200 || !answer.is_object() || !answer["users"].is_array()) return;
      std::vector<std::string> names;
      for (const auto& n : answer["users"])
        if (n.is_string()) names.push_back(n);
      if (done) done(names);
    });
  };
  whenConnected(ask, nullptr);
}

void Multiplayer2::leaveRoom() {
  currentlyQueued_ = false;
  matchFound_ = false;
  queued_ = nullptr;
  pendingRoom_.reset();
  if (!connected_ || !recordMade_) return;
  if (room_) {
    if (record_.ownsRoom()) client_.send(*room_, "delete", "{}");
    client_.leave(*room_);
    room_.reset();
  }
  turnNumber_ = 0;
}

void Multiplayer2::disconnect() {
  if (!connected_) return;
  leaveRoom();
  nlohmann::json body = {{"userName", myId()}};
  client_.post("/lintrel/logout", body.dump(), token(), [](const eng::MatchHttpAnswer&) {});
  connected_ = false;
  app_.log().debug("### disconnected from the match service");
}

}  // namespace lintrel
