/*
 * Turns a mode key and a store into the id of a leaderboard, or into nothing when there is none.
 * The shorter overloads work out the store from the build and the device, then call the ones that
 * take it. Each lookup reads a network setting, with a built-in default where one exists, and an
 * empty result becomes nullopt.
 */
#include "game/libraries/virariviui/leaderboard_ids.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "game/libraries/game_network/network_settings.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

LeaderboardStore currentLeaderboardStore(eng::App& app) {
  auto& lib = app.module<Virarivi>();
  // Tested before the device, so a build with this flag set uses Amazon even where
  // deviceIsAndroid() is also true.
  if (lib.settings().amazon) return LeaderboardStore::Amazon;
  if (lib.deviceIsAndroid()) return LeaderboardStore::GooglePlay;
  return LeaderboardStore::GameCenter;
}

std::optional<std::string> leaderboardId(eng::App& app, const std::string& modeKey, LeaderboardStore store) {
  bool known = std::any_of(leaderboardModeKeys.begin(), leaderboardModeKeys.end(),
                           [&](const char* key) { return modeKey == key; });
  if (!known) return std::nullopt;
  std::string id;
  switch (store) {
    case LeaderboardStore::Amazon:
      id = networkSetting(app, "leaderboard.amazon." + modeKey, "brzl_leaders_" + modeKey);
      break;
    case LeaderboardStore::GooglePlay:
      id = networkSetting(app, "leaderboard.google." + modeKey);
      break;
    case LeaderboardStore::GameCenter: {
      bool pro = app.module<Virarivi>().settings().buildPro;
      // The brackets matter: without them a Pro build would get the bare prefix with no key. For
      // "classic" the defaults are brzlx.leaders.classic for Pro and brzl.leaders.classic
      // otherwise.
      id = networkSetting(app, "leaderboard.gamecenter." + modeKey, (pro ? "brzlx.leaders." : "brzl.leaders.") + modeKey);
      break;
    }
  }
  if (id.empty()) return std::nullopt;
  return id;
}

std::optional<std::string> leaderboardId(eng::App& app, const std::string& modeKey) {
  // This key is not in leaderboardModeKeys, so it has to be caught before the lookup below, which
  // would return nullopt for it.
  if (modeKey == kCareerScreensShareKey) return careerLeaderboardId(app);
  return leaderboardId(app, modeKey, currentLeaderboardStore(app));
}

std::optional<std::string> careerLeaderboardId(eng::App& app, LeaderboardStore store) {
  std::string id;
  switch (store) {
    case LeaderboardStore::Amazon:
      id = networkSetting(app, "leaderboard.careerscreens.amazon", "vrdq_leaders_career");
      break;
    case LeaderboardStore::GooglePlay:
      id = networkSetting(app, "leaderboard.careerscreens.google");
      break;
    case LeaderboardStore::GameCenter: {
      bool pro = app.module<Virarivi>().settings().buildPro;
      id = networkSetting(app, "leaderboard.careerscreens.gamecenter", pro ? "vrdqx.leaders.career" : "vrdq.leaders.career");
      break;
    }
  }
  if (id.empty()) return std::nullopt;
  return id;
}

std::optional<std::string> careerLeaderboardId(eng::App& app) { return careerLeaderboardId(app, currentLeaderboardStore(app)); }

}  // namespace lintrel
