#pragma once
namespace eng {
class App;
}

namespace lintrel {

struct GlobalsRecord;

// The channel volumes the sound and music switches give.

inline constexpr float S_musicVolumeAtStart = 0.3f;
inline constexpr float S_musicVolumeFromDrawer = 0.2f;

// Start-up, after the channels are reserved, from the globals as start-up read them. Sound:
// `soundEnabled` stored exactly false silences channels 1, 2 and 6; otherwise (absent included) their
// volumes stay as the platform has them. Music: channels 3, 4 and 5 get 0.3 when `musicEnabled` is
// stored exactly true and 0 otherwise, so music is off on a first start.
void setStartVolumes(eng::App& app, const GlobalsRecord& globals);

// The side drawer's switches, given the state they were just switched to. Sound on gives channels 1, 2
// and 6 `origVolume`, off gives them 0. Music on gives 0.2 to channel 3 and to the channels held in
// `musicChannel`, `playMusicChannel` and `lobbyChannel`, off gives them 0. Nothing starts or stops.
void setSoundSwitchVolumes(eng::App& app, bool on);
void setMusicSwitchVolumes(eng::App& app, bool on);

}  // namespace lintrel
