/*
 * Checks which leaderboard id a mode key resolves to and when the main banner may appear. The id
 * depends on the edition, the build, the platform and the settings, so the tests pose a device
 * with a given mix of these and then ask for the store, the id or the banner state. Settings and
 * platform are set before the lookup. An id that cannot be found comes back as an empty optional,
 * which the tests turn into a plain string where they compare text.
 */
#include "game/libraries/virariviui/leaderboard_ids.hpp"

#include "engine/services/ad_network.hpp"
#include "game/libraries/virariviui/banners.hpp"
#include "tests/game/network_device.hpp"
#include "support/stored_globals.hpp"

namespace {

using lintrel::LeaderboardStore;

TEST(LeaderboardIds, EachStoreHasItsOwnIdsInTheStoreOrder) {
  struct Case {
    const char* name;
    lintrel::Edition edition;
    const char* platform;
    LeaderboardStore store;
    const char* turbo6;
  };
  // The last two rows pin the precedence: an Amazon build keeps its own store whether the platform
  // says Android or iPhone OS, and its ids are the same for the Pro edition, without the x that
  // marks Pro ids on Game Center.
  const Case cases[] = {
      {"free edition, Game Center", lintrel::basic::edition(), "iPhone OS", LeaderboardStore::GameCenter,
       "brzl.leaders.turbo6"},
      {"Pro edition, Game Center", lintrel::premium::edition(), "iPhone OS", LeaderboardStore::GameCenter,
       "brzlx.leaders.turbo6"},
      {"Google device", lintrel::basic::edition(), "Android", LeaderboardStore::GooglePlay, "CgkTurbo6"},
      {"Amazon build on a Google device", nettest::amazonBuild(), "Android", LeaderboardStore::Amazon,
       "brzl_leaders_turbo6"},
      {"Amazon build of the Pro edition", nettest::amazonBuild(lintrel::premium::edition()), "iPhone OS",
       LeaderboardStore::Amazon, "brzl_leaders_turbo6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nettest::NetworkDevice device(c.edition);
    // Written for each row, though only the Google row should pick it up. In the others it proves
    // that a Google id does not leak into another store's lookup.
    device.writeSettings(R"({"leaderboard.google.turbo6": "CgkTurbo6"})");
    device.posePlatform(c.platform);
    EXPECT_EQ(lintrel::currentLeaderboardStore(device.app()), c.store);
    EXPECT_EQ(lintrel::leaderboardId(device.app(), "turbo6").value_or("none"), c.turbo6);
  }
}

TEST(LeaderboardIds, TheCareerScreensHaveTheirOwnCareerLeaderboard) {
  struct Case {
    const char* name;
    lintrel::Edition edition;
    const char* platform;
    const char* id;
  };
  const Case cases[] = {
      {"free edition, Game Center", lintrel::basic::edition(), "iPhone OS", "vrdq.leaders.career"},
      {"Pro edition, Game Center", lintrel::premium::edition(), "iPhone OS", "vrdqx.leaders.career"},
      {"Google device", lintrel::basic::edition(), "Android", "CgkCareer"},
      {"Amazon build of the Pro edition", nettest::amazonBuild(lintrel::premium::edition()), "Android",
       "vrdq_leaders_career"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nettest::NetworkDevice device(c.edition);
    device.writeSettings(R"({"leaderboard.careerscreens.google": "CgkCareer"})");
    device.posePlatform(c.platform);
    EXPECT_EQ(lintrel::careerLeaderboardId(device.app()).value_or("none"), c.id);
    // The share key goes through the general lookup and must end at the same id as the dedicated
    // career function, or shared scores would land on a different board.
    EXPECT_EQ(lintrel::leaderboardId(device.app(), lintrel::kCareerScreensShareKey).value_or("none"), c.id)
        << "the share dialog posts the career screens' score there";
  }
  // A device with no settings written: on Android the career id has no built-in default, so the
  // lookup gives nothing.
  nettest::NetworkDevice bare;
  bare.posePlatform("Android");
  EXPECT_FALSE(lintrel::careerLeaderboardId(bare.app())) << "no store id, no leaderboard";
}

TEST(LeaderboardIds, EveryModeKeyHasAGameCenterIdAndUnknownKeysHaveNone) {
  nettest::NetworkDevice device;
  // Walks the list of mode keys itself, so a key added there without a Game Center id fails here.
  // For example, turbo6 must give brzl.leaders.turbo6.
  for (const char* key : lintrel::leaderboardModeKeys)
    EXPECT_EQ(lintrel::leaderboardId(device.app(), key).value_or(""), std::string("brzl.leaders.") + key);
  EXPECT_FALSE(lintrel::leaderboardId(device.app(), "unlocked"));
  EXPECT_FALSE(lintrel::leaderboardId(device.app(), ""));
}

TEST(LeaderboardIds, SettingsReplaceTheDefaultsPerEdition) {
  nettest::NetworkDevice pro(lintrel::premium::edition());
  // Both keys are present at once to show the order: the one with the premium prefix wins over the
  // general one in the Pro edition. The expert mode has neither and falls back to the default id.
  pro.writeSettings(R"({"leaderboard.gamecenter.classic": "any.classic",
                        "premium.leaderboard.gamecenter.classic": "pro.classic"})");
  EXPECT_EQ(lintrel::leaderboardId(pro.app(), "classic").value_or(""), "pro.classic");
  EXPECT_EQ(lintrel::leaderboardId(pro.app(), "expert").value_or(""), "brzlx.leaders.expert");
}

TEST(LeaderboardIds, AGoogleDeviceWithoutTheStoresIdsHasNoLeaderboard) {
  nettest::NetworkDevice device;
  device.posePlatform("Android");
  EXPECT_FALSE(lintrel::leaderboardId(device.app(), "classic"));
}

TEST(Banners, NeitherEditionShowsABannerWithOrWithoutAUnit) {
  // Each edition is asked twice, once without a unit and once with one, so a unit passed by the
  // caller cannot switch banners on either. Zero shows means that no request reached the ad
  // network, not just that the banner ended up hidden.
  for (const lintrel::Edition* edition : {&lintrel::basic::edition(), &lintrel::premium::edition()}) {
    nettest::NetworkDevice device(*edition);
    lintrel::showMainBannerAd(device.app());
    lintrel::showMainBannerAd(device.app(), "unit-7");
    const eng::BannerState& banner = device.app().services().adNetwork().banner();
    EXPECT_EQ(banner.shows, 0);
    EXPECT_FALSE(banner.visible);
    lintrel::hideAds(device.app());
    EXPECT_FALSE(banner.visible);
  }
}

TEST(Banners, WithBannersOnOnlyTheFreeEditionShowsOneAtTheBottom) {
  auto bannersOn = [](const lintrel::Edition& e) {
    // Changes a single build setting in an edition, so the editions differ here just as they do
    // with banners off.
    return nettest::withSettings(e, [](lintrel::BuildSettings& s) { s.bannersEnabled = true; });
  };
  nettest::NetworkDevice free(bannersOn(lintrel::basic::edition()));
  free.writeSettings(R"({"bannerUnitId": "unit-default"})");
  free.posePlatform("Android");
  lintrel::showMainBannerAd(free.app());
  // Held by reference, so the later expectations read the state as it stands after the second
  // request and after hiding.
  const eng::BannerState& banner = free.app().services().adNetwork().banner();
  EXPECT_TRUE(banner.visible);
  EXPECT_EQ(banner.current, "admob");
  EXPECT_EQ(banner.ids.at("admob"), "unit-default");
  EXPECT_EQ(banner.y, 1180);
  lintrel::showMainBannerAd(free.app(), "unit-7");
  // A unit named by the caller takes the place of the one from the settings.
  EXPECT_EQ(banner.ids.at("admob"), "unit-7");
  lintrel::hideAds(free.app());
  EXPECT_FALSE(banner.visible);

  nettest::NetworkDevice pro(bannersOn(lintrel::premium::edition()));
  testing_support::plantGlobals(pro.lib(), {{"edition", "premium"}});
  // Banners are enabled for this edition too, so the missing show comes from the edition and not
  // from the setting.
  lintrel::showMainBannerAd(pro.app());
  EXPECT_EQ(pro.app().services().adNetwork().banner().shows, 0);
}

}  // namespace
