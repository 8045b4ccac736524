#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/keys.hpp"

namespace lintrel {

namespace vp = virariviprofile;

namespace {
bool hasName(const ProfileRef& p, const std::string& name) { return textOr(*p, vp::name, "") == name; }
}  // namespace

void Virarivi::readProfilesFile() {
  nlohmann::json doc = readJSONFile(File_profiles);
  profiles.clear();
  if (!doc.is_array()) return;
  for (auto& record : doc)
    if (record.is_object()) profiles.push_back(std::make_shared<nlohmann::json>(std::move(record)));
}

nlohmann::json Virarivi::profilesJson() const {
  nlohmann::json array = nlohmann::json::array();
  for (auto& p : profiles) array.push_back(*p);
  return array;
}

std::vector<ProfileRef> Virarivi::getProfiles() {
  readProfilesFile();
  return profiles;
}

ProfileRef Virarivi::getCurrentProfile() {
  readProfilesFile();
  for (auto& p : profiles)
    if (textOr(*p, vp::current, "") == "true") return p;
  return nullptr;
}

ProfileRef Virarivi::setCurrentProfile(const std::string& name) {
  readProfilesFile();
  ProfileRef marked;
  for (auto& p : profiles) {
    bool match = hasName(p, name);
    (*p)[vp::current] = match ? "true" : "false";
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
  auto& r = *found;
  for (const char* counter :
       {vp::soloGamesPlayed, vp::multiplayerGamesPlayed, vp::multiplayerGamesWon, vp::multiplayerGamesLost, vp::highestScore})
    if (!r.contains(counter)) r[counter] = 0;
  if (!r.contains(vp::dateCreated)) r[vp::dateCreated] = nowDate();
  return found;
}

bool Virarivi::saveProfile(const nlohmann::json& record) {
  std::string name = textOr(record, vp::name, "");
  for (auto& p : profiles)
    if (hasName(p, name)) p = std::make_shared<nlohmann::json>(record);
  return saveProfiles();
}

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
  nlohmann::json r = nlohmann::json::object();
  r[vp::name] = name;
  r[vp::multiplayerId] = name + "-" + std::to_string(app_.device().now());
  r[vp::dateCreated] = nowDate();
  r[vp::level] = test ? 11 : 1;
  r[vp::cumulativeExperience] = 0;
  r[vp::experienceForLevel] = 0;
  r[vp::gamesPlayed] = 0;
  r[vp::gamesPlayedThisLevel] = 0;
  r[vp::soloGamesPlayed] = 0;
  r[vp::multiplayerGamesPlayed] = 0;
  r[vp::multiplayerGamesWon] = 0;
  r[vp::multiplayerGamesLost] = 0;
  r[vp::highestScore] = 0;
  r[vp::lowestScore] = 0;
  r[vp::totalPoints] = 0;
  r[vp::eloRating] = S_newPlayerRating;
  r[vp::revisionPointsBalance] = test ? 10 : 0;
  r[vp::perkPointsBalance] = test ? 2 : 0;
  r[vp::revisions] = nlohmann::json::object();
  r[vp::perks] = nlohmann::json::object();
  if (!startingPerk.empty()) r[vp::perks][startingPerk] = 1;
  r[vp::currentBadge] = badge.badgeimage;
  r[vp::currentBadgeOver] = badge.badgeimageover;
  r[vp::currentBadgeSmall] = badge.badgeimagesmall;
  r[vp::currentBadgeSmallOver] = badge.badgeimagesmallover;
  if (test) {
    nlohmann::json g = getGlobals();
    g[globals::rewardPointBalance] = 1000000;
    saveGlobals(g);
  }
  if (makeCurrent) {
    for (auto& p : profiles) (*p)[vp::current] = "false";
    r[vp::current] = "true";
  }
  profiles.push_back(std::make_shared<nlohmann::json>(r));
  saveProfiles();
  return getProfile(name);
}

bool Virarivi::removeProfile(const std::string& name) {
  std::erase_if(profiles, [&](const ProfileRef& p) { return hasName(p, name); });
  return saveProfiles();
}

}  // namespace lintrel
