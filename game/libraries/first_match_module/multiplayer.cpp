/*
 * Runs a two-player match over a server room. The calls follow one order: init logs in and stores
 * the token, joinRoom enters a pool, handshake asks for the room's details and fills the opponent
 * fields, playerReady starts the game, and disconnect leaves the room and logs out. Replies come
 * back through handlers that joinBy installs and onRoomMessage sorts by type. The optional room id
 * gates traffic both ways: without it nothing is sent and incoming messages are dropped.
 */
#include "game/libraries/first_match_module/multiplayer.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/system/credentials.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/match_service/match_card.hpp"
#include "game/libraries/match_service/match_token.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {
namespace {


// The server files every room under a game and match type; the first version knew neither, so its
// rooms are casual Death Matches.
constexpr const char* kServerGameType = "multideathmatch";
constexpr const char* kServerMatchType = "casual";

}  // namespace

Multiplayer::Multiplayer(eng::App& app) : app_(app), client_(app) {}
Multiplayer::~Multiplayer() = default;

// Each row takes four consecutive pool numbers, one per game type, and the rows never overlap:
// level 7 falls in 5 to 9 and gets 6, 7, 8 and 9, and the ranked rows together use 2 to 21. The
// last field stays 0 until the caller chooses a pool. A level outside 1 to 20 has no row.
std::optional<Multiplayer::Bracket> Multiplayer::bracketForLevel(long long level) {
  auto row = [](const char* label, int first) { return Bracket{label, first, first + 1, first + 2, first + 3, 0}; };
  if (level >= 1 && level <= 4) return row("Ranked Level 1 - 4", 2);
  if (level >= 5 && level <= 9) return row("Ranked Level 5 - 9", 6);
  if (level >= 10 && level <= 14) return row("Ranked Level 10 - 14", 10);
  if (level >= 15 && level <= 19) return row("Ranked Level 15 - 19", 14);
  if (level == 20) return row("Ranked Level 20", 18);
  return std::nullopt;
}

// Continues the numbering after the last ranked row, so casual and ranked players never share a
// pool.
Multiplayer::Bracket Multiplayer::casualBracket() { return Bracket{"Casual", 22, 23, 24, 25, 0}; }

std::optional<Multiplayer::Bracket> Multiplayer::getLevelBracket(const ProfileRecord& profile) {
  return bracketForLevel(profile.level);
}

// Clears the player, the opponent and all callbacks, but leaves the room id and the login flag to
// disconnect. Since disconnect needs the user name to log out, it has to run before this.
void Multiplayer::reset() {
  currentUser.clear();
  roomId.clear();
  roomOwner = false;
  inProgress = false;
  bracket.reset();
  opponentId.clear(), opponentName.clear(), opponentBadge.clear(), opponentBadgeSmall.clear();
  opponentLevel = 0;
  opponentELORating = 0;
  listener_ = nullptr;
  chatListener_ = nullptr;
  onJoined_ = nullptr;
  onHandshook_ = nullptr;
}

void Multiplayer::init(std::function<void()> onConnected, std::function<void()> onConnectionFailed,
                       Listener opponentListener) {
  // Must come before the listener is stored, because reset clears it.
  reset();
  listener_ = std::move(opponentListener);
  auto profile = app_.module<Virarivi>().getCurrentProfile();
  // A new id at every call, from the name and the time (not the profile's stored id).
  currentUser = (profile ? profile->name : "") + "-" + std::to_string(app_.device().now());
  nlohmann::json body = {{"userName", currentUser}};
  client_.post("/lintrel/login", body.dump(), eng::Credentials(app_).get(kMatchTokenName).value_or(""),
               [this, onConnected, onConnectionFailed](const eng::MatchHttpAnswer& a) {
                 // Parsed without exceptions: a malformed body gives a discarded value, which
                 // fails the object test below and counts as a failed connection.
                 nlohmann::json answer = nlohmann::json::parse(a.body, nullptr, false);
                 if (a.status == 200 && answer.is_object() && answer["token"].is_string()) {
                   // Stored because the join and logout requests read the token back from the
                   // credentials.
                   eng::Credentials(app_).set(kMatchTokenName, answer["token"].get<std::string>());
                   connected_ = true;
                   if (onConnected) onConnected();
                 } else if (onConnectionFailed) {
                   onConnectionFailed();
                 }
               });
}

// The bracket's playerGroup must already hold the pool number to search; the other group numbers
// are not sent.
void Multiplayer::joinRoom(const Bracket& b, std::function<void(const std::string&, const std::string&)> onJoined) {
  bracket = b;
  onJoined_ = std::move(onJoined);
  // The server finds a room of the pool with a free place or makes one ("Casual", two places).
  joinBy("joinOrCreate", "match");
}

// Needs the bracket set, as it is read without a check, and the user name from init, by which the
// player is later told apart from the opponent.
void Multiplayer::joinBy(const std::string& method, const std::string& target) {
  auto profile = app_.module<Virarivi>().getCurrentProfile();
  // Without a profile the card still goes out, with empty texts, level 1 and rating 0.
  nlohmann::json card = sanitizedCard(app_, {{"badge", profile ? profile->currentBadge : ""},
                                             {"name", profile ? profile->name : ""},
                                             {"level", profile ? profile->level : 1},
                                             {"eloRating", profile ? profile->eloRating : 0},
                                             {"badgeSmall", profile ? profile->currentBadgeSmall : ""}});
  nlohmann::json options = {{"userName", currentUser}, {"playerGroup", bracket->playerGroup},
                            {"gameType", kServerGameType}, {"matchType", kServerMatchType}, {"card", card}};
  // The handlers are made before join returns the room's id, so they share this cell, which is
  // filled in afterwards.
  auto handle = std::make_shared<eng::MatchRoomId>(0);
  eng::MatchRoomHandlers h;
  h.joined = [this, handle](const std::string& id) {
    // Only now does the room become current; until then messages and sends are ignored.
    room_ = *handle;
    roomId = id;
    roomOwner = false;  // every join; the hand-shake corrects it from the room's owner
    if (onJoined_) onJoined_(currentUser, roomId);
  };
  h.message = [this, handle](const std::string& type, const nlohmann::json& payload) {
    // Lets through only messages of the current room, so late ones from a room already left are
    // dropped.
    if (room_ == *handle) onRoomMessage(type, payload);
  };
  h.closed = [this, handle](int) {
    // The closing of an older room must not clear the id of a newer one.
    if (room_ == *handle) room_.reset();
  };
  *handle = client_.join(method, target, options.dump(), eng::Credentials(app_).get(kMatchTokenName).value_or(""),
                         std::move(h));
}

// Asks for the room's details; the answer arrives later as a "room" message. With no room nothing
// is sent, and the callback just stays stored.
void Multiplayer::handshake(std::function<void(const std::string&, const std::string&, const std::string&)> onHandshook) {
  onHandshook_ = std::move(onHandshook);
  if (room_) client_.send(*room_, "info", "{}");
}

void Multiplayer::onRoomMessage(const std::string& type, const nlohmann::json& m) {
  if (!m.is_object()) return;
  if (type == "joined") {
    // The callback given to joinRoom therefore runs again for this message, now with the user id
    // it names and not necessarily the player's own.
    if (onJoined_) onJoined_(textOr(m, "userId", ""), roomId);
  } else if (type == "room" && onHandshook_) {
    ownerId_ = textOr(m, "ownerId", "");
    roomOwner = ownerId_ == currentUser;
    // A copy is called, so the callback may replace or clear the stored one, for example through
    // reset, without destroying the function that is running.
    auto done = onHandshook_;
    for (const auto& member : m.value("members", nlohmann::json::array())) {
      // The first member who is not this player is taken as the opponent.
      if (textOr(member, "userId", "") == currentUser) continue;
      opponentId = textOr(member, "userId", "");
      // Without a card the search ends and the callback gets three empty texts, the same answer as
      // for a room with nobody else in it.
      if (!member.contains("card")) break;
      // The other player's card goes through the same sanitizing as the player's own before its
      // fields are used.
      nlohmann::json card = sanitizedCard(app_, member["card"]);
      opponentName = card["name"], opponentBadge = card["badge"], opponentBadgeSmall = card["badgeSmall"];
      opponentLevel = card["level"], opponentELORating = card["eloRating"];
      done(opponentId, opponentName, opponentBadge);
      return;
    }
    done("", "", "");
  } else if (type == "peer" && listener_) {
    // Plain texts, the player's own included: "command" or "command|body".
    const nlohmann::json payload = m.value("payload", nlohmann::json::object());
    std::string text = textOr(payload, "command", "");
    // Joins what notifyOpponent split: command "updatescore" with body "12" is heard as
    // "updatescore|12".
    if (payload.contains("body") && payload["body"].is_string()) text += notifications.delimiter + payload["body"].get<std::string>();
    listener_(text);
  } else if (type == "chat" && chatListener_) {
    // The player's own chat is skipped here, unlike peer texts.
    if (textOr(m, "sender", "") == currentUser) return;
    nlohmann::json record = nlohmann::json::parse(textOr(m, "text", ""), nullptr, false);
    // Chat text has to be JSON to reach the listener; anything else is dropped.
    if (!record.is_discarded()) chatListener_(record);
  }
}

// Both sides mark the game as in progress, but only the owner announces the start, to the opponent
// and directly to its own listener. Ownership is known only after the handshake.
void Multiplayer::playerReady() {
  inProgress = true;
  if (!roomOwner) return;
  notifyOpponent(notifications.startGame);
  if (listener_) listener_(notifications.startGame);
}

void Multiplayer::notifyOpponent(const std::string& text) {
  if (!room_) return;
  // Only the first bar splits: "a|b|c" becomes command "a" and body "b|c". Without a bar the whole
  // text is the command and no body is sent.
  auto bar = text.find(notifications.delimiter);
  nlohmann::json payload = {{"command", text.substr(0, bar)}};
  if (bar != std::string::npos) payload["body"] = text.substr(bar + 1);
  client_.send(*room_, "peer", nlohmann::json{{"payload", payload}}.dump());
}

void Multiplayer::sendGameChat(const std::string& text) {
  if (room_) client_.send(*room_, "chat", nlohmann::json{{"text", text}}.dump());
}

// Receives the parsed records that arrive as chat messages, not the peer texts.
void Multiplayer::setEndGameListener(std::function<void(const nlohmann::json&)> listener) {
  chatListener_ = std::move(listener);
}

void Multiplayer::disconnect() {
  if (room_) {
    // The owner's delete has to go out before leaving, while the room can still be addressed.
    if (roomOwner) client_.send(*room_, "delete", "{}");
    client_.leave(*room_);
    room_.reset();
  }
  // Logs out once per login: the flag is cleared right after the request is posted, without
  // waiting for the answer, so a second call sends nothing.
  if (!currentUser.empty() && connected_) {
    client_.post("/lintrel/logout", nlohmann::json{{"userName", currentUser}}.dump(),
                 eng::Credentials(app_).get(kMatchTokenName).value_or(""), [](const eng::MatchHttpAnswer&) {});
    connected_ = false;
  }
}

}  // namespace lintrel
