// The end of a career game changes three documents: the globals (reward points, the count of
// two-times games), the history (the game record) and the profiles (experience, level, counters); an
// abandoned match changes the profiles and the globals. No file system writes three files at once,
// so the globals write carries a note of the profile change and its game record, in the same write
// as the balance it belongs to. The history and profile writes follow and the note is cleared. Should
// the app stop between them, the next read of the globals finds the note and completes the change,
// so a balance is never booked without its game, nor a game or a loss booked twice.

#include <algorithm>

#include "engine/core/app.hpp"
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

std::optional<nlohmann::json> Virarivi::storedProfile(const std::string& name) {
  nlohmann::json doc = readJSONFile(File_profiles);
  std::optional<nlohmann::json> found;
  if (doc.is_array())
    for (auto& r : doc)
      if (textOr(r, virariviprofile::name, "") == name) found = r;
  return found;
}

bool Virarivi::saveWithProfile(nlohmann::json& g, const std::string& name, const nlohmann::json& after,
                               const nlohmann::json* game) {
  nlohmann::json note = {{kProfile, name}, {kBefore, storedProfile(name).value_or(nullptr)}, {kAfter, after}};
  if (game) note[kGame] = *game;
  g[globals::pendingProfileSave] = note;
  if (!saveGlobals(g)) {
    // Nothing is booked: the documents stay as they were, all three.
    g.erase(globals::pendingProfileSave);
    app_.log().error("could not book the game; the documents are unchanged");
    return false;
  }
  // Until the profile and history are written the note stays, also in the caller's copy, so that a
  // later save of that copy does not drop it.
  if (!finishPendingSave(note)) return false;
  g.erase(globals::pendingProfileSave);
  saveGlobals(g);
  return true;
}

bool Virarivi::finishPendingSave(const nlohmann::json& note) {
  const std::string name = textOr(note, kProfile, "");
  if (auto game = note.find(kGame); game != note.end()) {
    auto history = getHistory(name);
    bool present = history && std::find(history->begin(), history->end(), *game) != history->end();
    if (!present && !appendHistory(name, *game)) return false;
  }
  auto afterField = note.find(kAfter);
  if (afterField == note.end() || !afterField->is_object()) {
    // A damaged note holds no profile to book; the profile stays as it is.
    app_.log().error("damaged document: globals.json " + std::string(globals::pendingProfileSave) + " holds no profile; dropped");
    return true;
  }
  const nlohmann::json& after = *afterField;
  auto stored = storedProfile(name);
  if (stored == after) return true;
  if (stored != note.value(kBefore, nlohmann::json())) {
    // Changed by something else since: that change stands.
    app_.log().error("a profile changed before its game was booked; keeping the profile as it is");
    return true;
  }
  readProfilesFile();
  return saveProfile(after) && storedProfile(name) == after;
}

}  // namespace lintrel
