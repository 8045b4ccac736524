/*
 * Converts the preferences between JSON and the typed record so that a load and save keeps absent
 * fields absent and unknown keys in place.
 */
#include "game/libraries/prefs/prefs_record.hpp"

#include "engine/system/record_fields.hpp"
#include "game/libraries/json_values.hpp"

namespace lintrel {

namespace {
constexpr const char* kSoundEnabled = "soundEnabled";
constexpr const char* kSeenClassicIntro = "seenClassicIntro";
constexpr const char* kMusicEnabled = "musicEnabled";
constexpr const char* kGamemode = "gamemode";
constexpr const char* kTheme = "theme";
constexpr const char* kDefaultGamemode = "career";

// Writes nothing for an absent value, so saving does not add a key the document never had.
template <class T>
void putIf(nlohmann::json& out, const char* key, const std::optional<T>& v) {
  if (v) out[key] = *v;
}
}  // namespace

PrefsRecord PrefsRecord::defaults() {
  return {.soundEnabled = 0, .seenClassicIntro = 0, .musicEnabled = 0, .gamemode = kDefaultGamemode, .theme = kDefaultTheme};
}

PrefsRecord PrefsRecord::from(eng::FieldReader& f) {
  PrefsRecord p;
  p.soundEnabled = f.present(kSoundEnabled, 0.0);
  p.seenClassicIntro = f.present(kSeenClassicIntro, 0.0);
  p.musicEnabled = f.present(kMusicEnabled, 0.0);
  p.gamemode = f.present(kGamemode, std::string(kDefaultGamemode));
  p.theme = f.present(kTheme, std::string(kDefaultTheme));
  // The list must name every field read above; a field left out of it would also be kept in others
  // as an unknown key.
  p.others = f.otherFields({kSoundEnabled, kSeenClassicIntro, kMusicEnabled, kGamemode, kTheme});
  return p;
}

nlohmann::json PrefsRecord::toJson() const {
  // Starts from the unknown keys and sets the known ones on top, so a typed field wins if both
  // hold the same key.
  nlohmann::json out = others;
  if (soundEnabled) out[kSoundEnabled] = numberValue(*soundEnabled);
  if (seenClassicIntro) out[kSeenClassicIntro] = numberValue(*seenClassicIntro);
  if (musicEnabled) out[kMusicEnabled] = numberValue(*musicEnabled);
  putIf(out, kGamemode, gamemode);
  putIf(out, kTheme, theme);
  return out;
}

}  // namespace lintrel
