/*
 * Takes a finished game through the intermission screen, from entry to the screen that follows it.
 * In the basic edition an ad is asked for after one delay and Continue comes on after a second
 * one, and Continue leads to the summary or, for a ranked buy-in, to the purchase history. The Pro
 * edition goes straight on to the summary. Time moves only as the tests advance the device, so the
 * waits are measured against the screen's own delay constants.
 */
#include "game/libraries/virariviui/intermission_ad.hpp"
#include "tests/game/virarivi/career_device.hpp"

namespace {

using careertest::CareerDevice;
using nlohmann::json;
namespace scenes = lintrel::scenes;

// Time from entry until Continue can be used: the two delays run one after the other.
constexpr std::int64_t kContinueAt = lintrel::kIntermissionAdDelayMs + lintrel::kIntermissionContinueDelayMs;

void enterFromTheBoard(CareerDevice& device, const json& record) {
  // The record goes in twice, as a handoff in the library and as a scene parameter, before the
  // scene changes. The settle afterwards lets the fade end.
  device.lib().sceneHandoffs.gameDetails = record;
  device.scenes().gotoScene(scenes::careerIntermission, {.effect = "fade", .time = 100, .params = {{"gameDetails", record}}});
  device.settle();
}

TEST(CareerIntermission, AsksForTheAdAfterThreeSecondsAndContinueLeadsToTheSummaryWithTheRecord) {
  CareerDevice device;
  json record = careertest::soloRecord(5000, 250);
  enterFromTheBoard(device, record);
  ASSERT_EQ(device.scenes().currentKey(), scenes::careerIntermission);
  EXPECT_EQ(device.countEvents("Career Interstitial"), 1);
  EXPECT_NE(device.shown("Intermission"), nullptr);
  eng::Button* go = device.button("continue");
  ASSERT_NE(go, nullptr);
  // Stops 100 ms short of the ad. The wait after it brings the total to 100 ms past kContinueAt,
  // so both steps are checked close to their limits.
  device.wait(lintrel::kIntermissionAdDelayMs - 100);
  EXPECT_EQ(device.ads().shownCount(), 0);
  EXPECT_FALSE(go->isEnabled());
  device.wait(kContinueAt - lintrel::kIntermissionAdDelayMs + 200);
  EXPECT_EQ(device.ads().shownCount(), 1);
  ASSERT_TRUE(device.ads().pressAd());
  device.settle();
  EXPECT_EQ(device.countEvents("Career Interstitial Click"), 1);
  EXPECT_TRUE(go->isEnabled());
  EXPECT_EQ(go->alpha, 1.f);
  device.wait(2000);  // the ad's close control comes after 2000 ms
  ASSERT_TRUE(device.ads().pressClose());
  device.settle();
  EXPECT_EQ(device.countEvents("Career Interstitial Hide"), 1);
  EXPECT_EQ(device.scenes().currentKey(), scenes::careerIntermission) << "the screen stays until Continue";
  device.press(go);
  device.settle();
  ASSERT_EQ(device.scenes().currentKey(), scenes::careerSummary);
  EXPECT_EQ(device.valueBeside("Final Score: ")->text(), "5,250");
}

TEST(CareerIntermission, ARankedBuyInLeadsToThePurchaseHistoryWonOrLost) {
  for (bool won : {true, false}) {
    CareerDevice device;
    json record = careertest::soloRecord(100);
    record["gameType"] = lintrel::S_multiRankedBuyIn;
    record["isWinner"] = won;
    enterFromTheBoard(device, record);
    // The ad came up before kContinueAt, so after 2000 ms more its close control is there to be
    // pressed.
    device.wait(kContinueAt + 2000);
    device.ads().pressClose();
    device.settle();
    device.press(device.button("continue"));
    device.settle();
    EXPECT_EQ(device.scenes().currentKey(), scenes::purchaseHistory) << won;
  }
}

TEST(CareerIntermission, TheProEditionPassesStraightToTheSummaryWhateverTheGame) {
  CareerDevice device(lintrel::premium::edition());
  json record = careertest::soloRecord(2000);
  // In the basic edition this game type would lead to the purchase history, so reaching the
  // summary shows that Pro does not look at the type.
  record["gameType"] = lintrel::S_multiRankedBuyIn;
  const int clicks = device.clicks();
  enterFromTheBoard(device, record);
  device.settle();
  EXPECT_EQ(device.scenes().currentKey(), scenes::careerSummary);
  EXPECT_EQ(device.countEvents("Career Interstitial"), 0);
  EXPECT_EQ(device.clicks(), clicks) << "a direct change, no click";
  EXPECT_FALSE(device.lib().intermission.qdwShowingInterstitial);
}

TEST(CareerIntermission, LeavingEarlyAsksForNoAdAndLaterAdReportsAreNotCounted) {
  CareerDevice device;
  enterFromTheBoard(device, careertest::soloRecord(100));
  device.wait(1000);
  device.show("menu");
  // Long enough for both delays to run out. No ad and no listener left means that leaving the
  // screen cancelled what it had pending.
  device.wait(kContinueAt);
  EXPECT_EQ(device.ads().shownCount(), 0);
  EXPECT_EQ(device.ads().listenerCount(), 0u);
  // A second intermission in the same run hides Continue again until its own time.
  enterFromTheBoard(device, careertest::soloRecord(100));
  EXPECT_FALSE(device.button("continue")->isEnabled());
  EXPECT_TRUE(device.lib().intermission.qdwShowingInterstitial);
  // Called at once, while Continue is still off, so the hook does not depend on the button's
  // delay.
  device.lib().intermission.qdwCloseInterstitial();
  device.settle();
  EXPECT_EQ(device.scenes().currentKey(), scenes::careerSummary) << "the close hook continues as the button does";
}

}  // namespace
