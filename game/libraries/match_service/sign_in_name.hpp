#pragma once
#include <string>

namespace lintrel {

// The name a profile signs in under at the match server (its player id). The server takes printable
// ASCII of at most 25 bytes; the profile name itself, in any script and with its accents, travels
// unchanged on the player card.
inline constexpr std::size_t kMaxSignInName = 25;
bool isSignInName(const std::string& id);
// A new player id for a profile: the profile name's plain letters and digits (at most eight; "player"
// when it has none) and a random tail, so no two installs pick the same one.
std::string freshSignInName(const std::string& profileName);

}  // namespace lintrel
