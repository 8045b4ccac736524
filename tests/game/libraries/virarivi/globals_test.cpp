/*
 * Checks how the library loads and saves its globals on a device with a documents folder, where
 * the login token goes, and a few helpers for number bases, dumps and platform detection. The
 * tests change the document as JSON through storedGlobals() and plantGlobals() or as a record
 * through globals() and saveGlobals(), then look at the file itself with onDisk(). Each test makes
 * its own TestDevice, so nothing carries over between tests, but within one the order of reads and
 * saves matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include "game/libraries/virarivi/basen.hpp"
#include "game/libraries/virarivi/dump.hpp"
#include "game/libraries/test_device.hpp"
#include "support/stored_globals.hpp"

namespace {

using nlohmann::json;
using namespace lintrel;

TEST(Globals, FirstStartHasTheThreeFilledDefaultsAndWritesNothing) {
  gametest::TestDevice device;
  json g = testing_support::storedGlobals(device.lib());
  EXPECT_EQ(g, (json{{"rewardPointBalance", 0}, {"rpEarned", 0}, {"edition", "basic"}}));
  // The defaults exist only in memory: reading must not create the file.
  EXPECT_FALSE(device.exists(File_globals));
}

TEST(Globals, EveryCallReadsTheFileAfreshAndReturnsItsOwnCopy) {
  gametest::TestDevice device;
  auto& lib = device.lib();
  json a = testing_support::storedGlobals(lib);
  a[globals::zynCapBalance] = 40;
  // The change above was made to a copy, so a new read does not see it until that copy is saved.
  EXPECT_FALSE(testing_support::storedGlobals(lib).contains(globals::zynCapBalance));
  testing_support::plantGlobals(lib, a);
  EXPECT_EQ(testing_support::storedGlobals(lib)[globals::zynCapBalance], 40);
  // Two read-change-save cycles interleaved: the later save wins whole.
  json first = testing_support::storedGlobals(lib), second = testing_support::storedGlobals(lib);
  first[globals::seenIntro] = true;
  second[globals::clickedShare] = true;
  testing_support::plantGlobals(lib, first);
  testing_support::plantGlobals(lib, second);
  json now = testing_support::storedGlobals(lib);
  // The second copy was read before the first was saved and so lacks seenIntro. Saving replaces
  // the whole document, which is why a caller must read afresh right before changing and saving.
  EXPECT_FALSE(now.contains(globals::seenIntro));
  EXPECT_TRUE(now[globals::clickedShare]);
}

TEST(Globals, SavingTheGlobalsOfAFirstStartWritesOnlyTheFilledDefaults) {
  gametest::TestDevice device;
  EXPECT_TRUE(device.lib().saveGlobals(device.lib().globals()));
  // The starting caps are not among the saved fields: a balance nobody has set stays absent.
  EXPECT_EQ(device.onDisk(File_globals), (json{{"rewardPointBalance", 0}, {"rpEarned", 0}, {"edition", "basic"}}));
}

TEST(Globals, PremiumBadgesIsStoredUnderBadgesAndOtherEntriesUnderTheirNames) {
  // The name in the code and the key on disk differ here. Changing the key would leave badges
  // already saved under "badges" unread.
  EXPECT_STREQ(globals::premiumBadges, "badges");
  EXPECT_STREQ(globals::zynCapBalance, "zynCapBalance");
  EXPECT_STREQ(globals::activeExpBonusGamesRemaining, "activeExpBonusGamesRemaining");
  EXPECT_STREQ(tags::careerGamesPlayed, "careerGamesPlayed");
  gametest::TestDevice device;
  json g = testing_support::storedGlobals(device.lib());
  g[globals::premiumBadges] = json::array({"gold"});
  testing_support::plantGlobals(device.lib(), g);
  EXPECT_EQ(device.onDisk(File_globals)["badges"], json::array({"gold"}));
}

TEST(Globals, GarbageStartsWithDefaultsAndStaysOnDiskBesideThem) {
  gametest::TestDevice device;
  // Text that breaks off inside a key cannot be parsed, and nothing is salvaged from it, not even
  // the complete balance of 12. The explicit std::string is needed because a bare literal would
  // fit both forms of putOnDisk().
  device.putOnDisk(File_globals, std::string("{\"zynCapBalance\": 12, \"boo"));
  json g = testing_support::storedGlobals(device.lib());
  EXPECT_EQ(g[globals::rewardPointBalance], 0);
  EXPECT_FALSE(g.contains(globals::zynCapBalance));
  testing_support::plantGlobals(device.lib(), g);
  // The kept copy has the clock reading in its name. No step runs in this test, so that is still
  // the start time.
  EXPECT_TRUE(device.exists(std::string(File_globals) + ".corrupt-" + std::to_string(gametest::TestDevice::kClockStart)));
  EXPECT_EQ(device.onDisk(File_globals)[globals::edition], "basic");
}

TEST(Globals, AnyValueThatIsNoObjectReadsAsEmpty) {
  gametest::TestDevice device;
  device.putOnDisk(File_globals, std::string("[1,2,3]"));
  // The text parses but is a list, so the points earned get their default as if the document were
  // empty.
  EXPECT_EQ(testing_support::storedGlobals(device.lib())[globals::rpEarned], 0);
}

TEST(Globals, AFailedSaveKeepsTheOldDocument) {
  gametest::TestDevice device;
  auto& lib = device.lib();
  json g = testing_support::storedGlobals(lib);
  g[globals::zynCapBalance] = 10;
  testing_support::plantGlobals(lib, g);
  for (auto step : {eng::WriteStep::OpenTemp, eng::WriteStep::Write, eng::WriteStep::Flush, eng::WriteStep::Sync,
                    eng::WriteStep::Rename}) {
    // Set again before each save, so every round fails at its own step. The copy in memory already
    // says 99 while the file must still say 10.
    device.docs().failAt(step);
    g[globals::zynCapBalance] = 99;
    EXPECT_FALSE(testing_support::plantGlobals(lib, g));
    EXPECT_EQ(device.onDisk(File_globals)[globals::zynCapBalance], 10) << eng::writeStepName(step);
  }
}

TEST(Globals, ADamagedFieldReadsAsItsDefaultIsLoggedOnceAndTheRestIsKept) {
  gametest::TestDevice device;
  device.putOnDisk(File_globals, json{{"quickPlayGames", "many"}, {"clickedRating", true}, {"laterField", {1, 2}}});
  auto& lib = device.lib();
  // The damaged field is read here and again on the next line, so the single log line counted at
  // the end proves that repeated reads do not repeat it.
  EXPECT_FALSE(lib.globals().quickPlayGames.has_value());
  GlobalsRecord g = lib.globals();
  EXPECT_EQ(g.clickedRating, true);
  // The new value takes the place of the damaged one on saving, while the unknown laterField
  // passes through untouched.
  g.quickPlayGames = 4;
  EXPECT_TRUE(lib.saveGlobals(g));
  EXPECT_EQ(device.onDisk(File_globals), (json{{"rewardPointBalance", 0}, {"rpEarned", 0}, {"edition", "basic"},
                                               {"quickPlayGames", 4}, {"clickedRating", true}, {"laterField", {1, 2}}}));
  const auto& lines = device.app->log().lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("globals.json.quickPlayGames") != std::string::npos; }),
            1);
}

TEST(Credentials, TheTokenNeverStaysInTheGlobalsDocument) {
  gametest::TestDevice device;
  auto& lib = device.lib();
  json g = testing_support::storedGlobals(lib);
  g[globals::facebookAccessToken] = "EAAtoken123";
  g[globals::facebookAccessTokenExpiresOn] = 1426086300;
  testing_support::plantGlobals(lib, g);
  (void)lib.globals();  // the game's next read takes it out
  // The token has moved to its own store, but its expiry time stays in the globals.
  EXPECT_FALSE(device.onDisk(File_globals).contains(globals::facebookAccessToken));
  EXPECT_EQ(device.onDisk(File_globals)[globals::facebookAccessTokenExpiresOn], 1426086300);
  EXPECT_EQ(lib.facebookAccessToken(), "EAAtoken123");
  EXPECT_FALSE(testing_support::storedGlobals(lib).contains(globals::facebookAccessToken));
  struct stat st {};
  // The mode below means something only if the file was found, so a failure has to end the test
  // here.
  ASSERT_EQ(::stat(device.path("credentials.json").c_str(), &st), 0);
  // The mask strips the file type and leaves the permissions: 0600 lets only the owner read and
  // write.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  lib.clearFacebookAccessToken();
  EXPECT_FALSE(lib.facebookAccessToken().has_value());
  // TestDevice turns debug lines on, so a token written to the log at debug level would be found
  // as well.
  EXPECT_FALSE(device.app->log().contains("EAAtoken123"));
}

TEST(Credentials, ATokenLeftInAnOldGlobalsDocumentMovesToTheStore) {
  gametest::TestDevice device;
  device.putOnDisk(File_globals, json{{"facebookAccessToken", "OLDtoken"}, {"zynCapBalance", 7}});
  // This read alone must move the token: the test saves nothing itself, yet the file checked below
  // has already been rewritten without it.
  json g = testing_support::storedGlobals(device.lib());
  EXPECT_FALSE(g.contains(globals::facebookAccessToken));
  EXPECT_EQ(g[globals::zynCapBalance], 7);
  EXPECT_FALSE(device.onDisk(File_globals).contains(globals::facebookAccessToken));
  EXPECT_EQ(device.onDisk(File_globals)[globals::zynCapBalance], 7);
  EXPECT_EQ(device.lib().facebookAccessToken(), "OLDtoken");
  EXPECT_EQ(dump(g).find("OLDtoken"), std::string::npos);
  EXPECT_FALSE(device.app->log().contains("OLDtoken"));
}

TEST(Basen, WritesNumbersInTheBase) {
  struct Case {
    double n;
    std::optional<int> base;
    const char* text;
  };
  // Digits run from 0 to 9 and then A to Z, so 35 is Z and 71 = 1 * 36 + 35 is 1Z. Fractions are
  // rounded down and not towards zero: 12.9 gives 12 but -3.5 gives -4. Without a base the number
  // is written in base 10, and a base of 1 still yields plain 7.
  for (auto c : {Case{35, 36, "Z"}, Case{36, 36, "10"}, Case{0, 36, "0"}, Case{-71, 36, "-1Z"}, Case{12.9, {}, "12"},
                 Case{-3.5, 10, "-4"}, Case{5, 2, "101"}, Case{1295.99, 36, "ZZ"}, Case{46655, 36, "ZZZ"},
                 Case{255, 16, "FF"}, Case{7, 1, "7"}}) {
    EXPECT_EQ(basen(c.n, c.base), c.text) << c.n;
  }
}

TEST(Dump, TablesShowKeysAndValuesOtherValuesTheirPlainText) {
  EXPECT_EQ(dump(json{{"a", 1}}), "{ [\"a\"] = 1,} ");
  // List entries are numbered from 1, and text values stand without quotes, unlike keys.
  EXPECT_EQ(dump(json::array({"x", true})), "{ [1] = x,[2] = true,} ");
  EXPECT_EQ(dump(json{{"n", json{{"v", 0.5}}}}), "{ [\"n\"] = { [\"v\"] = 0.5,} ,} ");
  EXPECT_EQ(dump(json(nullptr)), "nil");
  // The sum is slightly more than 0.3 as a double, so the dump must round and not print every
  // digit.
  EXPECT_EQ(dump(json(0.1 + 0.2)), "0.3");
}

TEST(Device, AndroidAndKindleAreToldFromTheDeviceOrTheTestSwitch) {
  struct Case {
    std::string platform, model;
    bool testMode;
    std::string testPlatform;
    bool android, kindle;
  };
  // In test mode the switch alone decides, so a Pixel set to iOS is not Android; outside it the
  // switch has no effect. The Kindle models count as Android although their platform says Linux,
  // but the bare model "Kindle" counts as neither.
  for (auto& c : std::vector<Case>{{"Android", "Pixel", false, "Android", true, false},
                                   {"iPhone OS", "iPhone", false, "Android", false, false},
                                   {"Android", "Pixel", true, "iOS", false, false},
                                   {"iPhone OS", "iPhone", true, "Android", true, false},
                                   {"Linux", "KFTHWI", false, "Android", true, true},
                                   {"Linux", "Kindle Fire", false, "Android", true, true},
                                   {"Linux", "WFJWI", false, "Android", true, true},
                                   {"Linux", "Kindle", false, "Android", false, false}}) {
    gametest::TestDevice device;
    // The settings are changed on a copy and take effect through configure().
    BuildSettings s = device.lib().settings();
    s.testMode = c.testMode;
    s.testPlatform = c.testPlatform;
    device.lib().configure(s);
    device.app->device().platformName = c.platform;
    device.app->device().model = c.model;
    EXPECT_EQ(device.lib().deviceIsAndroid(), c.android) << c.platform << " " << c.model;
    EXPECT_EQ(device.lib().deviceIsKindle(), c.kindle) << c.model;
    // The line is written by the detection calls above, so this check has to follow them.
    EXPECT_TRUE(device.app->log().contains("### model " + c.model));
  }
}

TEST(Debug, ToJsonWritesADebugLine) {
  gametest::TestDevice device;
  device.lib().toJSON(json{{"a", 1}});
  // The JSON is written compactly, without spaces. The line depends on debug logging, which
  // TestDevice switches on.
  EXPECT_TRUE(device.app->log().contains("### json data: {\"a\":1}"));
}

}  // namespace
