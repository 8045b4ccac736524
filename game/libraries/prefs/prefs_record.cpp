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

// A field that is present reads as its value, or as its default when of the wrong kind.
template <class T>
std::optional<T> presentOr(const eng::FieldReader& f, const char* key, std::optional<T> read, T fallback) {
  if (!f.has(key)) return std::nullopt;
  return read ? read : std::optional<T>(std::move(fallback));
}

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
  p.soundEnabled = presentOr(f, kSoundEnabled, f.optionalNumber(kSoundEnabled), 0.0);
  p.seenClassicIntro = presentOr(f, kSeenClassicIntro, f.optionalNumber(kSeenClassicIntro), 0.0);
  p.musicEnabled = presentOr(f, kMusicEnabled, f.optionalNumber(kMusicEnabled), 0.0);
  p.gamemode = presentOr(f, kGamemode, f.optionalText(kGamemode), std::string(kDefaultGamemode));
  p.theme = presentOr(f, kTheme, f.optionalText(kTheme), std::string(kDefaultTheme));
  p.others = f.otherFields({kSoundEnabled, kSeenClassicIntro, kMusicEnabled, kGamemode, kTheme});
  return p;
}

nlohmann::json PrefsRecord::toJson() const {
  nlohmann::json out = others;
  if (soundEnabled) out[kSoundEnabled] = numberValue(*soundEnabled);
  if (seenClassicIntro) out[kSeenClassicIntro] = numberValue(*seenClassicIntro);
  if (musicEnabled) out[kMusicEnabled] = numberValue(*musicEnabled);
  putIf(out, kGamemode, gamemode);
  putIf(out, kTheme, theme);
  return out;
}

}  // namespace lintrel
