/*
 * Each test drives a headless career device to the summary screen with a solo game record and
 * reads back what the player would see. The record goes in through arriveWith, while profile,
 * globals, platform and handoff flags are set beforehand, because the screen acts on them as it
 * opens. Several tests then move the device's clock past the one second at which the callout is
 * due, and check whether an open notice or dialog, or leaving the screen, holds it back. Others
 * cover the formatted figures, the level-up notice, the rating offer and the score sent to the
 * leaderboard.
 */
#include "game/virarivi/gamesummary.hpp"

#include "engine/native/alerts.hpp"
#include "engine/services/local_game_network.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/virariviprofile/level_tables.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/virariviui/level_up.hpp"
#include "game/libraries/virariviui/share_score.hpp"
#include "tests/game/virarivi/career_device.hpp"

namespace {

using careertest::CareerDevice;
using nlohmann::json;
namespace scenes = lintrel::scenes;
namespace vg = lintrel::virarivigame;
namespace vp = lintrel::virariviprofile;

// The board's exit: the record booked and handed over, then the summary.
void arriveWith(CareerDevice& device, const json& record) {
  // The record is given twice, as the stored handoff and as the scene's parameter, so both ways of
  // reading it agree. Settling afterwards lets the scene change finish before a test looks at the
  // screen.
  device.lib().sceneHandoffs.gameDetails = record;
  device.scenes().gotoScene(scenes::careerSummary, {.params = {{"gameDetails", record}}});
  device.settle();
}

// Each case overlays a few fields on the same base record and looks up values by the label beside
// them, so the rows don't depend on screen positions.
TEST(GameSummary, TheFiguresAreWholeNumbersWithThousandsCommas) {
  struct Case {
    const char* what;
    json change;
    std::vector<std::pair<const char*, const char*>> rows;
  };
  // In the first case the final score is 1,234,567 + 12,345 = 1,246,912. The experience line shows
  // the total first and then the bonus and boost shares in brackets: 12,075 less 575 leaves
  // 11,500. The brackets go when both shares are zero, as with 900, but stay when one is not:
  // 9,000 + 0 + 1,500 gives "10,500 (+0, +1,500)".
  const Case cases[] = {
      {"a booked game",
       {{vg::preliminaryScore, 1234567}, {vg::bonusDropScore, 12345}},
       {{"Preliminary Score: ", "1,234,567"}, {"Final Score: ", "1,246,912"}, {"Bonus Score: ", "12,345"},
        {"Play Time: ", "99 seconds"}, {"Bonus Time: ", "2 seconds"}, {"Moves: ", "1234"},
        {"Double Scores: ", "7"}, {"Triple Scores: ", "3"}, {"Quad Scores: ", "2"}, {"Penta Scores: ", "1"},
        {"Power-Ups Used: ", "4"}, {"Experience: ", "12,075 (+575, +0)"}}},
      {"13 ticks of bonus time, no bonus experience",
       {{vg::bonusTimeGained, 13}, {vg::bonusExperience, 0}, {vg::preliminaryExperience, 900}},
       {{"Bonus Time: ", "3 seconds"}, {"Experience: ", "900"}}},
      {"boost experience only",
       {{vg::bonusExperience, 0}, {vg::boostExperience, 1500}, {vg::preliminaryExperience, 9000}},
       {{"Experience: ", "10,500 (+0, +1,500)"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CareerDevice device;
    json record = careertest::soloRecord(11500);
    record.update(c.change);
    arriveWith(device, record);
    for (auto [label, value] : c.rows) {
      eng::Text* shown = device.valueBeside(label);
      // A missing label must stop the test here, since the next line dereferences the pointer.
      ASSERT_NE(shown, nullptr) << label;
      EXPECT_EQ(shown->text(), value) << label;
    }
  }
}

TEST(GameSummary, TheLevelUpNoticeFollowsTheGameThatRaisedTheLevelOnce) {
  CareerDevice device;
  auto& modal = device.app().module<lintrel::LevelUpModal>();
  // A marker of 0 at level 2 without the record's flag: no new level was reached by this game.
  device.changeProfile([](json& p) {
    p[vp::level] = 2;
    p[vp::previousLevelExperience] = 0;
  });
  json record = careertest::soloRecord(100);
  record[vg::levelRaised] = false;
  arriveWith(device, record);
  EXPECT_EQ(modal.modal(), nullptr);

  // Going home first makes the next arrival a fresh entry into the summary rather than a change
  // under an open screen.
  device.show(scenes::careerHome);
  device.changeProfile([](json& p) { p[vp::level] = 9; });
  record[vg::levelRaised] = true;
  arriveWith(device, record);
  ASSERT_NE(modal.modal(), nullptr);
  EXPECT_EQ(device.countEvents("Summary Level Up Modal"), 1);
  EXPECT_EQ(device.countEvents("Reached Level 9"), 1);
  EXPECT_NE(device.shown("Level up! Welcome to level"), nullptr);
  EXPECT_NE(device.shown("9"), nullptr);
  EXPECT_NE(device.shown("Points per Circle increased 8%"), nullptr);
  EXPECT_NE(device.shown("Power-Up chance increased to 9%"), nullptr);
  EXPECT_NE(device.shown("Zyn cap chance increased to 4%"), nullptr);
  device.press(modestest::findNamed(*modal.modal(), "level up continue"));
  device.settle();
  EXPECT_EQ(modal.modal(), nullptr);

  // Coming back with the same record announces nothing again.
  device.show(scenes::careerHome);
  // The record still says the level was raised, so that flag alone cannot be what opens the
  // notice; the event count staying at 1 confirms that nothing was announced.
  arriveWith(device, record);
  EXPECT_EQ(modal.modal(), nullptr);
  EXPECT_EQ(device.countEvents("Summary Level Up Modal"), 1);
}

// The first career game raised the level: the notice stands above the promo tiles and the callout,
// and nothing under it takes a touch until it is closed.
TEST(GameSummary, TheLevelUpNoticeStandsAboveEverythingUntilItIsClosed) {
  CareerDevice device;
  device.app().device().platformName = "iPhone OS";
  device.lib().sceneHandoffs.registerForNotifications = true;  // the "Share Score" callout is due at 1 s
  device.changeProfile([](json& p) { p[vp::level] = 9; });
  json record = careertest::soloRecord(100);
  record[vg::levelRaised] = true;
  arriveWith(device, record);
  auto& notice = device.app().module<lintrel::LevelUpModal>();
  ASSERT_NE(notice.modal(), nullptr);
  EXPECT_EQ(device.current().view().children().back().get(), notice.modal()) << "drawn last, above the promo tiles";

  // 1.5 s is well past the callout's due time, so its absence means it is being held back and not
  // merely late.
  device.wait(1500);
  EXPECT_NE(device.scenes().overlayKey(), "helperoverlay") << "no callout over the notice";
  auto level = testing_support::shownText(device.driver(), "9");
  ASSERT_TRUE(level.has_value());
  EXPECT_FALSE(level->covered);
  for (float x : {70.f, 462.f}) {  // the middles of the two promo tiles
    // The taps land where the tiles are, yet the scene must stay the same and the notice open,
    // which shows that the notice takes the touches.
    device.driver().tap(x, 1170);
    device.settle();
  }
  EXPECT_EQ(device.scenes().currentKey(), scenes::careerSummary);
  EXPECT_NE(notice.modal(), nullptr);

  device.press(modestest::findNamed(*notice.modal(), "level up continue"));
  device.settle();
  // The callout was due long ago by now; a short wait is enough for it to appear, so it was
  // postponed and not dropped.
  device.wait(300);
  EXPECT_EQ(notice.modal(), nullptr);
  EXPECT_EQ(device.scenes().overlayKey(), "helperoverlay") << "the callout follows once the notice is closed";
}

TEST(GameSummary, TheShareScoreCalloutWaitsUntilTheShareDialogIsClosed) {
  CareerDevice device;
  device.app().device().platformName = "iPhone OS";
  device.lib().sceneHandoffs.registerForNotifications = true;
  arriveWith(device, careertest::soloRecord(100));
  // The dialog has to be open before the first second is over, otherwise the callout would already
  // be up and there would be nothing to hold back.
  device.press(device.button("share"));
  device.settle();
  auto& sharing = device.app().module<lintrel::ScoreSharing>();
  ASSERT_NE(sharing.confirmRemoveDialogGroup(), nullptr);
  device.wait(1500);
  EXPECT_NE(device.scenes().overlayKey(), "helperoverlay") << "no callout through the dialog's question";
  device.tapText("Cancel");
  device.settle();
  device.wait(300);
  EXPECT_EQ(sharing.confirmRemoveDialogGroup(), nullptr);
  EXPECT_EQ(device.scenes().overlayKey(), "helperoverlay");
}

TEST(GameSummary, TheNoticeShowsOnlyTheGainsThatChangedAndEveryLineKeepsItsPlace) {
  CareerDevice device;
  device.show(scenes::careerHome);
  // Each level is compared with the one below it, so the list needs no particular order or
  // spacing. The notice from the previous round is left open on purpose, for the replacement check
  // at the end.
  for (int level : {2, 3, 5, 11, 40}) {
    SCOPED_TRACE(level);
    device.changeProfile([level](json& p) { p[vp::level] = level; });
    lintrel::levelUp(device.app(), device.current().view());
    auto* modal = device.app().module<lintrel::LevelUpModal>().modal();
    ASSERT_NE(modal, nullptr);
    int lines = 0;
    for (auto& child : modal->children()) {
      if (child->kind() != eng::ObjectKind::Text) continue;
      auto& t = static_cast<eng::Text&>(*child);
      // A search from position 0 that matches at 0 is a prefix test. Each kind of gain has its own
      // fixed height, so a missing line leaves a gap and the others don't move up; 0 marks texts
      // that are not gains and are skipped.
      const float place = t.text().rfind("Points per Circle", 0) == 0 ? 480
                          : t.text().rfind("Power-Up chance", 0) == 0 ? 540
                          : t.text().rfind("Zyn cap chance", 0) == 0  ? 600
                                                                      : 0;
      if (place == 0) continue;
      EXPECT_EQ(t.y, place) << t.text();
      ++lines;
      EXPECT_EQ(t.text().find("0000"), std::string::npos) << "no floating-point dust: " << t.text();
    }
    // The points line is always there, and each comparison adds 1 when that boost differs from the
    // level below, so between one and three lines are expected.
    const int expected = 1 + (lintrel::virariviprofile::levelPowerupBoost(level) != lintrel::virariviprofile::levelPowerupBoost(level - 1)) +
                         (lintrel::virariviprofile::levelZyncapBoost(level) != lintrel::virariviprofile::levelZyncapBoost(level - 1));
    EXPECT_EQ(lines, expected);
  }
  EXPECT_EQ(modestest::findNamed(device.current().view(), "level up modal"), device.app().module<lintrel::LevelUpModal>().modal())
      << "a new call replaces the open notice";
}

TEST(GameSummary, ThePushStepsBelongToTheRunAndOnlyTheCalloutGoesWithTheScreen) {
  struct Case {
    const char* what;
    std::int64_t leaveAtMs;  // 0: the player stays
  };
  for (const Case& c : {Case{"staying", 0}, Case{"leaving at 2 s", 2000}, Case{"leaving before the callout", 500}}) {
    SCOPED_TRACE(c.what);
    CareerDevice device;
    device.app().device().platformName = "iPhone OS";
    device.lib().sceneHandoffs.registerForNotifications = true;
    arriveWith(device, careertest::soloRecord(100));
    if (c.leaveAtMs > 0) {
      device.wait(c.leaveAtMs);
      device.press(device.button("continue"));
      device.settle();
      ASSERT_EQ(device.scenes().currentKey(), scenes::careerHome);
      // Leaving at 500 ms and waiting 1,100 ms more passes the callout's due time, so a timer that
      // outlived the screen would show itself here.
      device.wait(1100);
      if (c.leaveAtMs < lintrel::kSummaryCalloutDelayMs)
        EXPECT_NE(device.scenes().overlayKey(), "helperoverlay") << "the callout goes with the screen";
    } else {
      device.wait(1100);
      EXPECT_EQ(device.scenes().overlayKey(), "helperoverlay") << "the Share Score callout at 1 s";
    }
    // Whether the player stayed or left, the push steps must still complete, so registration and
    // the tag are checked in all three cases.
    device.wait(15000);
    EXPECT_TRUE(device.push().registered);
    EXPECT_EQ(device.push().lastTag("playedCareerIntro"), "true");
  }
}

TEST(GameSummary, HavingFunIsOfferedOnTheThirdGameAndEveryTenthUntilRated) {
  struct Case {
    long long games;
    bool clickedRating, offered;
  };
  // 13 is neither the third game nor a multiple of ten. 30 would qualify by count, but the rating
  // was already clicked.
  for (const Case& c : {Case{3, false, true}, Case{10, false, true}, Case{20, false, true}, Case{13, false, false},
                        Case{1, false, false}, Case{30, true, false}}) {
    SCOPED_TRACE(c.games);
    CareerDevice device;
    device.changeProfile([&](json& p) { p[vp::gamesPlayed] = c.games; });
    device.changeGlobals([&](json& g) { g["clickedRating"] = c.clickedRating; });
    arriveWith(device, careertest::soloRecord(100));
    // At 900 ms nothing may show yet; the further 300 ms pass the one second mark.
    device.wait(900);
    EXPECT_EQ(device.scenes().overlayKey(), "");
    device.wait(300);
    EXPECT_EQ(device.scenes().overlayKey() == "helperoverlay", c.offered);
  }
}

TEST(GameSummary, ShareSendsTheFinalScoreToTheCareerLeaderboardOncePerPress) {
  CareerDevice device;
  device.app().device().platformName = "iPhone OS";
  arriveWith(device, careertest::soloRecord(12000, 345));
  device.press(device.button("share"));
  device.press(device.button("share"));  // lands on the dialog, which covers the screen
  device.settle();
  EXPECT_EQ(device.countEvents("Summary Share Modal"), 1);
  ASSERT_NE(device.app().module<lintrel::ScoreSharing>().confirmRemoveDialogGroup(), nullptr);
  ASSERT_TRUE(device.driver().tapText("Leaderboards"));
  device.wait(200);
  EXPECT_EQ(device.countEvents("History Share Leaderboards Submit"), 1);
  auto top = device.app().services().localGameNetwork().topScores("vrdq.leaders.career");
  ASSERT_EQ(top.size(), 1u);
  // The value sent is the final score, 12,000 + 345 = 12,345, and not the preliminary one.
  EXPECT_EQ(top[0].value, 12345);
  EXPECT_EQ(device.app().module<lintrel::ScoreSharing>().confirmRemoveDialogGroup(), nullptr);
}

}  // namespace
