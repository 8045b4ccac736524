#pragma once
// `libraries/multiplayer2`: the match service, kept under that name.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/owned_event.hpp"
#include "engine/net/match_client.hpp"
#include "game/libraries/match_service/invited_room.hpp"
#include "game/libraries/match_service/level_brackets.hpp"
#include "game/libraries/match_service/match_record.hpp"
#include "game/libraries/match_service/match_start.hpp"
#include "game/libraries/virariviprofile/profile_record.hpp"

namespace eng {
class App;
}

namespace lintrel {

// The peer command names besides the hand-shake.
struct MatchNotifications {
  const char* startGame = "startgame";
  const char* readyForTurn = "readyforturn";
  const char* startTurn = "startturn";
  const char* updateScore = "updatescore";
  const char* sendEvent = "sendevent";
  const char* gameComplete = "gamecomplete";
  const char* leaveGame = "leavegame";
  const char* updateELO = "updateelo";
  const char* turnBasedGameOver = "turnbasedgameover";
  const char* radar = "radar";
  const char* delimiter = "|";
};

// The real-time match service, one per device: app.module<Multiplayer2>(). It signs the current
// career profile in at the game's match server, finds or hosts a room of the right pool, reads the
// opponent's card, and then carries the match's peer commands and chat. There is never more than
// one match, one room and one connection. Every answer arrives on the frame thread.
class Multiplayer2 {
 public:
  explicit Multiplayer2(eng::App& app);
  ~Multiplayer2();

  // Failures handed to the abort callbacks.
  static constexpr int authAbort = 1;
  static constexpr int connectFail = 2;
  static constexpr int joinGroupFail = 3;
  // The server refused the profile's player id (another install holds it); the profile has been
  // given a new one, and the next search signs in under it.
  static constexpr int nameRefused = 4;
  // The server did not take the profile's player card: its name, the one part of the card that the
  // game does not make from its own tables.
  static constexpr int cardRefused = 5;

  // Peer commands of the hand-shake, and the other command names.
  static constexpr const char* S_okMessage = "qdw.playerready";
  static constexpr const char* S_acceptMessage = "qdw.playeraccepted";
  static constexpr const char* S_endGameLeaveMessage = "qdw.engameleave";
  static constexpr MatchNotifications notifications{};

  // --- the state of the match, as the screens and the board read it ---
  // Signed in at the server; false again only after disconnect.
  bool connected() const { return connected_; }
  // In a room (or making one) whose match has not started.
  bool currentlyQueued() const { return currentlyQueued_; }
  // A full room, the opponent's card read, waits for the player's answer.
  bool matchFound() const { return matchFound_; }
  // The match has started and not yet ended on this device.
  bool inProgress() const { return inProgress_; }
  // The turn of the match now played: 1 from the start, one more with each next turn.
  int turnNumber() const { return turnNumber_; }
  // The goal of a turn match: the turns that win it, the most turns it can take, and the opponents
  // that must be ready before the next turn. Unset for a single game.
  std::optional<double> turnsToWin() const { return turnsToWin_; }
  std::optional<double> maxTurns() const { return maxTurns_; }
  std::optional<double> numberOfOpponents() const { return numberOfOpponents_; }
  // The turns (3, 5, 7) and the stake (500, 1000, 2000) of the next Ranked Buy In search, as the
  // setup panel chose them before it.
  int rankedTurns() const { return rankedTurns_; }
  int rpBuyIn() const { return rpBuyIn_; }
  void chooseRankedBuyIn(int turns, int stake) { rankedTurns_ = turns, rpBuyIn_ = stake; }
  // The room the last code lookup confirmed; the next search joins it, unless it searches the pool.
  const std::string& validatedInviteCode() const { return validatedInviteCode_; }

  // True when a match server is set in the settings; without one every door reports at once that
  // the service cannot be reached.
  bool serviceAvailable() const;

  // The match record: the match under way, or the last one until the next search. None is made
  // before the run's first search, sign-in or code lookup.
  bool hasMatchRecord() const { return recordMade_; }
  const MatchRecord& matchRecord() const { return record_; }

  // --- matchmaking ---
  using QueueCallback = std::function<void(const std::string& roomId)>;
  using FoundCallback = std::function<void(const MatchRecord& record)>;
  using AbortCallback = std::function<void(int failure, int resultCode)>;
  // The abort callback until the next search, which puts its own in place (a new match record
  // clears it). Start-up sets the one a run begins with.
  void setOnMatchAbort(AbortCallback abort) { onMatchAbort_ = std::move(abort); }
  void findMatch(const std::string& gameType, const std::string& matchType, bool privateGame, QueueCallback queued,
                 FoundCallback found, AbortCallback abort);
  // Joins the room a code lookup confirmed, for the match its host searched for.
  void joinInvitedMatch(const InvitedRoom& room, FoundCallback found, AbortCallback abort);
  // Looks a typed invite code up (letters of either case). Valid: the room's information; invalid:
  // no open private room has that code; unreachable: the service could not be asked (without that
  // callback, invalid).
  void useInviteCode(const std::string& code, std::function<void(const InvitedRoom& room)> valid,
                     std::function<void()> invalid, std::function<void()> unreachable = nullptr);
  // Runs `run` once the player is signed in at the service: at once when signed in already, else
  // after the service is set up anew for the current profile and has signed it in. When that sign-in
  // fails, `onFailure` (if any) is called instead, once.
  void whenConnected(std::function<void()> run, std::function<void()> onFailure);
  // The players online, each once; no answer when the service cannot be reached.
  void getUsersOnline(std::function<void(const std::vector<std::string>& names)> done);
  void leaveRoom();
  void disconnect();
  std::optional<LevelBracket> getLevelBracket();
  std::optional<int> getLevelBracketGroup();
  // The invite code of the private room the player hosts, once the room has been read.
  const std::string& inviteCode() const { return inviteCode_; }

  // --- the match ---
  void acceptInvitation();
  void startGame();
  void notifyOpponent(const std::string& command, const nlohmann::json& body);
  void sendGameChat(const std::string& text);
  void readyForNextTurn();
  void startNextTurn();
  void leaveRoomEndGame();
  void storeProgress(bool started);
  // The ways a match ends on the career board. Its final panel: the match is over here, no longer
  // queued or marked in progress, and the end notice goes to the room.
  void endMatch();
  // The board's pause menu leaves the match: no abandoned match is counted later; the room stays.
  void quitMatch();
  // The board went before the match ended: the room goes with the player, so the opponent learns of
  // it at once; the in-progress mark stays as it was.
  void leaveMatch();
  // The match record as the career board plays it: its json form with the figures, booking and turn
  // counts the board wrote into it. What goes to the opponent as the turn's record, into the history
  // and to the summaries.
  nlohmann::json gameRecord() const { return record_.toJson(); }
  // Keeps what the board wrote into the game record, from turn to turn: every key but the service's
  // own (who plays, the search, the room, the opponents), which stay as the service has them.
  void keepGameRecord(const nlohmann::json& record) { record_.keepPlayed(record); }
  // The opponent's rating as the board settled it with a rated game or turn (the first opponent's).
  void settleOpponentRating(const SettledRating& rating);
  // The board events of a match, drawn from its seed under this build's settings, as the start
  // message carries them: either device makes the same from the same seed.
  nlohmann::json eventsForMatch(double seed) const;
  // The start of the match under way, with the turn now played; none before the start. The screens
  // hand it to the career board in the scene parameters.
  std::optional<MatchStart> matchStart() const;
  // The match's events. Each is heard by its newest listener on behalf of an owner (a screen's
  // visit, a board's game), until that owner is cancelled or another listens in its place.
  void setOnOpponentAccepted(eng::Owner owner, std::function<void()> f) {
    onOpponentAccepted_.listen(owner, std::move(f));
  }
  // The start as both devices play it, its turn the first.
  void setOnStartGame(eng::Owner owner, std::function<void(const MatchStart& start)> f) {
    onStartGame_.listen(owner, std::move(f));
  }
  void setGameListener(eng::Owner owner, std::function<void(const nlohmann::json& message)> f) {
    gameListener_.listen(owner, std::move(f));
  }
  void setEndGameListener(eng::Owner owner, std::function<void(const nlohmann::json& record)> f) {
    endGameListener_.listen(owner, std::move(f));
  }
  void setOnStartNextTurn(eng::Owner owner, std::function<void()> f) { onStartNextTurn_.listen(owner, std::move(f)); }
  void setOnOpponentLeftRoom(eng::Owner owner, std::function<void()> f) { onOpponentLeft_.listen(owner, std::move(f)); }
  // The service was lost during the match (the server gone, or the network past the reconnection
  // window): the match has ended with no winner and the player has been told; the board leaves.
  void setOnServiceLost(eng::Owner owner, std::function<void()> f) { onServiceLost_.listen(owner, std::move(f)); }

  // The alert of a match ended by the loss of the service.
  static constexpr const char* S_serviceLost_Title = "Lintrel";
  static constexpr const char* S_serviceLost_Message =
      "The connection to the match server was lost. The match has ended with no winner: nothing is counted "
      "and any buy in has been refunded to your Reward Points balance.";
  static constexpr const char* S_serviceLost_OK = "OK";

  // The entry fee or stake this match took, so that a refund pays back exactly that, once, and
  // nothing when nothing was taken. The prompt pays it at Join Game; should the run end before the
  // start, the next start-up pays it back (see Virarivi::takeMatchFee).
  void payMatchFee(double amount, const std::string& description);
  double refundableFee() const { return matchFee_; }
  // Pays the fee back with its statement line, in one write; false when the match took none. Closing
  // the match (its opponent gone), the in-progress mark is cleared in the same write.
  bool refundMatchFee(bool closingTheMatch = false);

  // A message of the joined room as the match client hands it over: its type and its decoded
  // payload, whatever a peer or the server put in it.
  void receiveRoomMessage(const std::string& type, const nlohmann::json& message);

  eng::MatchClient& client() { return client_; }
  // The room connection of the match under way, if any.
  std::optional<eng::MatchRoomId> roomConnection() const { return room_; }

 private:
  void init();
  void connect(std::function<void()> success, std::function<void(int failure)> failure);
  void connectAnswered(const eng::MatchHttpAnswer& answer);
  void abort(int failure, int result = 0);
  void startMatchmaking();
  void joinRoom(const std::string& method, const std::string& target, nlohmann::json options, bool ownRoom);
  void createRoom();
  void roomJoined(const std::string& roomId, bool ownRoom);
  void roomRefused(int status, const std::string& answer, bool ownRoom);
  void roomMessage(const std::string& type, const nlohmann::json& message);
  void readRoom(const nlohmann::json& room);
  void matchIsFound();
  void peerUpdate(const std::string& sender, const nlohmann::json& payload);
  void roomChat(const std::string& sender, const std::string& text);
  void userLeft(const std::string& userId);
  void roomClosed(int code);
  void serviceLostInMatch();
  void sendPeer(nlohmann::json payload);
  void sendToRoom(const std::string& type, const std::string& json);
  void setTurnGoal(const std::string& gameType, bool withBuyIn);
  int countReadyForTurn();
  nlohmann::json playerCard();
  // The profile playing the match (the one current when it began), and its level (0 without one).
  std::optional<ProfileRecord> matchProfile();
  long long matchLevel();
  std::string myId() const;
  bool isMember(const std::string& userId) const;
  std::string token() const;
  std::string installToken();
  std::string renewSignInName();

  eng::App& app_;
  eng::MatchClient client_;
  std::string profileName_;  // the match profile
  std::optional<int> group_;
  QueueCallback queued_;
  FoundCallback found_;
  AbortCallback onMatchAbort_;
  eng::OwnedEvent<> onOpponentAccepted_{app_}, onStartNextTurn_{app_}, onOpponentLeft_{app_}, onServiceLost_{app_};
  eng::OwnedEvent<const MatchStart&> onStartGame_{app_};
  eng::OwnedEvent<const nlohmann::json&> gameListener_{app_}, endGameListener_{app_};
  bool connected_ = false;
  bool currentlyQueued_ = false;
  bool matchFound_ = false;
  bool inProgress_ = false;
  bool connecting_ = false;
  int turnNumber_ = 0;
  std::optional<double> turnsToWin_, maxTurns_, numberOfOpponents_;
  int rankedTurns_ = 3;
  int rpBuyIn_ = 500;
  struct Waiting {
    std::function<void()> success;
    std::function<void(int failure)> failure;
  };
  std::vector<Waiting> waiting_;  // callers of a sign-in under way
  std::optional<eng::MatchRoomId> room_;         // the room joined
  std::optional<eng::MatchRoomId> pendingRoom_;  // a seat asked for and not yet joined
  std::string ownerId_;
  std::string inviteCode_;
  std::string validatedInviteCode_;
  std::string typedCode_;  // the code that confirmed validatedInviteCode_
  std::set<std::string> earlyReady_;     // ready commands that came before their sender's card
  std::set<std::string> earlyAccepted_;  // acceptances that came before their sender's card
  MatchRecord record_;
  bool recordMade_ = false;
  std::optional<MatchStart> start_;   // made once, at the start
  double matchFee_ = 0;
};

// The scene parameters of the career board for the match under way: its start (empty before it).
nlohmann::json matchBoardParams(eng::App& app);

}  // namespace lintrel
