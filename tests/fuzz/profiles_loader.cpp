// profiles.json from memory, through the reader the game reads the profiles with (no app, no files):
// every profile record, its perks and revisions. Each record, and the whole list as the game writes
// it, reads back as itself.
#include "game/libraries/perks/perks.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "stored_document.hpp"

namespace {
const nlohmann::json kWhole = nlohmann::json::object();

nlohmann::json written(const std::vector<lintrel::ProfileRecord>& profiles) {
  nlohmann::json array = nlohmann::json::array();
  for (const auto& p : profiles) array.push_back(p.toJson());
  return array;
}

fuzz::Reread reread(const nlohmann::json& stored) {
  eng::FieldReader reader(kWhole, "profiles.json");
  nlohmann::json out = written(lintrel::readProfilesDocument(stored, reader));
  return {std::move(out), reader.losses()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = fuzz::storedDocument(data, size, eng::DocumentKind::Array);
  if (!doc) return 0;
  eng::FieldReader reader(kWhole, "profiles.json");
  const std::vector<lintrel::ProfileRecord> profiles = lintrel::readProfilesDocument(*doc, reader);
  for (const auto& profile : profiles) {
    (void)profile.isCurrent();
    for (const char* perk : lintrel::perks::all) (void)profile.perkOn(perk);
    for (const auto& [name, value] : profile.revisions) (void)profile.revisionValue(name.c_str());
    if (lintrel::ProfileRecord::fromStored(profile.toJson()) != profile) fuzz::fail("a profile changed on its round trip");
  }
  fuzz::expectRoundTrip(written(profiles), reader.losses(), reread);
  return 0;
}
