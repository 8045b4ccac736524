#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/libraries/virarivi/boost_record.hpp"
#include "game/libraries/virarivi/build_settings.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virarivi/globals_record.hpp"
#include "game/libraries/virarivi/keys.hpp"
#include "game/libraries/virarivi/runtime_slots.hpp"
#include "game/libraries/virarivi/service_settings.hpp"
#include "game/libraries/virarivi/transaction_record.hpp"
#include "game/libraries/virariviprofile/badge_item.hpp"
#include "game/libraries/virarivigame/game_record.hpp"
#include "game/libraries/virariviprofile/profile_record.hpp"

namespace eng {
class App;
class FieldReader;
}

namespace lintrel {

// A profile record; shared so that a screen holding the current profile keeps it whole after the
// library reads the array afresh.
using ProfileRef = std::shared_ptr<ProfileRecord>;

// The profiles of a profiles.json document, in their order; what damaged entries lost is noted on
// the reader. A profile stored without a name (or with one that is no text) is given a free one, and
// `renamed` set. The one reader of the document: the library and the fuzz target use it.
std::vector<ProfileRecord> readProfilesDocument(const nlohmann::json& doc, eng::FieldReader& reader,
                                                bool* renamed = nullptr);

// A history document: each profile's games under its name, in the order stored; a value that is not
// a list of games is kept as it stands.
struct HistoryDocument {
  std::map<std::string, std::vector<GameRecord>> games;
  nlohmann::json other = nlohmann::json::object();
  nlohmann::json toJson() const;
};
HistoryDocument readHistoryDocument(const nlohmann::json& doc, eng::FieldReader& reader);

struct NativeAlert {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
};

// The core library: build settings, the globals document, profiles and their history, the
// end-of-game progression, the reward-point ledger, Zyn caps, and the run-time slots other modules
// hang on it. One per device: app.module<Virarivi>().
class Virarivi {
 public:
  explicit Virarivi(eng::App& app);

  // Start-up hands in the edition's settings before anything else runs.
  void configure(const BuildSettings& settings);
  const BuildSettings& settings() const { return settings_; }
  // The one setting that changes at run time: the purchase layer turns store purchases off.
  void setInAppPurchasesEnabled(bool on) { settings_.S_inAppPurchasesEnabled = on; }
  // Service ids and keys: the device settings file over the edition's defaults.
  const ServiceSettings& serviceSettings();

  // --- the globals document (read afresh on every call, written whole) ---
  // Its fields, typed; what a damaged field lost is logged once.
  GlobalsRecord globals();
  bool saveGlobals(const GlobalsRecord& record);
  // The social-network token, kept in the credentials store and never in the globals document.
  std::optional<std::string> facebookAccessToken();
  bool setFacebookAccessToken(const std::string& token);
  bool clearFacebookAccessToken();

  // --- documents of the documents folder ---
  // The decoded document; an empty object when it is absent or does not parse.
  nlohmann::json readJSONFile(const std::string& name);
  bool writeJSONFile(const std::string& name, const nlohmann::json& value);

  // --- device ---
  bool deviceIsAndroid();
  bool deviceIsKindle();
  void toJSON(const nlohmann::json& value);
  void trace();

  // --- profiles (the last decoded array is kept in `profiles`) ---
  std::vector<ProfileRef> profiles;
  std::vector<ProfileRef> getProfiles();
  ProfileRef getCurrentProfile();
  // Start-up's current profile: the one marked current; when there are profiles but none reads as
  // current, the one played last (else the first) is marked current. Nothing only without profiles.
  ProfileRef currentProfileAtStart();
  // By value: the name may be a profile's own, and the profiles are read anew here.
  ProfileRef setCurrentProfile(std::string name);
  ProfileRef getProfile(const std::string& name);
  bool saveProfile(const ProfileRecord& record);
  // A record in its stored form, read as the file would be.
  bool saveProfile(const nlohmann::json& stored);
  bool saveProfiles();
  // `makeCurrent`: the new profile is also the current one, in the same single write.
  ProfileRef newProfile(const std::string& name, const std::string& startingPerk, const BadgeItem& badge,
                        bool makeCurrent = false);
  bool removeProfile(const std::string& name);
  // The profile's games, oldest first, or nothing when it has none.
  std::optional<std::vector<GameRecord>> getHistory(const std::string& name, const std::string& gameType = "");
  // Adds a finished game to the profile's games in the solo history, keeping the newest
  // S_maxHistory; the end-of-game rule is its one caller.
  bool appendHistory(const std::string& name, const GameRecord& record);

  // --- end of a career game ---
  nlohmann::json& completeProfileGame(const std::string& name, nlohmann::json& game, bool save = true);
  // What a match adds to its game's booking, in the same step: its counters and rating on the profile
  // and, when the game ends the match, the cleared in-progress mark in the globals. With it the booking
  // is one step a crash cannot split, also when `save` is false (then without history or reward points).
  using SameBooking = std::function<void(ProfileRecord& profile, GlobalsRecord& globals)>;
  nlohmann::json& completeProfileGame(const std::string& name, nlohmann::json& game, bool save,
                                      const SameBooking& alsoBook);
  void addExperience(ProfileRecord& profile, long long amount);
  void addRewardPoints(long long amount);

  // --- reward-point ledger, Zyn caps, the start-of-game check ---
  void handleRPTransaction(double amount, const std::string& description, bool credit, bool earned);
  // The same change on globals the caller writes itself (a refund that goes to disk with the end of a
  // match).
  void addRPTransactionTo(GlobalsRecord& globals, double amount, const std::string& description, bool credit,
                          bool earned);
  // A match's entry fee (a Best of 5's fee, a Ranked Buy In's stake), taken at Join Game in one write
  // with the note that pays it back; the match's start clears the note in its own write.
  void takeMatchFee(double amount, const std::string& description);
  // Pays a match's fee back with its statement line and clears the note, on globals the caller writes.
  void addMatchFeeRefundTo(GlobalsRecord& globals, double amount);
  // A fee whose match never started (the run ended while it waited, or a new match replaced it) is
  // paid back, once: start-up calls this before anything reads the balance.
  void refundUnstartedMatchFee();
  void addZynCaps(long long amount);
  // The same change on globals the caller writes itself, with whatever must go to disk in the same
  // write (a purchase's statement line).
  void addZynCapsTo(GlobalsRecord& globals, long long amount);
  long long getZynCapsBalance();
  void deductZynCaps(long long amount);
  void gameStartCheck();
  double generateGameSeed();

  // This library's native alerts go to the device's alerts (one button, no follow-up action); a
  // test device routes them to its own list instead, and null routes them back.
  void routeAlerts(std::function<void(const NativeAlert&)> to) { alertRoute_ = std::move(to); }

  // --- run-time slots ---
  SceneHandoffs sceneHandoffs;
  SoloPlayHooks soloPlay;
  IntermissionHooks intermission;

 private:
  void alert(NativeAlert a);
  void debug(const std::string& line);
  std::string documentPath(const std::string& name) const;
  void moveTokenOutOf(nlohmann::json& document);
  void readProfilesFile();
  HistoryDocument readHistory(const std::string& file);
  nlohmann::json profilesJson() const;
  // An absent Zyn-cap balance is the edition's starting balance.
  long long zynCapsIn(const GlobalsRecord& globals) const;
  void levelUp(ProfileRecord& profile, bool sendTag);
  std::string nowDate() const;
  // A profile change that goes with a change of the globals document (reward points of a game, an
  // abandoned match) is written in three documents; see pending_save.cpp.
  bool saveWithProfile(GlobalsRecord& globals, const ProfileRecord& after, const nlohmann::json* game);
  bool finishPendingSave(const nlohmann::json& pending);
  std::optional<ProfileRecord> storedProfile(const std::string& name);

  eng::App& app_;
  BuildSettings settings_;
  std::optional<ServiceSettings> services_;
  std::function<void(const NativeAlert&)> alertRoute_;
};

}  // namespace lintrel
