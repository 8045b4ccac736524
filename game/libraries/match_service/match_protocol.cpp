// The match protocol: the peer commands and chat of a room from the full room to the end of the
// match. The server names the sender of every message; commands only one side may give are taken
// only from that side.
#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/system/bounded_json.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/match_service/event_schedule.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virarivi/keys.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

void Multiplayer2::sendPeer(nlohmann::json payload) {
  if (!connected_ || !room_) return;
  client_.send(*room_, "peer", nlohmann::json{{"payload", std::move(payload)}}.dump());
}

void Multiplayer2::acceptInvitation() { sendPeer({{"command", S_acceptMessage}}); }

void Multiplayer2::notifyOpponent(const std::string& command, const nlohmann::json& body) {
  sendPeer({{"command", command}, {"body", body}});
}

void Multiplayer2::sendGameChat(const std::string& text) {
  if (!connected_ || !room_) return;
  client_.send(*room_, "chat", nlohmann::json{{"text", text}}.dump());
}

void Multiplayer2::startGame() {
  if (!record_.ownsRoom() || inProgress_) return;
  currentlyQueued_ = false;
  MatchStart start;
  start.seed = app_.module<Virarivi>().generateGameSeed();
  start.events = eventsForMatch(start.seed);
  start.gameType = record_.gameType;
  inProgress_ = true;
  storeProgress(true);
  matchFound_ = false;
  start.turn = ++turnNumber_;
  start_ = start;
  if (onStartGame_) onStartGame_(*start_);
  sendPeer({{"command", notifications.startGame}, {"seed", start.seed}, {"events", start.events}});
}

nlohmann::json Multiplayer2::eventsForMatch(double seed) const {
  const BuildSettings& s = app_.module<Virarivi>().settings();
  return events::scheduleToJson(events::scheduleForMatchSeed(seed, s.normalModePlayTime, s.testMode));
}

std::optional<MatchStart> Multiplayer2::matchStart() const {
  if (!start_) return std::nullopt;
  MatchStart now = *start_;
  now.turn = turnNumber_;
  return now;
}

nlohmann::json matchBoardParams(eng::App& app) {
  auto start = app.module<Multiplayer2>().matchStart();
  return start ? start->toParams() : nlohmann::json::object();
}

void Multiplayer2::readyForNextTurn() {
  if (record_.ownsRoom()) {
    // The owner counts the opponents that are ready; its own countdown never holds the turn.
    const int ready = countReadyForTurn();
    if (numberOfOpponents_ && ready == static_cast<int>(*numberOfOpponents_)) {
      ++turnNumber_;
      startNextTurn();
    }
    return;
  }
  sendPeer({{"command", notifications.readyForTurn}, {"body", nlohmann::json::object()}});
}

// The opponents marked ready for the next turn, their marks cleared as they are counted.
int Multiplayer2::countReadyForTurn() {
  int ready = 0;
  for (MatchOpponent& o : record_.opponents)
    if (o.readyForTurn == true) ++ready, o.readyForTurn = false;
  return ready;
}

void Multiplayer2::settleOpponentRating(const SettledRating& rating) {
  if (!record_.opponents.empty()) record_.opponents.front().settled = rating;
}

void Multiplayer2::startNextTurn() {
  if (!record_.ownsRoom()) return;
  sendPeer({{"command", notifications.startTurn}, {"body", nlohmann::json::object()}});
  if (onStartNextTurn_) onStartNextTurn_();
}

void Multiplayer2::leaveRoomEndGame() { sendPeer({{"command", S_endGameLeaveMessage}}); }

void Multiplayer2::endMatch() {
  inProgress_ = false;
  storeProgress(false);
  currentlyQueued_ = false;
  leaveRoomEndGame();
}

void Multiplayer2::quitMatch() {
  inProgress_ = false;
  storeProgress(false);
}

void Multiplayer2::leaveMatch() {
  inProgress_ = false;
  currentlyQueued_ = false;
  leaveRoom();
}

void Multiplayer2::storeProgress(bool started) {
  auto& core = app_.module<Virarivi>();
  GlobalsRecord globalsDoc = core.globals();
  if (!started) {
    globalsDoc.multiplayerInProgress = false;
    core.saveGlobals(globalsDoc);
    return;
  }
  const MatchOpponent* opponent = record_.firstOpponent();
  if (!opponent) return;
  globalsDoc.multiplayerInProgress = true;
  globalsDoc.multiplayerInProgressOppElo = opponent->eloRating;
  // The started match keeps the fee Join Game took: the note that would pay it back goes in this write.
  globalsDoc.matchFeeToRefund.reset();
  core.saveGlobals(globalsDoc);
}

void Multiplayer2::peerUpdate(const std::string& sender, const nlohmann::json& payload) {
  const std::string command = textOr(payload, "command", "");
  const bool fromSelf = sender == myId();
  if (fromSelf && command == S_endGameLeaveMessage) {
    leaveRoom();
    return;
  }
  if (fromSelf) return;
  // Only the room's members speak in it; the owner alone starts the match and its turns, and only
  // the other side accepts or says it is ready for a turn.
  if (!isMember(sender)) {
    // A ready or an acceptance that overtook the reading of its sender's card is kept for that
    // reading, whether or not this player yet knows it owns the room: the room's readings and its
    // peers' commands reach a device by different ways, and a slow device gets both at once.
    if (command == S_okMessage) earlyReady_.insert(sender);
    if (command == S_acceptMessage) earlyAccepted_.insert(sender);
    return;
  }
  const bool fromOwner = !ownerId_.empty() && sender == ownerId_;
  const bool iOwn = record_.ownsRoom();
  std::vector<MatchOpponent>& opponents = record_.opponents;

  if (command == S_okMessage) {
    if (static_cast<int>(opponents.size()) + 1 == S_multiPlayers(record_.gameType) && iOwn &&
        !matchFound_ && !inProgress_)
      matchIsFound();
  } else if (command == S_acceptMessage) {
    if (fromOwner) return;
    for (MatchOpponent& o : opponents) o.accepted = true;
    if (onOpponentAccepted_) onOpponentAccepted_();
  } else if (command == S_endGameLeaveMessage) {
    for (MatchOpponent& o : opponents) o.safelyEnded = true;
  } else if (command == notifications.startGame) {
    if (!fromOwner || inProgress_) return;
    // A start the other board could not deal alike is no start: the match waits as for a lost one.
    auto start = MatchStart::fromPeer(payload, turnNumber_ + 1, record_.gameType);
    if (!start) {
      app_.log().info("match start dropped: it carries no seed");
      return;
    }
    inProgress_ = true;
    storeProgress(true);
    currentlyQueued_ = false;
    matchFound_ = false;
    ++turnNumber_;
    start_ = start;
    if (onStartGame_) onStartGame_(*start_);
  } else if (command == notifications.readyForTurn) {
    if (fromOwner || !iOwn) return;
    for (MatchOpponent& o : opponents) o.readyForTurn = true;
    const int ready = countReadyForTurn();
    if (numberOfOpponents_ && ready == static_cast<int>(*numberOfOpponents_)) {
      ++turnNumber_;
      startNextTurn();
    }
  } else if (command == notifications.startTurn) {
    if (!fromOwner) return;
    ++turnNumber_;
    if (onStartNextTurn_) onStartNextTurn_();
  } else if (gameListener_) {
    gameListener_(nlohmann::json{{"sender", sender}, {"payload", payload}});
  }
}

void Multiplayer2::roomChat(const std::string& sender, const std::string& text) {
  if (sender == myId() || !isMember(sender)) return;
  auto record = eng::parseBoundedJson(text, eng::kMaxMatchMessageBytes);
  if (!record) {
    app_.log().info("match chat line dropped: too long, too deep or malformed");
    return;
  }
  if (endGameListener_) endGameListener_(*record);
}

void Multiplayer2::userLeft(const std::string& userId) {
  if (userId.empty() || userId == myId()) return;
  if (const MatchOpponent* o = record_.opponentNamed(userId); o && o->safelyEnded) return;
  if ((inProgress_ || currentlyQueued_) && onOpponentLeft_) onOpponentLeft_();
}

}  // namespace lintrel
