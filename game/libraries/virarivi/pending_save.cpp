// The end of a career game changes three documents: the globals (reward points, the count of
// two-times games), the history (the game record) and the profiles (experience, level, counters); an
// abandoned match changes the profiles and the globals. No file system writes three files at once,
// so the globals write carries a note of the profile change and its game record, in the same write
// as the balance it belongs to. The history and profile writes follow and the note is cleared. Should
// the app stop between them, the next read of the globals finds the note and completes the change,
// so a balance is never booked without its game, nor a game or a loss booked twice.

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/system/record_fields.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/keys.hpp"

namespace lintrel {

namespace {
constexpr const char* kProfile = "profile";
constexpr const char* kBefore = "before";
constexpr const char* kAfter = "after";
constexpr const char* kGame = "game";
}  // namespace

std::optional<ProfileRecord> Virarivi::storedProfile(const std::string& name) {
  static const nlohmann::json kWhole = nlohmann::json::object();
  eng::FieldReader reader(kWhole, File_profiles);
  std::optional<ProfileRecord> found;
  for (ProfileRecord& r : readProfilesDocument(readJSONFile(File_profiles), reader))
    if (r.name == name) found = std::move(r);
  return found;
}

bool Virarivi::saveWithProfile(GlobalsRecord& g, const ProfileRecord& after, const nlohmann::json* game) {
  auto before = storedProfile(after.name);
  nlohmann::json note = {
      {kProfile, after.name}, {kBefore, before ? before->toJson() : nlohmann::json()}, {kAfter, after.toJson()}};
  if (game) note[kGame] = *game;
  g.pendingProfileSave = note;
  if (!saveGlobals(g)) {
    // Nothing is booked: the documents stay as they were, all three.
    g.pendingProfileSave.reset();
    app_.log().error("could not book the game; the documents are unchanged");
    return false;
  }
  // Until the profile and history are written the note stays, also in the caller's copy, so that a
  // later save of that copy does not drop it.
  if (!finishPendingSave(note)) return false;
  g.pendingProfileSave.reset();
  saveGlobals(g);
  return true;
}

bool Virarivi::finishPendingSave(const nlohmann::json& note) {
  const std::string name = textOr(note, kProfile, "");
  if (auto game = note.find(kGame); game != note.end()) {
    eng::FieldReader reader(note, std::string(File_globals) + " " + globals::pendingProfileSave);
    const auto record = GameRecord::from(*game, reader.where() + "." + kGame, reader);
    app_.module<eng::RecordLosses>().report(reader);
    auto history = getHistory(name);
    bool present = record && history && std::find(history->begin(), history->end(), *record) != history->end();
    if (record && !present && !appendHistory(name, *record)) return false;
  }
  auto afterField = note.find(kAfter);
  if (afterField == note.end() || !afterField->is_object()) {
    // A damaged note holds no profile to book; the profile stays as it is.
    app_.log().error("damaged document: globals.json " + std::string(globals::pendingProfileSave) + " holds no profile; dropped");
    return true;
  }
  eng::FieldReader reader(note, std::string(File_globals) + " " + globals::pendingProfileSave);
  const ProfileRecord after = ProfileRecord::from(*afterField, reader.where() + "." + kAfter, reader).value_or(ProfileRecord{});
  app_.module<eng::RecordLosses>().report(reader);
  auto stored = storedProfile(name);
  if (stored && *stored == after) return true;
  auto beforeField = note.find(kBefore);
  const nlohmann::json before = beforeField == note.end() ? nlohmann::json() : *beforeField;
  if ((stored ? stored->toJson() : nlohmann::json()) != before) {
    // Changed by something else since: that change stands.
    app_.log().error("a profile changed before its game was booked; keeping the profile as it is");
    return true;
  }
  readProfilesFile();
  if (!saveProfile(after)) return false;
  stored = storedProfile(name);
  return stored && *stored == after;
}

}  // namespace lintrel
