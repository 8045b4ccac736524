#include "game/libraries/match_service/multiplayer2.hpp"

#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/system/bounded_json.hpp"
#include "engine/system/credentials.hpp"
#include "engine/system/secure_random.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/match_service/match_card.hpp"
#include "game/libraries/match_service/match_token.hpp"
#include "game/libraries/match_service/sign_in_name.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {
namespace {
// An install's own token: 32 random bytes, as the server takes a token it has not issued.
constexpr std::size_t kOwnTokenBytes = 32;
}  // namespace

Multiplayer2::Multiplayer2(eng::App& app) : app_(app), client_(app) {}
Multiplayer2::~Multiplayer2() = default;

bool Multiplayer2::serviceAvailable() const { return client_.configured(); }

std::string Multiplayer2::myId() const { return record_.multiplayerUserId; }
std::string Multiplayer2::token() const { return eng::Credentials(app_).get(kMatchTokenName).value_or(""); }

std::optional<ProfileRecord> Multiplayer2::matchProfile() {
  auto& core = app_.module<Virarivi>();
  for (const auto& p : core.getProfiles())
    if (p && p->name == profileName_) return *p;
  auto current = core.getCurrentProfile();
  return current ? std::optional<ProfileRecord>(*current) : std::nullopt;
}

long long Multiplayer2::matchLevel() {
  const std::optional<ProfileRecord> profile = matchProfile();
  return profile ? profile->level : 0;
}

void Multiplayer2::init() {
  inProgress_ = false;
  // The last match never started if its fee is still to pay back: it is paid back before a new one.
  app_.module<Virarivi>().refundUnstartedMatchFee();
  storeProgress(false);
  found_ = nullptr;
  onMatchAbort_ = nullptr;
  queued_ = nullptr;
  onOpponentAccepted_.clear();
  onOpponentLeft_.clear();
  onServiceLost_.clear();
  matchFee_ = 0;
  inviteCode_.clear();  // a new room has its own code, or none
  earlyReady_.clear();
  earlyAccepted_.clear();
  start_.reset();
  auto current = app_.module<Virarivi>().getCurrentProfile();
  profileName_ = current ? current->name : "";
  record_ = MatchRecord{};
  recordMade_ = true;
  std::string id = current ? current->multiplayerId : "";
  // A player id the server cannot take (made from a name outside ASCII, or too long) is replaced
  // once, for good, so that every profile can play online.
  if (current && !isSignInName(id)) id = renewSignInName();
  record_.multiplayerUserId = id;
}

std::string Multiplayer2::renewSignInName() {
  auto& lib = app_.module<Virarivi>();
  ProfileRef profile;
  for (const auto& p : lib.getProfiles())
    if (p && p->name == profileName_) profile = p;
  if (!profile) return "";
  // In the profile itself, so that every screen holding it keeps the new id when it saves.
  profile->multiplayerId = freshSignInName(profileName_);
  lib.saveProfile(*profile);
  app_.log().info("the profile was given a new player id for the match server");
  return profile->multiplayerId;
}

void Multiplayer2::abort(int failure, int result) {
  if (onMatchAbort_) onMatchAbort_(failure, result);
}

void Multiplayer2::setTurnGoal(const std::string& gameType, bool withBuyIn) {
  turnsToWin_.reset();
  maxTurns_.reset();
  numberOfOpponents_.reset();
  turnNumber_ = 0;
  if (gameType == S_multiBestThree) {
    turnsToWin_ = 2, numberOfOpponents_ = 1, maxTurns_ = 3;
  } else if (gameType == S_multiBestFive) {
    turnsToWin_ = 3, numberOfOpponents_ = 1, maxTurns_ = 5;
  } else if (gameType == S_multiRankedBuyIn && withBuyIn) {
    record_.rankedBuyInTurns = rankedTurns_;
    record_.rankedBuyInRP = rpBuyIn_;
    turnsToWin_ = rankedTurns_ / 2.0 + 0.5, numberOfOpponents_ = 1, maxTurns_ = rankedTurns_;
  }
}

void Multiplayer2::findMatch(const std::string& gameType, const std::string& matchType, bool privateGame,
                             QueueCallback queued, FoundCallback found, AbortCallback abortCallback) {
  init();
  queued_ = std::move(queued);
  found_ = std::move(found);
  onMatchAbort_ = std::move(abortCallback);
  record_.gameType = gameType;
  record_.matchType = matchType;
  record_.privateGame = privateGame;
  validatedInviteCode_.clear();
  setTurnGoal(gameType, true);
  // The failure goes to the abort callback of this search, even when a later one replaced it.
  connect([this] { startMatchmaking(); }, [abortNow = onMatchAbort_](int failure) {
    if (abortNow) abortNow(failure, 0);
  });
}

void Multiplayer2::joinInvitedMatch(const InvitedRoom& room, FoundCallback found, AbortCallback abortCallback) {
  init();
  found_ = std::move(found);
  onMatchAbort_ = std::move(abortCallback);
  record_.gameType = room.gameType;
  record_.matchType = room.matchType;
  record_.privateGame = false;
  record_.roomId = room.roomId;
  // An invited Ranked Buy In carries no turns or stake: it plays without a turn goal.
  setTurnGoal(room.gameType, false);
  // The failure goes to the abort callback of this search, even when a later one replaced it.
  connect([this] { startMatchmaking(); }, [abortNow = onMatchAbort_](int failure) {
    if (abortNow) abortNow(failure, 0);
  });
}

// --- signing in ---

void Multiplayer2::connect(std::function<void()> success, std::function<void(int failure)> failure) {
  if (connected_) {
    success();
    return;
  }
  std::string userName = myId();
  if (!isSignInName(userName)) {
    app_.post([failure = std::move(failure)] { failure(connectFail); });
    return;
  }
  // A second request while one is under way waits for the same answer instead of failing.
  waiting_.push_back({std::move(success), std::move(failure)});
  if (connecting_) return;
  connecting_ = true;
  nlohmann::json body = {{"userName", userName}};
  client_.post("/lintrel/login", body.dump(), installToken(),
               [this](const eng::MatchHttpAnswer& a) { connectAnswered(a); });
}

void Multiplayer2::whenConnected(std::function<void()> run, std::function<void()> onFailure) {
  if (connected_) {
    run();
    return;
  }
  init();
  connect(std::move(run), [onFailure = std::move(onFailure)](int) {
    if (onFailure) onFailure();
  });
}

// The install's token, made and kept before the first sign-in is sent: should the answer never
// arrive, the next sign-in carries the same token and the server knows its names.
std::string Multiplayer2::installToken() {
  std::string kept = token();
  if (!kept.empty() || !client_.configured()) return kept;
  const std::string made = eng::secureRandomHex(kOwnTokenBytes);
  if (made.empty() || !eng::Credentials(app_).set(kMatchTokenName, made)) {
    // Not kept, not sent: the server then issues one, as to an install of the first version.
    app_.log().info("no token of the install's own could be kept for the match service");
    return "";
  }
  return made;
}

void Multiplayer2::connectAnswered(const eng::MatchHttpAnswer& answer) {
  connecting_ = false;
  auto waiting = std::move(waiting_);
  waiting_.clear();
  nlohmann::json body = eng::parseBoundedJson(answer.body, eng::kMaxMatchMessageBytes).value_or(nullptr);
  if (answer.status == 200 && body.is_object() && body["token"].is_string()) {
    eng::Credentials credentials(app_);
    const std::string issued = body["token"];
    if (credentials.get(kMatchTokenName).value_or("") != issued) credentials.set(kMatchTokenName, issued);
    connected_ = true;
    for (auto& w : waiting) w.success();
    return;
  }
  int failure = connectFail;
  const std::string refusal = textOr(body, "error", "");
  if (answer.status == 401) {
    failure = authAbort;
    // A token the server does not take is dropped, so the next sign-in brings a new one.
    if (refusal == "unknown token") eng::Credentials(app_).erase(kMatchTokenName);
    // The player id is held by another install, or not one the server takes: the profile gets a
    // new one, so the next Find Match signs in, and the player is told what happened.
    if (refusal == "name taken" || refusal == "bad name") {
      failure = nameRefused;
      const std::string renewed = renewSignInName();
      if (!renewed.empty()) record_.multiplayerUserId = renewed;
    }
  }
  app_.log().info(answer.status == 0 ? "match service unreachable" : "match service refused the sign-in");
  for (auto& w : waiting) w.failure(failure);
}

}  // namespace lintrel
