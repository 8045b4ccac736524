#pragma once
#include <string>
#include <string_view>

#include "game/board/play_mode.hpp"

namespace lintrel {

// A quick-play mode's names, written once in its mode file: its scene, its top-ten list, its title
// and its analytics event follow from its name and its share key. Score lists and analytics are keyed
// by these texts, so a mode whose key breaks the pattern states that key here and nowhere else.
struct ModeNames {
  std::string_view name;      // "Blocks": the title "Challenge Mode: Blocks", the event "Quick Play Blocks"
  std::string_view shareKey;  // "blocks": the scene "playblocks" and the list "scoresblocks"
  std::string_view sceneKey = {};       // when it is not "play" + the share key
  std::string_view analyticsName = {};  // when the event does not carry the name
};

inline constexpr std::string_view kQuickPlayTitlePrefix = "Challenge Mode: ";

// Sets the mode's scene key, title, score list, share key and analytics event from its names.
void nameMode(PlayMode& m, const ModeNames& names);

// The name that a quick-play mode's title carries ("Speed Run" of "Challenge Mode: Speed Run").
std::string modeName(const PlayMode& m);

}  // namespace lintrel
