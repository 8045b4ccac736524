#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "engine/system/record_fields.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviprofile/profile_names.hpp"

namespace lintrel {

namespace vp = virariviprofile;

namespace {
bool hasName(const ProfileRef& p, const std::string& name) { return p->name == name; }

bool taken(const std::vector<ProfileRecord>& all, const std::string& name) {
  return std::any_of(all.begin(), all.end(), [&](const ProfileRecord& r) { return r.name == name; });
}

// The name a profile stored without one it can be booked under goes by: its own, from its match id
// (the name, "-" and the second it was made), else "Player 1", "Player 2" ... whichever is free.
std::string freeNameFor(const ProfileRecord& r, const std::vector<ProfileRecord>& all) {
  const std::string& id = r.multiplayerId;
  const std::size_t dash = id.rfind('-');
  if (dash != std::string::npos && dash > 0 && dash + 1 < id.size() &&
      id.find_first_not_of("0123456789", dash + 1) == std::string::npos) {
    std::string own = vp::cutProfileName(id.substr(0, dash));
    if (!own.empty() && !taken(all, own)) return own;
  }
  for (int n = 1;; ++n)
    if (std::string name = "Player " + std::to_string(n); !taken(all, name)) return name;
}
}  // namespace

std::vector<ProfileRecord> readProfilesDocument(const nlohmann::json& doc, eng::FieldReader& reader, bool* renamed) {
  std::vector<ProfileRecord> out;
  if (!doc.is_array()) return out;
  std::vector<std::string> where;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    where.push_back(reader.where() + "[" + std::to_string(i) + "]");
    if (auto r = ProfileRecord::from(doc[i], where.back(), reader)) out.push_back(std::move(*r));
    else where.pop_back();
  }
  // A profile is known everywhere by its name (its games, the current mark, every booking): one
  // without a name is given one, so that it stays bookable and its history its own.
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (!out[i].name.empty()) continue;
    out[i].name = freeNameFor(out[i], out);
    reader.lose(where[i] + ": no name to book it under; named \"" + out[i].name + "\"");
    if (renamed) *renamed = true;
  }
  return out;
}

void Virarivi::readProfilesFile() {
  const nlohmann::json doc = readJSONFile(File_profiles);
  static const nlohmann::json kWhole = nlohmann::json::object();
  eng::FieldReader reader(kWhole, File_profiles);
  profiles.clear();
  bool renamed = false;
  for (ProfileRecord& r : readProfilesDocument(doc, reader, &renamed))
    profiles.push_back(std::make_shared<ProfileRecord>(std::move(r)));
  app_.module<eng::RecordLosses>().report(reader);
  // The name given is the profile's from now on.
  if (renamed) writeJSONFile(File_profiles, profilesJson());
}

nlohmann::json Virarivi::profilesJson() const {
  nlohmann::json array = nlohmann::json::array();
  for (auto& p : profiles) array.push_back(p->toJson());
  return array;
}

std::vector<ProfileRef> Virarivi::getProfiles() {
  readProfilesFile();
  return profiles;
}

ProfileRef Virarivi::getCurrentProfile() {
  readProfilesFile();
  for (auto& p : profiles)
    if (p->isCurrent()) return p;
  return nullptr;
}

ProfileRef Virarivi::currentProfileAtStart() {
  if (ProfileRef current = getCurrentProfile()) return current;
  if (profiles.empty()) return nullptr;
  // Profiles, but none whose mark reads as current: the one played last is the player's, else the
  // first. A new profile beside them would take the place of the player's own.
  const HistoryDocument history = readHistory(File_soloHistory);
  std::string chosen = profiles.front()->name;
  std::optional<long long> last;
  for (const ProfileRef& p : profiles) {
    auto games = history.games.find(p->name);
    if (games == history.games.end()) continue;
    for (const GameRecord& g : games->second) {
      if (last && g.endTimestamp <= *last) continue;
      last = g.endTimestamp;
      chosen = p->name;
    }
  }
  app_.log().info("no profile is marked current; \"" + chosen + "\" is made current");
  return setCurrentProfile(chosen);
}

ProfileRef Virarivi::setCurrentProfile(std::string name) {
  readProfilesFile();
  ProfileRef marked;
  for (auto& p : profiles) {
    bool match = hasName(p, name);
    p->current = match ? "true" : "false";
    if (match) marked = p;
  }
  saveProfiles();
  return marked;
}

ProfileRef Virarivi::getProfile(const std::string& name) {
  if (profiles.empty()) readProfilesFile();
  ProfileRef found;
  for (auto& p : profiles)
    if (hasName(p, name)) found = p;
  if (!found) return nullptr;
  // An old record's counters read as 0 already; from now on they are written.
  for (const char* counter :
       {vp::soloGamesPlayed, vp::multiplayerGamesPlayed, vp::multiplayerGamesWon, vp::multiplayerGamesLost, vp::highestScore})
    found->markStored(counter);
  if (!found->stored(vp::dateCreated)) {
    found->dateCreated = nowDate();
    found->markStored(vp::dateCreated);
  }
  return found;
}

bool Virarivi::saveProfile(const ProfileRecord& record) {
  for (auto& p : profiles)
    if (hasName(p, record.name)) p = std::make_shared<ProfileRecord>(record);
  return saveProfiles();
}

bool Virarivi::saveProfile(const nlohmann::json& stored) { return saveProfile(ProfileRecord::fromStored(stored)); }

bool Virarivi::saveProfiles() {
  bool ok = writeJSONFile(File_profiles, profilesJson());
  readProfilesFile();
  return ok;
}

ProfileRef Virarivi::newProfile(const std::string& name, const std::string& startingPerk, const BadgeItem& badge,
                                bool makeCurrent) {
  // An array never read would be written over the profiles on disk: read it first.
  if (profiles.empty()) readProfilesFile();
  const bool test = settings_.profileTestMode;
  ProfileRecord r;
  r.name = name;
  r.multiplayerId = name + "-" + std::to_string(app_.device().now());
  r.dateCreated = nowDate();
  r.level = test ? 11 : 1;
  r.eloRating = S_newPlayerRating;
  r.revisionPointsBalance = test ? 10 : 0;
  r.perkPointsBalance = test ? 2 : 0;
  if (!startingPerk.empty()) r.perks[startingPerk] = 1;
  r.currentBadge = badge.badgeimage;
  r.currentBadgeOver = badge.badgeimageover;
  r.currentBadgeSmall = badge.badgeimagesmall;
  r.currentBadgeSmallOver = badge.badgeimagesmallover;
  if (test) {
    GlobalsRecord g = globals();
    g.rewardPointBalance = 1000000;
    saveGlobals(g);
  }
  if (makeCurrent) {
    for (auto& p : profiles) p->current = "false";
    r.current = "true";
  }
  profiles.push_back(std::make_shared<ProfileRecord>(std::move(r)));
  saveProfiles();
  return getProfile(name);
}

bool Virarivi::removeProfile(const std::string& name) {
  std::erase_if(profiles, [&](const ProfileRef& p) { return hasName(p, name); });
  return saveProfiles();
}

}  // namespace lintrel
