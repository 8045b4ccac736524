/*
 * Prepares a search for a match and signs the player in to the match service before matchmaking
 * starts. findMatch and joinInvitedMatch both run init to wipe the previous search, then store
 * their callbacks, fill gameDetails, set the turn goal and call connect. That order matters: init
 * clears what the callers fill in afterwards, and connect reads the user id that init placed in
 * gameDetails. connect succeeds at once when a connection is held; otherwise requests gather in
 * waiting_ behind a single login, and connectAnswered settles all of them with the same result.
 */
#include "game/libraries/multiplayer2/multiplayer2.hpp"

#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/system/bounded_json.hpp"
#include "engine/system/credentials.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/multiplayer2/match_card.hpp"
#include "game/libraries/multiplayer2/match_token.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {
namespace {

constexpr std::size_t kMaxUserName = 25;

}  // namespace

Multiplayer2::Multiplayer2(eng::App& app) : app_(app), client_(app) {}
Multiplayer2::~Multiplayer2() = default;

bool Multiplayer2::serviceAvailable() const { return client_.configured(); }

// Reads the id that init copied from the current profile, so switching profiles has no effect on
// it until the next init.
std::string Multiplayer2::myId() const { return textOr(gameDetails, "multiplayerUserId", ""); }
std::string Multiplayer2::token() const { return eng::Credentials(app_).get(kMatchTokenName).value_or(""); }

nlohmann::json Multiplayer2::matchProfile() {
  auto& core = app_.module<Virarivi>();
  // Looks up the profile by the name init remembered, so a search keeps its player even if another
  // profile becomes current. If that profile is gone the current one stands in, and with no
  // profile at all the result is an empty object.
  for (const auto& p : core.getProfiles())
    if (p && textOr(*p, "name", "") == profileName_) return *p;
  auto current = core.getCurrentProfile();
  return current ? *current : nlohmann::json::object();
}

void Multiplayer2::init() {
  inProgress = false;
  storeProgress(false);
  found_ = nullptr;
  onMatchAbort = nullptr;
  queued_ = nullptr;
  onOpponentAccepted_ = nullptr;
  onOpponentLeft_ = nullptr;
  onServiceLost_ = nullptr;
  matchFee_ = 0;
  inviteCode_.clear();  // a new room has its own code, or none
  earlyReady_.clear();
  auto current = app_.module<Virarivi>().getCurrentProfile();
  profileName_ = current ? textOr(*current, "name", "") : "";
  gameDetails = nlohmann::json::object();
  gameDetails["opponents"] = nlohmann::json::array();
  // Without a profile the id is empty, which makes connect fail before it sends anything.
  gameDetails["multiplayerUserId"] = current ? textOr(*current, "multiplayerId", "") : "";
}

void Multiplayer2::abort(int failure, int result) {
  if (onMatchAbort) onMatchAbort(failure, result);
}

void Multiplayer2::setTurnGoal(const std::string& gameType, bool withBuyIn) {
  // Cleared first, so a game type that matches no branch below ends up with no goal instead of the
  // one from the last match.
  turnsToWin.reset();
  maxTurns.reset();
  numberOfOppoenents.reset();
  turnNumber = 0;
  if (gameType == S_multiBestThree) {
    turnsToWin = 2, numberOfOppoenents = 1, maxTurns = 3;
  } else if (gameType == S_multiBestFive) {
    turnsToWin = 3, numberOfOppoenents = 1, maxTurns = 5;
  } else if (gameType == S_multiRankedBuyIn && withBuyIn) {
    gameDetails["rankedBuyInTurns"] = rankedTurns;
    gameDetails["rankedBuyInRP"] = rpBuyIn;
    // For an odd number of turns this is the majority: 5 turns give 5 / 2.0 + 0.5 = 3 wins.
    turnsToWin = rankedTurns / 2.0 + 0.5, numberOfOppoenents = 1, maxTurns = rankedTurns;
  }
}

void Multiplayer2::findMatch(const std::string& gameType, const std::string& matchType, bool privateGame,
                             QueueCallback queued, FoundCallback found, AbortCallback abortCallback) {
  init();
  queued_ = std::move(queued);
  found_ = std::move(found);
  onMatchAbort = std::move(abortCallback);
  gameDetails["gameType"] = gameType;
  gameDetails["matchType"] = matchType;
  gameDetails["privateGame"] = privateGame;
  // init leaves this code alone, so it is cleared here for a fresh search, while joinInvitedMatch
  // keeps it.
  validatedInviteCode.clear();
  setTurnGoal(gameType, true);
  // The failure goes to the abort callback of this search, even when a later one replaced it.
  connect([this] { startMatchmaking(); }, [abortNow = onMatchAbort](int failure) {
    if (abortNow) abortNow(failure, 0);
  });
}

void Multiplayer2::joinInvitedMatch(FoundCallback found, AbortCallback abortCallback) {
  init();
  found_ = std::move(found);
  onMatchAbort = std::move(abortCallback);
  // value() throws on anything but an object, hence the type test. An invite without properties
  // yields an empty game type and match type, and so no turn goal.
  const nlohmann::json props = inviteInfo.is_object() ? inviteInfo.value("properties", nlohmann::json::object())
                                                      : nlohmann::json::object();
  std::string gameType = textOr(props, "gameType", "");
  gameDetails["gameType"] = gameType;
  gameDetails["matchType"] = textOr(props, "matchType", "");
  gameDetails["privateGame"] = false;
  gameDetails["roomId"] = textOr(inviteInfo, "roomId", "");
  // An invited Ranked Buy In carries no turns or stake: it plays without a turn goal.
  setTurnGoal(gameType, false);
  // The failure goes to the abort callback of this search, even when a later one replaced it.
  connect([this] { startMatchmaking(); }, [abortNow = onMatchAbort](int failure) {
    if (abortNow) abortNow(failure, 0);
  });
}

// --- signing in ---

void Multiplayer2::connect(std::function<void()> success, std::function<void(int failure)> failure) {
  // Here success runs inside this call, so callers must have their state complete before they call
  // connect.
  if (connected) {
    success();
    return;
  }
  std::string userName = myId();
  // Accepts 1 to 25 bytes. A refused name never joins waiting_, and its failure is posted rather
  // than called from here.
  if (userName.empty() || userName.size() > kMaxUserName) {
    app_.post([failure = std::move(failure)] { failure(connectFail); });
    return;
  }
  // A second request while one is under way waits for the same answer instead of failing.
  waiting_.push_back({std::move(success), std::move(failure)});
  if (connecting_) return;
  connecting_ = true;
  nlohmann::json body = {{"userName", userName}};
  client_.post("/lintrel/login", body.dump(), token(), [this](const eng::MatchHttpAnswer& a) { connectAnswered(a); });
}

void Multiplayer2::connectAnswered(const eng::MatchHttpAnswer& answer) {
  // The flag and the list are reset before any callback runs, because a callback may call connect
  // again. Its request then lands in the fresh waiting_ and cannot disturb the loop over the moved
  // list.
  connecting_ = false;
  auto waiting = std::move(waiting_);
  waiting_.clear();
  // A body that does not parse becomes null, and the is_object test then keeps body["token"] from
  // throwing. A 200 answer without a text token falls through to connectFail.
  nlohmann::json body = eng::parseBoundedJson(answer.body, eng::kMaxMatchMessageBytes).value_or(nullptr);
  if (answer.status == 200 && body.is_object() && body["token"].is_string()) {
    eng::Credentials credentials(app_);
    const std::string issued = body["token"];
    // The stored token is rewritten only when the service issued a different one.
    if (credentials.get(kMatchTokenName).value_or("") != issued) credentials.set(kMatchTokenName, issued);
    // Set before the callbacks, so that one which calls connect again succeeds at once instead of
    // starting another login.
    connected = true;
    for (auto& w : waiting) w.success();
    return;
  }
  int failure = connectFail;
  if (answer.status == 401) {
    failure = authAbort;
    // A token the server no longer knows is dropped, so the next sign-in asks for a new one.
    if (textOr(body, "error", "") == "unknown token") eng::Credentials(app_).erase(kMatchTokenName);
  }
  app_.log().info(answer.status == 0 ? "match service unreachable" : "match service refused the sign-in");
  for (auto& w : waiting) w.failure(failure);
}

}  // namespace lintrel
