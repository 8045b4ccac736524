// Every sheet the engine shows over the game (alerts, the rewarded video, the leaderboard screen, the
// social network's login and request sheets, the store's purchase sheet, the house ad) takes the
// device's back key as its own cancel, and nothing beneath it hears the key or a touch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/stage.hpp"
#include "engine/driver/driver.hpp"
#include "engine/native/alerts.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/house_ad_view.hpp"
#include "engine/services/local_ad_network.hpp"
#include "engine/services/local_game_network.hpp"
#include "engine/services/local_rewarded_video.hpp"
#include "engine/services/local_social_network.hpp"
#include "engine/services/local_store.hpp"
#include "engine/services/services.hpp"
#include "engine/system/device.hpp"
#include "engine/widget/text_field.hpp"
#include "services_game_underneath.hpp"
#include "support/test_app.hpp"

namespace {

// A game screen "beneath" with the game's own back key, which leads to "menu" (as the game's does),
// and a record of what each sheet answered.
struct SheetsFixture {
  // Members are destroyed in reverse order, so the folder outlives the app, the driver and the
  // game that are built on it.
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir, eng::BackendKind::Headless)};
  eng::Driver driver{app, LINTREL_BUILD_DIR "/test-shots"};
  int heardBeneath = 0;
  std::vector<std::string> answers;
  // Left empty until the constructor body has shown the "beneath" scene, since it is built on a
  // running app.
  std::unique_ptr<servicestest::GameUnderneath> game;

  // Brings the app to the state each test starts from: "beneath" is the current scene, the 300 ms
  // let the change to it settle, and the game's key listener is in place before any sheet opens. A
  // sheet therefore has to win the back key from a listener that was there first.
  SheetsFixture() {
    auto plain = [](eng::App& a) { return std::make_unique<eng::Scene>(a); };
    app.scenes().registerScene("beneath", plain);
    app.scenes().registerScene("menu", plain);
    app.scenes().gotoScene("beneath");
    app.advanceMs(300);
    // The listener claims both phases of "back" but acts on Up alone, so one full press counts
    // once. Other keys are refused with false and stay free for others.
    app.device().addKeyListener([this](const std::string& key, eng::KeyPhase phase) {
      if (key != "back") return false;
      // The comma joins both actions into the one statement under the if: the count and the scene
      // change happen together or not at all.
      if (phase == eng::KeyPhase::Up) ++heardBeneath, app.scenes().gotoScene("menu");
      return true;
    });
    game = std::make_unique<servicestest::GameUnderneath>(app);
  }
  // Anything in the stage's system layer counts as a standing sheet, so the check works for every
  // kind of sheet without asking the service that opened it.
  bool sheetStanding() { return !app.stage().system().children().empty(); }
  // Builds an alert callback that records which button answered. The name is captured by value
  // because the returned function runs long after this call has ended.
  std::function<void(int)> alertAnswer(const std::string& name) {
    return [this, name](int button) { answers.push_back(name + " button " + std::to_string(button)); };
  }

  // Starts a video and leaves it part way through, 2000 ms in. Only the Ended phase is recorded,
  // and completedView decides the wording, so a video cut short gives "video closed" and one that
  // ran out gives "video paid".
  void openVideo() {
    app.services().localRewardedVideo().init("video-app", [this](const eng::VideoAdEvent& e) {
      if (e.phase == eng::VideoAdEvent::Phase::Ended) answers.push_back(e.completedView ? "video paid" : "video closed");
    });
    app.step();
    app.services().localRewardedVideo().show();
    app.advanceMs(2000);
  }
  void openLeaderboard() {
    app.services().localGameNetwork().showLeaderboards("", [this] { answers.push_back("leaderboard closed"); });
  }
  // Only Login events are recorded. Any login outcome other than a cancel becomes "sign-in
  // answered", which no test here expects, so a wrong outcome fails the comparison.
  void openSignIn() {
    app.services().localSocialNetwork().login({"4913", {"user_friends"}, ""}, [this](const eng::SocialEvent& e) {
      if (e.type != eng::SocialEvent::Type::Login) return;
      answers.push_back(e.phase == eng::SocialEvent::Phase::LoginCancelled ? "sign-in cancelled" : "sign-in answered");
    });
  }
  // The callback does not filter its events: each one adds an answer, so a dialog that reported
  // twice would break the "answered once" check.
  void openRequestDialog() {
    app.services().localSocialNetwork().showDialog("apprequests", "Choose Friends", "Choose a friend to invite.",
                                                   [this](const eng::SocialEvent& e) {
                                                     answers.push_back(e.didComplete ? "requests sent" : "requests not sent");
                                                   });
  }
  // The item is offered before it is bought, under the same id. Every transaction state is
  // recorded, so any state besides the cancelled one would show up as an extra answer.
  void openPurchase() {
    auto& store = app.services().localStore();
    store.offer({"caps.50", "50 Zyn Caps", "$0.99"});
    store.init([this](const eng::StoreTransaction& t) {
      answers.push_back(std::string("purchase ") + eng::transactionStateName(t.state));
    });
    store.purchase("caps.50");
  }
  // Waits 100 ms beyond kCloseDelayMs, so the ad can already be closed when this returns. The test
  // of the time before that shows the ad itself and does not use this helper.
  void openHouseAd() {
    auto& ads = app.services().localAdNetwork();
    ads.addListener([this](const eng::AdEvent& e) {
      if (e.phase == eng::AdEvent::Phase::Hidden) answers.push_back("ad closed");
    });
    ads.init("house-key");
    ads.show(eng::AdKind::Interstitial);
    app.advanceMs(eng::HouseAdView::kCloseDelayMs + 100);
  }
};

struct SheetCase {
  // Becomes the suffix of the generated test name, so it has to be unique in the list and made of
  // letters, digits and underscores only.
  const char* name;
  // Takes the fixture as an argument because each test builds its own; the case itself holds no
  // app.
  std::function<void(SheetsFixture&)> open;
  const char* cancelled;  // what the sheet answers to the back key: its cancel, its close
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

struct SheetsBackKey : ::testing::TestWithParam<SheetCase> {};

// Runs once per sheet: open it, tap, press back, then press back again. The first press must end
// in the sheet's answer alone, the second in the game's own reaction alone.
TEST_P(SheetsBackKey, TheBackKeyClosesTheSheetAsItsCancelAndTheScreenBeneathStays) {
  SheetsFixture f;
  GetParam().open(f);
  f.app.advanceMs(100);
  // Stops here if the sheet never opened; otherwise the check below that it is gone would pass for
  // the wrong reason.
  ASSERT_TRUE(f.sheetStanding());
  // The tap must neither reach the game nor close the sheet. If it closed the sheet, the back key
  // that follows would go to the game and heardBeneath would be 1 where 0 is expected.
  f.driver.tap(30, 1250);
  EXPECT_EQ(f.game->touches, 0) << "the sheet keeps touches from the screen beneath";

  f.driver.keyBack();
  f.app.advanceMs(500);
  EXPECT_FALSE(f.sheetStanding()) << "the sheet is gone";
  // Comparing the whole list checks the wording and the count at once: a second answer fails as
  // surely as a wrong one.
  EXPECT_EQ(f.answers, std::vector<std::string>{GetParam().cancelled}) << "answered once, as its cancel";
  EXPECT_EQ(f.heardBeneath, 0);
  EXPECT_EQ(f.app.scenes().currentKey(), "beneath") << "the screen beneath is unchanged";

  // This press shows that the game's listener was live all along, so the zero above came from the
  // sheet holding the key and not from a listener that never worked.
  f.driver.keyBack();
  f.app.advanceMs(500);
  EXPECT_EQ(f.heardBeneath, 1) << "with the sheet gone the game has its back key again";
  EXPECT_EQ(f.app.scenes().currentKey(), "menu");
  // Still one answer: the closed sheet has not heard the second press.
  EXPECT_EQ(f.answers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    EverySheet, SheetsBackKey,
    ::testing::Values(
        SheetCase{"RewardedVideo", [](SheetsFixture& f) { f.openVideo(); }, "video closed"},
        SheetCase{"Leaderboard", [](SheetsFixture& f) { f.openLeaderboard(); }, "leaderboard closed"},
        SheetCase{"AlertWithOneButton",
                  [](SheetsFixture& f) {
                    f.app.alerts().show("Voltrane Multiplayer", "Unable to connect to the multiplayer servers.", {"OK"},
                                        f.alertAnswer("connect"));
                  },
                  "connect button 1"},
        SheetCase{"AlertWithOkAndCancel",
                  [](SheetsFixture& f) {
                    // With two buttons the back key answers as the last one, Cancel, which is
                    // number 2 since buttons count from 1. In the one-button case above, the only
                    // button is also the last, so the answer is 1.
                    f.app.alerts().show("Best of 5", "Join for 100 Reward Points?", {"OK", "Cancel"},
                                        f.alertAnswer("fee"));
                  },
                  "fee button 2"},
        SheetCase{"SignIn", [](SheetsFixture& f) { f.openSignIn(); }, "sign-in cancelled"},
        SheetCase{"RequestDialog", [](SheetsFixture& f) { f.openRequestDialog(); }, "requests not sent"},
        SheetCase{"PurchaseSheet", [](SheetsFixture& f) { f.openPurchase(); }, "purchase cancelled"},
        SheetCase{"HouseAd", [](SheetsFixture& f) { f.openHouseAd(); }, "ad closed"}),
    [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// Sheets close from the top down, one a press: a sign-in sheet that opens over an alert goes first.
TEST(SheetsBackKeyOrder, ASignInOverAnAlertGoesFirstAndTheAlertNext) {
  SheetsFixture f;
  f.app.alerts().show("Extras Store", "Your purchase could not be completed.", {"OK"}, f.alertAnswer("store"));
  // Opened second, so it stands in front of the alert, and the first press belongs to it.
  f.openSignIn();
  f.app.step();
  f.driver.keyBack();
  f.app.advanceMs(300);
  EXPECT_EQ(f.answers, std::vector<std::string>{"sign-in cancelled"});
  // The sign-in's press must not run on into the alert: one alert is still open, and its "store
  // button 1" is absent from the answers until the next press.
  EXPECT_EQ(f.app.alerts().count(), 1u) << "the alert stands";
  f.driver.keyBack();
  f.app.advanceMs(300);
  EXPECT_EQ(f.answers, (std::vector<std::string>{"sign-in cancelled", "store button 1"}));
  EXPECT_FALSE(f.sheetStanding());
  EXPECT_EQ(f.heardBeneath, 0);
  EXPECT_EQ(f.app.scenes().currentKey(), "beneath");
}

TEST(SheetsBackKeyOrder, AnAlertOverTheVideoGoesFirstAndTheVideoPlaysOn) {
  SheetsFixture f;
  // The video is already 2000 ms in when the alert covers it.
  f.openVideo();
  f.app.alerts().show("Voltrane Multiplayer", "Unable to connect to the multiplayer servers.", {"OK"},
                      f.alertAnswer("connect"));
  f.driver.keyBack();
  f.app.advanceMs(300);
  EXPECT_EQ(f.answers, std::vector<std::string>{"connect button 1"});
  // The press closed the alert only. The video is still showing, and the next press ends it with
  // "video closed", which also proves it had not run to its end in the meantime.
  EXPECT_TRUE(f.app.services().localRewardedVideo().isShowing());
  f.driver.keyBack();
  f.app.advanceMs(300);
  EXPECT_EQ(f.answers, (std::vector<std::string>{"connect button 1", "video closed"}));
  EXPECT_FALSE(f.sheetStanding());
  EXPECT_EQ(f.heardBeneath, 0);
}

// A cancel that opens another alert runs once, and the new alert waits for a press of its own.
TEST(SheetsBackKeyOrder, ACancelThatOpensAnotherAlertRunsOnceAndTheNewAlertStands) {
  SheetsFixture f;
  int cancels = 0;
  f.app.alerts().show("Best of 5", "Join for 100 Reward Points?", {"OK", "Cancel"}, [&](int button) {
    ++cancels;
    // The new alert opens from inside the first one's callback, while the back press is still
    // being handled. If that same press went on to the new alert, "after button 1" would be
    // recorded too early and no alert would be left.
    if (button == 2) f.app.alerts().show("Best of 5", "Maybe next time.", {"OK"}, f.alertAnswer("after"));
  });
  f.driver.keyBack();
  f.app.advanceMs(300);
  EXPECT_EQ(cancels, 1);
  // Exactly one alert means the first is gone and the second stands. The assertion also guards the
  // index into open() on the next line.
  ASSERT_EQ(f.app.alerts().count(), 1u);
  EXPECT_EQ(f.app.alerts().open()[0].message, "Maybe next time.");
  f.driver.keyBack();
  f.app.advanceMs(300);
  // The second press answers the new alert, and the first alert's callback is not run again.
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(f.answers, std::vector<std::string>{"after button 1"});
  EXPECT_EQ(f.heardBeneath, 0);
}

// Until the house ad's "X" shows, the back key is held by the ad and closes nothing.
TEST(SheetsBackKeyOrder, TheHouseAdTakesTheBackKeyAndClosesOnlyOnceItsCloseShows) {
  SheetsFixture f;
  auto& ads = f.app.services().localAdNetwork();
  ads.init("house-key");
  ads.show(eng::AdKind::Interstitial);
  // The first press has to fall inside kCloseDelayMs, counted from the show.
  f.app.advanceMs(500);
  f.driver.keyBack();
  f.app.advanceMs(100);
  // The press is swallowed: the ad stays up and the game hears nothing.
  EXPECT_TRUE(ads.isShowing());
  EXPECT_EQ(f.heardBeneath, 0);
  // Waiting a whole kCloseDelayMs more, on top of the time already spent, puts the second press
  // past the delay whatever its length.
  f.app.advanceMs(eng::HouseAdView::kCloseDelayMs);
  f.driver.keyBack();
  f.app.advanceMs(100);
  EXPECT_FALSE(ads.isShowing());
  EXPECT_EQ(f.heardBeneath, 0);
}

// A field beneath a sheet keeps its focus but not the keyboard: typing, Backspace and Return reach
// it again only once the sheet is gone.
TEST(SheetsBackKeyOrder, AFieldBeneathASheetTakesNoTyping) {
  SheetsFixture f;
  eng::TextFieldOptions o;
  o.id = "code", o.width = 300, o.height = 60, o.text = "QG";
  auto field = eng::TextField::create(f.app, &f.app.stage().scenes(), o);
  field->focus();
  auto& keyboard = f.app.module<eng::TextFields>();
  // No callback is given, so the alert closes without an answer to record.
  f.app.alerts().show("Voltrane Multiplayer", "Unable to connect to the multiplayer servers.", {"OK"});
  // While the alert stands the keyboard reports no focused field, and each kind of input returns
  // false to say that nothing took it.
  EXPECT_EQ(keyboard.focused(), nullptr);
  EXPECT_FALSE(keyboard.typeText("L"));
  EXPECT_FALSE(keyboard.backspace());
  EXPECT_FALSE(keyboard.returnKey());
  EXPECT_EQ(field->text(), "QG");
  f.driver.keyBack();
  // Focus returns without another call to focus() and without any time passing after the key
  // press.
  EXPECT_EQ(keyboard.focused(), field.get()) << "the field has the keyboard again";
  EXPECT_TRUE(keyboard.typeText("L"));
  EXPECT_EQ(field->text(), "QGL");
}

}  // namespace
