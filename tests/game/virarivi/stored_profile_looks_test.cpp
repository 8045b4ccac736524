// The profiles file is the device's to change: a stored level far past the top and a name of
// thousands of letters still fit every screen that shows them (the career and profile screens, the
// career board, the level-up notice, the store's balances, the match screens), the level shown
// within the game's levels and the name cut as New Profile cuts a typed one.
#include <algorithm>
#include <climits>
#include <vector>

#include "engine/driver/driver.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/virariviprofile/profile_names.hpp"
#include "game/libraries/virariviui/match_prompt.hpp"
#include "game/virarivi/multiplayer/creatematch.hpp"
#include "game/virarivi/multiplayer/staticmatchfound.hpp"
#include "game/virarivi/rewardstore/balances.hpp"
#include "support/serverless_match.hpp"
#include "tests/game/virarivi/career_device.hpp"

namespace {

using careertest::CareerDevice;
using nlohmann::json;
namespace scenes = lintrel::scenes;
namespace vp = lintrel::virariviprofile;

constexpr float kW = 800;
// Where the head of each kind of screen ends: the red rule of the profile screens and of Choose
// Profile, and the level bar's line on the career home.
constexpr float kProfileRuleY = 175, kChooseRuleY = 220, kCareerHomeHeadY = 100;

std::string longName() {
  std::string name;
  for (int i = 0; i < 6666; ++i) name += "Zo\xC3\xAB";  // "Zoë"
  return name + "Zo";  // 20,000 letters
}

// A device whose one profile came from a file written elsewhere: its name is 20,000 letters long and
// its level the largest number the file can hold.
struct StoredProfile : ::testing::Test {
  CareerDevice device;
  const std::string name = longName();
  const std::string shown = "Zo\xC3\xAB" "Zo\xC3\xAB" "Zo\xC3\xAB" "Z";  // its first ten letters
  void SetUp() override { store(name); }
  void store(const std::string& stored) {
    ASSERT_TRUE(device.lib().writeJSONFile(
        "profiles.json", json::array({{{vp::name, stored}, {vp::level, LLONG_MAX}, {vp::current, "true"}}})));
    ASSERT_NE(device.lib().getCurrentProfile(), nullptr);
  }
  // The store's balances, which no screen of the game shows, here on a plain screen; the label
  // takes "Shopping as:".
  void showBalances() {
    device.show(scenes::purchaseHistory);
    auto label = device.app().display().newText(&device.current().view(), "", 400, 900, eng::FontFace::System, 30);
    device.current().view().insert(device.app().module<lintrel::ProfileBalances>().showProfileBalances(label));
  }
  // The text is shown whole on one line of the screen's head, and inside the screen when it is not a
  // wrapping box (a box's bounds are the box's, not its letters').
  void expectInTheHead(const std::string& words, float headEnd, bool wraps = false) {
    auto text = testing_support::shownText(device.driver(), words);
    ASSERT_TRUE(text.has_value()) << words;
    EXPECT_GE(text->bounds.xMin, 0) << words;
    if (!wraps) {
      EXPECT_LE(text->bounds.xMax, kW) << words;
    }
    EXPECT_LE(text->bounds.yMax, headEnd) << words;
  }
  // "Career Level 40" in the head, ending before the level bar beside it.
  void expectTheTopLevelTitleBefore(const std::string& levelBar) {
    expectInTheHead("Career Level 40", kCareerHomeHeadY);
    auto title = testing_support::shownText(device.driver(), "Career Level 40");
    ASSERT_TRUE(title.has_value());
    EXPECT_LT(title->bounds.xMax, modestest::findNamed(device.current().view(), levelBar)->contentBounds().xMin)
        << "the title ends before the level bar";
  }
  // Where texts showing exactly these words stand, front to back.
  std::vector<eng::Bounds> placesOf(const std::string& words) {
    std::vector<eng::Bounds> places;
    const json dump = device.driver().dumpJson();
    for (const json& o : dump["objects"])
      if (o.value("text", "") == words && o.value("alpha", 0.f) >= 0.5f)
        places.push_back({o["bounds"][0].get<float>(), o["bounds"][1].get<float>(), o["bounds"][2].get<float>(),
                          o["bounds"][3].get<float>()});
    return places;
  }
  // A text of these words is shown whole within its place on the screen.
  void expectWithin(const std::string& words, const eng::Bounds& place) {
    const auto places = placesOf(words);
    const bool inside = std::any_of(places.begin(), places.end(), [&](const eng::Bounds& b) {
      return b.xMin >= place.xMin && b.xMax <= place.xMax && b.yMin >= place.yMin && b.yMax <= place.yMax;
    });
    std::string seen;
    for (const eng::Bounds& b : places)
      seen += " (" + std::to_string(b.xMin) + ", " + std::to_string(b.yMin) + ")-(" + std::to_string(b.xMax) + ", " +
              std::to_string(b.yMax) + ")";
    EXPECT_TRUE(inside) << words << " shown at" << (seen.empty() ? " no place" : seen);
  }
  // No text of the screen runs off it, and the stored name shows nowhere whole.
  void expectEveryTextInside() {
    const json dump = device.driver().dumpJson();
    for (const json& o : dump["objects"]) {
      if (!o.contains("text")) continue;
      EXPECT_GE(o["bounds"][0].get<float>(), 0) << o["text"];
      EXPECT_LE(o["bounds"][2].get<float>(), kW) << o["text"];
    }
    EXPECT_FALSE(device.driver().hasText(name));
  }
  // Match Found: the opponent's card left of "VS", the player's right of it, each name on one line
  // between its badge and its level; the head at the top level.
  void expectBothCards(const std::string& shot) {
    SCOPED_TRACE(shot);
    expectInTheHead("Level 40: Starting Game", kProfileRuleY);
    for (float left : {0.f, kW / 2}) {
      expectWithin(shown, {left, 680, left + kW / 2, 735});
      expectWithin("Level: 40", {left, 735, left + kW / 2, 775});
    }
    expectEveryTextInside();
    device.shoot(shot);
  }
  // A match found with an opponent whose card came from another device like this profile: the
  // 20,000-letter name at the largest level, read through the match service's card reading.
  testing_support::ServerlessOpponent likeOpponent(const std::string& opponentName) const {
    return {.id = "the other device", .name = opponentName, .eloRating = 1000, .furtherCard = {{"level", LLONG_MAX}}};
  }
  void matchFoundAgainstALikeOpponent(const std::string& opponentName) {
    auto& service = device.app().module<lintrel::Multiplayer2>();
    service.findMatch(lintrel::S_multiDeathMatch, lintrel::S_casualMatchType, false, nullptr, nullptr, [](int, int) {});
    testing_support::fillRoom(service, likeOpponent(opponentName));
  }
  void matchFoundAgainstALikeOpponent() { matchFoundAgainstALikeOpponent(name); }
  // The opponent, owner of the room, starts the match.
  void opponentStarts(const std::string& opponentName) {
    testing_support::opponentStarts(device.app().module<lintrel::Multiplayer2>(), 7, likeOpponent(opponentName));
    device.settle();
  }
};

TEST_F(StoredProfile, TheCareerHomeShowsTheTopLevel) {
  device.show(scenes::careerHome);
  expectTheTopLevelTitleBefore("level bar track");
  device.shoot("career_home_stored_level");
}

TEST_F(StoredProfile, ChooseProfileShowsTheNameCutAsNewProfileCutsItAndTheTileStillChoosesIt) {
  ASSERT_EQ(vp::cutProfileName(name), shown);
  const std::string stored = device.lib().getCurrentProfile()->name;
  device.show(scenes::chooseProfile);
  expectInTheHead("Current: " + shown, kChooseRuleY, /*wraps=*/true);
  EXPECT_TRUE(device.driver().hasText(shown)) << "the tile's label";
  EXPECT_FALSE(device.driver().hasText(name));
  EXPECT_TRUE(modestest::findNamed(device.current().view(), "current mark")->visible) << "the tile is the profile's";
  device.shoot("choose_profile_stored_name");
  ASSERT_TRUE(device.driver().tapText(shown)) << device.driver().error();
  device.settle();
  EXPECT_EQ(device.scenes().currentKey(), scenes::careerHome);
  EXPECT_EQ(device.lib().getCurrentProfile()->name, stored) << "the tile chose the profile as stored";
}

TEST_F(StoredProfile, TheProfileScreensShowTheCutNameAndTheTopLevel) {
  struct Case {
    const char* scene;
    const char* heading;
  };
  for (const Case& c : {Case{scenes::profileDetail, "Level 40: Detail"}, Case{scenes::perks, "Level 40: Perks"},
                        Case{scenes::revisions, "Level 40: Revisions"}, Case{scenes::badges, "Level 40: Change Badge"}}) {
    SCOPED_TRACE(c.scene);
    device.show(c.scene);
    expectInTheHead(shown, kProfileRuleY);
    expectInTheHead(c.heading, kProfileRuleY);
    EXPECT_FALSE(device.driver().hasText(name));
  }
  device.show(scenes::profileDetail);
  device.shoot("profile_detail_stored_profile");
}

TEST_F(StoredProfile, TheCareerBoardTitleShowsTheTopLevel) {
  device.show(scenes::careerBoard);
  expectTheTopLevelTitleBefore("level bar");
  expectEveryTextInside();
  device.shoot("career_board_stored_level");
}

TEST_F(StoredProfile, TheLevelUpNoticeShowsTheTopLevel) {
  device.changeProfile([](json& p) { p[vp::previousLevelExperience] = 0; });
  json record = careertest::soloRecord(10000);
  record[careertest::vg::levelRaised] = true;
  device.lib().sceneHandoffs.gameDetails = record;
  device.show(scenes::careerSummary);
  ASSERT_TRUE(device.driver().hasText("Level up! Welcome to level"));
  expectWithin("40", {0, 0, kW, 1280});
  EXPECT_FALSE(device.driver().hasText(std::to_string(INT_MAX)));
  expectEveryTextInside();
  device.shoot("level_up_stored_level");
}

// A row of the store's balances: the name before the reward-point icon (480 across), the balance
// within the row's bar (to 650).
constexpr float kBalanceRowY = lintrel::ProfileBalances::S_firstRowY, kBalanceIconLeft = 465, kBalanceBarEnd = 650;

TEST_F(StoredProfile, TheStoreBalancesShowTheCutNameOnItsRowAndTheRowStillChoosesTheProfile) {
  device.changeProfile([](json& p) { p[vp::rewardPointsBalance] = LLONG_MAX; });
  const std::string stored = device.lib().getCurrentProfile()->name;
  showBalances();
  expectWithin(shown + ":", {150, kBalanceRowY - 30, kBalanceIconLeft, kBalanceRowY + 30});
  expectWithin("9,223,372,036,854,775,807",
               {kBalanceIconLeft + 30, kBalanceRowY - 30, kBalanceBarEnd, kBalanceRowY + 30});
  expectEveryTextInside();
  device.shoot("store_balances_stored_profile");
  auto& panel = device.app().module<lintrel::ProfileBalances>();
  panel.selectProfile(0);
  expectWithin("Shopping as: " + shown, {0, 0, kW, 1280});
  EXPECT_EQ(device.lib().getCurrentProfile()->name, stored) << "the row chose the profile as stored";
  panel.removeProfileBalances();
}

// Ten letters are all a name keeps, but ten wide ones still fit where a name stands beside others.
TEST_F(StoredProfile, ANameOfTenWideLettersKeepsToItsPlace) {
  const std::string wide = "WWWWWWWWWW";
  store(wide);
  showBalances();
  expectWithin(wide + ":", {150, kBalanceRowY - 30, kBalanceIconLeft, kBalanceRowY + 30});
  device.shoot("store_balances_wide_name");

  matchFoundAgainstALikeOpponent(wide);
  opponentStarts(wide);
  device.show(scenes::careerBoard);
  expectWithin(wide, {416, 1150, 608, 1215});
  expectWithin(wide, {608, 1150, kW, 1215});
  expectEveryTextInside();
  device.shoot("match_board_wide_names");
}

TEST_F(StoredProfile, TheMatchScreensShowBothCardsCutAndAtTheTopLevel) {
  matchFoundAgainstALikeOpponent();
  // The prompt, over the career home: the opponent's name beside its badge, inside the modal.
  device.show(scenes::careerHome);
  device.app().module<lintrel::MatchPrompt>().matchQueueJoinGame(
      device.app().module<lintrel::Multiplayer2>().matchRecord());
  device.wait(600);
  expectWithin(shown, {385, 325, 750, 560});
  expectEveryTextInside();
  device.shoot("match_prompt_stored_name");
  device.app().module<lintrel::MatchPrompt>().leaveQueue();

  // The Match Found panel of the game type screen, reached as a player reaches it: Death Match
  // chosen, then the match found and joined.
  device.show(scenes::matchGameType);
  device.tapText("Death Match");
  device.wait(1500);
  matchFoundAgainstALikeOpponent();
  device.app().module<lintrel::CreateMatch>().onQueueAccepted();
  device.settle();
  expectBothCards("match_found_stored_name_panel");
  // The Match Found screen of an invitation.
  device.show(lintrel::StaticMatchFoundScene::kKey);
  expectBothCards("match_found_stored_name_screen");

  // The match board: its title at the top level, each badge named under it.
  opponentStarts(name);
  device.show(scenes::careerBoard);
  expectInTheHead("Career Level 40", kCareerHomeHeadY);
  expectWithin(shown, {416, 1150, 608, 1215});
  expectWithin(shown, {608, 1150, kW, 1215});
  expectEveryTextInside();
  device.shoot("match_board_stored_name");
}

}  // namespace
