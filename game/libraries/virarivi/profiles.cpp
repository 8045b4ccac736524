#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "engine/system/record_fields.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/keys.hpp"

namespace lintrel {

namespace vp = virariviprofile;

namespace {
bool hasName(const ProfileRef& p, const std::string& name) { return p->name == name; }
}  // namespace

std::vector<ProfileRecord> readProfilesDocument(const nlohmann::json& doc, eng::FieldReader& reader) {
  std::vector<ProfileRecord> out;
  if (!doc.is_array()) return out;
  for (std::size_t i = 0; i < doc.size(); ++i)
    if (auto r = ProfileRecord::from(doc[i], reader.where() + "[" + std::to_string(i) + "]", reader))
      out.push_back(std::move(*r));
  return out;
}

void Virarivi::readProfilesFile() {
  const nlohmann::json doc = readJSONFile(File_profiles);
  static const nlohmann::json kWhole = nlohmann::json::object();
  eng::FieldReader reader(kWhole, File_profiles);
  profiles.clear();
  for (ProfileRecord& r : readProfilesDocument(doc, reader)) profiles.push_back(std::make_shared<ProfileRecord>(std::move(r)));
  app_.module<eng::RecordLosses>().report(reader);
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
