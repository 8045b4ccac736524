#pragma once
#include <array>
#include <optional>
#include <string>

namespace eng {
class App;
}

namespace lintrel {

// The store whose game network takes the scores, chosen in this order: an Amazon build, a Google
// device, every other device (Game Center).
enum class LeaderboardStore { Amazon, GooglePlay, GameCenter };
LeaderboardStore currentLeaderboardStore(eng::App& app);

// The mode keys that have a leaderboard.
inline constexpr std::array<const char*, 15> leaderboardModeKeys{
    "career",   "classic", "superg",   "expert", "crazyg", "colorless", "speedrun", "endless",
    "patterns", "blocks",  "morph",    "rowlumns", "turbo6", "turbo14",  "flux"};

// `leaderboardIds`: the leaderboard of a mode key on a store, a setting of the build
// ("leaderboard.amazon.classic", "leaderboard.google.classic", "leaderboard.gamecenter.classic").
// Amazon and Game Center ids default to "brzl_leaders_<key>" and "brzl.leaders.<key>" (the Pro
// edition's Game Center ids "brzlx.leaders.<key>"); Google Play ids are assigned by the store and
// have no default. None for a key without a leaderboard or a store without an id for it.
std::optional<std::string> leaderboardId(eng::App& app, const std::string& modeKey, LeaderboardStore store);
std::optional<std::string> leaderboardId(eng::App& app, const std::string& modeKey);

// The career leaderboard of the career screens (game summary, career history): ids of their own, apart
// from the table above ("leaderboard.careerscreens.amazon", ".google", ".gamecenter" settings over
// "vrdq_leaders_career", no default, "vrdq.leaders.career" / Pro "vrdqx.leaders.career").
std::optional<std::string> careerLeaderboardId(eng::App& app, LeaderboardStore store);
std::optional<std::string> careerLeaderboardId(eng::App& app);
// The share key the career screens hand the share-score dialog for that leaderboard.
inline constexpr const char* kCareerScreensShareKey = "careerscreens";

}  // namespace lintrel
