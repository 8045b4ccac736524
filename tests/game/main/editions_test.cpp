/*
 * Boots a test device per edition and compares the settings it reports with literal values, so
 * changing an edition's build settings means changing the expectations here too. The first test
 * covers what is built into each edition; the second writes a settings file into the device's own
 * folder and checks which entry wins, what falls back to a default, and that a secret stays out of
 * the log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/libraries/test_device.hpp"
#include "support/stored_globals.hpp"

namespace {

using namespace lintrel;

TEST(Editions, EachExecutableCarriesItsOwnBuildSettings) {
  struct Case {
    const Edition* edition;
    const char* buildTag;
    bool buildPro, pushEnabled, interstitialEnabled;
    int startingZynCaps;
  };
  for (auto c : {Case{&basic::edition(), "1.2.20150311a", false, true, true, 10},
                 Case{&premium::edition(), "1.3.20150311a", true, false, false, 100}}) {
    SCOPED_TRACE(c.edition->programName);
    gametest::TestDevice device(*c.edition);
    const BuildSettings& s = device.lib().settings();
    EXPECT_EQ(s.buildTag, c.buildTag);
    EXPECT_EQ(s.buildPro, c.buildPro);
    EXPECT_EQ(s.pushEnabled, c.pushEnabled);
    EXPECT_EQ(s.interstitialEnabled, c.interstitialEnabled);
    EXPECT_EQ(s.startingZynCaps, c.startingZynCaps);
    // From here on the expected values are the same for both editions, so they stand outside the
    // table.
    EXPECT_EQ(s.S_basicEdition, "basic");
    EXPECT_EQ(s.S_PremiumEdition, "premium");
    EXPECT_FALSE(s.bannersEnabled);
    EXPECT_TRUE(s.analyticsEnabled);
    EXPECT_EQ(s.theme, "material");
    EXPECT_EQ(s.normalModePlayTime, 493);
    EXPECT_EQ(s.videoAdCooldown, 3600);
    EXPECT_EQ(s.wallAdCooldown, 1800);
    EXPECT_EQ(testing_support::storedGlobals(device.lib())[globals::edition], "basic") << "until the Pro start-up writes its own";
  }
}

TEST(Editions, ServiceIdsComeFromTheSettingsFileEditionFirst) {
  gametest::TestDevice device(premium::edition());
  // The device comes first because it supplies the path; the temporary stream closes at the end of
  // this statement, so the text is on disk before serviceSettings() is called.
  std::ofstream(device.app->files().settingsPath()) << R"({"facebookAppId": "111", "premium.facebookAppId": "222",
      "pushAppKey": "6f1c2a8e-0000-4000-8000-00000000abcd", "cloudSecretKey": "c0ffee"})";
  const ServiceSettings& s = device.lib().serviceSettings();
  EXPECT_EQ(s.facebookAppId, "222");
  EXPECT_EQ(s.pushAppKey, "6f1c2a8e-0000-4000-8000-00000000abcd");
  EXPECT_EQ(s.cloudSecretKey, "c0ffee");
  EXPECT_EQ(s.playPackageName, premium::edition().settings.playPackageName) << "the edition's default";
  EXPECT_EQ(s.gamesCloudSecretKey, "") << "a secret has no built-in value";
  EXPECT_FALSE(device.app->log().contains("c0ffee"));

  // With the same two keys, the basic edition passes over the "premium." entry and takes the plain
  // one, 111 rather than 222.
  gametest::TestDevice free(basic::edition());
  std::ofstream(free.app->files().settingsPath()) << R"({"facebookAppId": "111", "premium.facebookAppId": "222"})";
  EXPECT_EQ(free.lib().serviceSettings().facebookAppId, "111");
}

}  // namespace
