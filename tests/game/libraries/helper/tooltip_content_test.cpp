/*
 * Checks the texts, links and link actions of the helper records against a headless device. A test
 * builds a HelperDevice, or one for each case, and reaches a record by its screen key and a number
 * counted from 1. A record's specialTarget holds either the key of a scene or an action to run,
 * and two small functions tell the tests which. The device's openUrl hook stores each address in
 * openedUrls and answers true, so the tests see what would have opened without starting a browser.
 */
#include <fstream>
#include <variant>

#include "engine/native/url_opener.hpp"
#include "game/libraries/helper/link_actions.hpp"
#include "tests/game/libraries/helper/helper_test_support.hpp"
#include "support/stored_globals.hpp"

namespace {

using helpertest::HelperDevice;
using lintrel::Tooltip;

// Gives an empty text when the target holds another alternative, so a record with the wrong kind
// of link fails the comparison instead of throwing.
std::string sceneLink(const Tooltip& t) {
  auto* key = std::get_if<std::string>(&t.specialTarget);
  return key ? *key : "";
}
// Holding the action alternative is not enough: an empty action converts to false and counts as no
// link.
bool actionLink(const Tooltip& t) {
  auto* action = std::get_if<lintrel::LinkAction>(&t.specialTarget);
  return action && *action;
}

// Pins the number of records per screen, because code points at records by number: a record added
// or removed has to be matched in this table.
TEST(TooltipContent, EveryScreenHasEveryRecordItNumbers) {
  HelperDevice device;
  const std::pair<const char*, std::size_t> screens[] = {
      {"virarivi.newvirariviprofile", 9}, {"virarivi.badges", 6},
      {"virarivi.virariviprofiledetail", 7}, {"virarivi.perks", 15},
      {"virarivi.revisions", 11}, {"virarivi.gamehistory", 10},
      {"virarivi.opponentsummary", 7}, {"virarivi.gamesummary", 2},
      {"virarivi.multiplayer.multiplaytype", 1}, {"virarivi.virariviplaytype", 12},
      {"virarivi.virariviprofiles", 8}, {"virarivi.playvirarivi", 5},
      {"menu", 1}, {"modes", 1},
  };
  // Taken with the lookup of every listed key below, equal sizes mean that no screen has records
  // without standing in the table.
  EXPECT_EQ(device.helper().tooltips.size(), std::size(screens));
  for (auto& [key, count] : screens) {
    auto* records = device.helper().recordsOf(key);
    // An assertion that ends the test here, since the lines below dereference the pointer.
    ASSERT_NE(records, nullptr) << key;
    EXPECT_EQ(records->size(), count) << key;
    // Every record but the menu's news has something to say; the menu fills its own from the news.
    if (std::string(key) == "menu") continue;
    // The index starts at 0 but records are numbered from 1, so a failure prints i + 1.
    for (std::size_t i = 0; i < records->size(); ++i) {
      EXPECT_FALSE((*records)[i].title.empty()) << key << " " << i + 1;
      EXPECT_FALSE((*records)[i].text.empty()) << key << " " << i + 1;
    }
  }
  // Both ends of the numbering: the perks screen has records 1 to 15, so 0 and 16 give null, as
  // does a key that has no records.
  EXPECT_EQ(device.helper().record("virarivi.perks", 0), nullptr);
  EXPECT_EQ(device.helper().record("virarivi.perks", 16), nullptr);
  EXPECT_EQ(device.helper().record("no.such.screen", 1), nullptr);
}

// The comparison is exact, so correcting a spelling in the game's texts fails here until the
// expected text is changed with it.
TEST(TooltipContent, TextsStandAsTheGameWritesThemMisspellingsIncluded) {
  HelperDevice device;
  struct Case {
    const char* key;
    int number;
    const char* title;
    const char* text;
  } cases[] = {
      {"virarivi.newvirariviprofile", 1, "Profile Badge",
       "Personalized images identifying you to your miltiplayer opponents. Premium badges can be purchased at the "
       "Reward Store."},
      {"virarivi.newvirariviprofile", 4, "Increased Widcard Chance",
       "Five percent increased chance that a bomb piece or white dot will spawn after a gravity drop."},
      {"virarivi.newvirariviprofile", 3, "Extra Time",
       "Adds an additional five seconds of game time all games played."},
      {"virarivi.virariviplaytype", 1, "Profile Badge",
       "Smaller version of the profiles current badge. Tapping the badge will allow the current badge for this "
       "profile to be changed."},
      {"virarivi.virariviplaytype", 12, "Start Mltiplayer Game",
       "Start the match making process for finding a multiplayer opponent."},
      {"virarivi.opponentsummary", 4, "Opponent Rating and Change",
       "Your opponent's profile multiplayer rating at the time the game started. Amount changed from the result of "
       "the game in parenthesis."},
      {"virarivi.opponentsummary", 7, "Your Opponent's Bombs",
       "Your Opponent's number of bomb pieces that spawned through the duration of the game."},
      {"virarivi.virariviprofiles", 1, "Active Boosts",
       "All active experience point and Reward Point boosts are shown here. While active, boosts increase the "
       "amount of end of Virarivi game rewards for a specific amount of time. Boosts are available for purchase at "
       "the Reward Store."},
      {"virarivi.virariviprofiles", 7, "Navigation", "The navigation button opens the quick navigation screen."},
      {"virarivi.playvirarivi", 3, "Reminder", "You can disable Smart Assist for 10% more points."},
      {"virarivi.multiplayer.multiplaytype", 1, "Having Fun?",
       "Sharing is a great way to help us bring more players online."},
  };
  for (const Case& c : cases) {
    Tooltip& t = device.record(c.key, c.number);
    EXPECT_EQ(t.title, c.title) << c.key << " " << c.number;
    EXPECT_EQ(t.text, c.text) << c.key << " " << c.number;
  }
  EXPECT_EQ(device.record("virarivi.newvirariviprofile", 7).title, "Next Badge");
}

// The platform goes in through the device's constructor, so each case needs a device of its own.
// On Android the rating text must name the Play Store and the score texts Google Play.
TEST(TooltipContent, StoreAndNetworkNamesFollowThePlatformChosenAtBuild) {
  struct Case {
    const char* platform;
    const char* store;
    const char* network;
  } cases[] = {{"Android", "Play Store", "Google Play"}, {"iPhone OS", "App Store", "Game Center"}};
  for (const Case& c : cases) {
    HelperDevice device(c.platform);
    std::string rate = std::string("Take a minute to rate Lintrel at the ") + c.store +
                       ". It's a great way to help us build more high score competition.";
    for (const char* key : {"virarivi.gamesummary", "modes"}) {
      Tooltip& t = device.record(key, 1);
      EXPECT_EQ(t.title, "Having Fun?");
      EXPECT_EQ(t.text, rate) << key;
      EXPECT_EQ(t.specialLabel, std::string("Lintrel at the ") + c.store) << key;
    }
    EXPECT_EQ(device.record("virarivi.gamesummary", 2).text,
              std::string("You can share your score on the ") + c.network + " high score Leaderboards.");
    EXPECT_EQ(device.record("virarivi.gamehistory", 10).text,
              std::string("Publish your score to the ") + c.network + " high score Leaderboards.");
  }
}

// Covers the three forms a record can take: a link to a scene, a link that runs an action, and no
// link.
TEST(TooltipContent, LinksBordersAndSelfClosingRecords) {
  HelperDevice device;
  // Only the first element spells out std::pair; the list takes its element type from it, and the
  // plain braces after it are converted to that type.
  for (auto [key, n] : {std::pair{"virarivi.newvirariviprofile", 1}, {"virarivi.opponentsummary", 1},
                        {"virarivi.virariviplaytype", 1}, {"virarivi.virariviprofiles", 1}}) {
    EXPECT_EQ(device.record(key, n).specialLabel, "Reward Store") << key;
    EXPECT_EQ(sceneLink(device.record(key, n)), "virarivi.rewardstore.rewardstorehome") << key;
  }
  // The device is built with its default platform, "iPhone OS", which is why the labels expect the
  // App Store.
  for (auto [key, label] : {std::pair{"virarivi.gamesummary", "Lintrel at the App Store"},
                            {"modes", "Lintrel at the App Store"},
                            {"virarivi.multiplayer.multiplaytype", "Share Lintrel on Facebook"}}) {
    Tooltip& t = device.record(key, 1);
    EXPECT_EQ(t.specialLabel, label) << key;
    EXPECT_TRUE(actionLink(t)) << key;
    EXPECT_TRUE(static_cast<bool>(t.specialTargetOnTouch)) << key;
    EXPECT_TRUE(t.hideBorder) << key;
  }
  // Hiding the border goes by record, not by link or screen: the menu's record hides it without
  // having a link, while record 2 of the game summary keeps it although record 1 hides it.
  EXPECT_TRUE(device.record("menu", 1).hideBorder);
  EXPECT_FALSE(device.record("menu", 1).hasLink());
  EXPECT_FALSE(device.record("virarivi.gamesummary", 2).hideBorder);

  // Record n is compared with closes[n - 1], so record 3 is the one expected to have 4500.
  const std::int64_t closes[] = {8000, 8000, 4500, 8000, 8000};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(device.record("virarivi.playvirarivi", n).autoClose, closes[n - 1]);
  EXPECT_FALSE(device.record("virarivi.gamesummary", 1).autoClose);
}

// Web pages that the system browser opens; the stores' own schemes would be refused.
TEST(TooltipContent, TheRatingLinkOpensTheStoresWebPageAndMarksTheGlobals) {
  struct Case {
    const char* platform;
    const char* model;
    const char* expected;
  } cases[] = {
      {"Android", "Pixel", "https://play.google.com/store/apps/details?id=com.lintrel.game"},
      {"Android", "KFTHWI", "https://www.amazon.com/gp/mas/dl/android?p=com.lintrel.game"},
      {"iPhone OS", "iPhone", "https://apps.apple.com/app/id123456789"},
  };
  for (const Case& c : cases) {
    HelperDevice device(c.platform);
    // The model and the settings are written after the device is built, so the action has to work
    // out its address no earlier than this. The two Android cases differ only in the model, and
    // that alone moves the link to another store.
    device.app().device().model = c.model;
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // action runs. The id in it ends up in the Apple address as "id123456789".
    std::ofstream(device.settingsPath()) << R"({"appStoreId": "123456789"})";
    Tooltip& t = device.record("virarivi.gamesummary", 1);
    // std::get throws if the record holds a scene key, so this also proves the kind of link.
    EXPECT_TRUE(std::get<lintrel::LinkAction>(t.specialTarget)());
    // The touch hook is separate from the action: the action opens the page, and the clickedRating
    // mark is checked after both have run.
    t.specialTargetOnTouch();
    // Comparing the whole list shows that exactly one page was opened, and that the touch hook did
    // not open another.
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{c.expected}) << c.model;
    EXPECT_TRUE(eng::UrlOpener::isWebAddress(c.expected)) << c.model;
    EXPECT_EQ(testing_support::storedGlobals(device.app().module<lintrel::Virarivi>()).value("clickedRating", false), true);
  }
}

// The first half runs with no page id configured, and the second calls the address functions
// directly.
TEST(TooltipContent, TheShareLinkOpensTheSocialPageAndAnUnsetIdOpensNothing) {
  HelperDevice device;
  Tooltip& share = device.record("virarivi.multiplayer.multiplaytype", 1);
  // The action reports failure through its result and a log line, and no address reaches openUrl.
  EXPECT_FALSE(std::get<lintrel::LinkAction>(share.specialTarget)());
  EXPECT_TRUE(device.openedUrls.empty());
  EXPECT_TRUE(device.logHas("no social-network page is configured"));
  // The touch is recorded although no page was opened, so the mark means that the link was
  // touched, not that the page was seen.
  share.specialTargetOnTouch();
  EXPECT_EQ(testing_support::storedGlobals(device.app().module<lintrel::Virarivi>()).value("clickedShare", false), true);

  EXPECT_EQ(lintrel::socialPageUrl("4242"), "https://www.facebook.com/4242");
  EXPECT_TRUE(eng::UrlOpener::isWebAddress(lintrel::socialPageUrl("4242")));
  // The id is escaped as one path segment: the space becomes %20 and the slash %2F, so a slash in
  // the id cannot start a further segment.
  EXPECT_EQ(lintrel::socialPageUrl("a b/c"), "https://www.facebook.com/a%20b%2Fc");
  EXPECT_EQ(lintrel::storeRatingUrl(false, false, "com.lintrel.game", ""), "");
}

}  // namespace
