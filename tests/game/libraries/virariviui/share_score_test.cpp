/*
 * Follows a score from the text on a finished board, through the share dialog and the sign-in, to
 * the leaderboard of a simulated network. The tests press the dialog by its visible labels and
 * then count posts, alerts and remaining dialogs. Answers arrive later, so the network's behaviour
 * is set before the press, and the device settles or waits before results are read. A post needs a
 * mode with a leaderboard, readable digits and an accepted sign-in.
 */
#include "game/libraries/virariviui/share_score.hpp"

#include "engine/display/display.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "tests/game/network_device.hpp"

namespace {

using lintrel::ScoreSharing;
namespace vp = lintrel::virariviprofile;

// A board's summary: its scene view and the text that shows the final score.
struct Summary {
  // Kept as a reference, so the device must outlive the summary.
  nettest::NetworkDevice& device;
  std::shared_ptr<eng::Text> score;

  Summary(nettest::NetworkDevice& d, const std::string& shown) : device(d) {
    device.addScene("play", shelltest::HostScene::Kind::Plain);
    device.show("play");
    score = device.app().display().newText(&view(), shown, 400, 300, eng::FontFace::Display, 60);
  }
  // Looks up the current scene on each call, so it follows the device if another screen has been
  // shown since.
  eng::Group& view() { return device.app().scenes().current()->view(); }
  ScoreSharing& sharing() { return device.app().module<ScoreSharing>(); }
  void share(const std::string& modeKey) { sharing().shareScore(modeKey, *score, view()); }
  bool tap(const std::string& label) {
    bool found = device.driver().tapText(label);
    // Lets the answers to the press come in. Tests that need to look while an answer is pending
    // tap through the driver instead.
    device.settle();
    return found;
  }
  std::vector<eng::LeaderboardEntry> board(const std::string& id) { return device.net().topScores(id); }
};

TEST(ShownScore, DigitsWithTheirCommasTakenOut) {
  EXPECT_EQ(ScoreSharing::shownScore("12,345"), 12345);
  EXPECT_EQ(ScoreSharing::shownScore("987"), 987);
  EXPECT_EQ(ScoreSharing::shownScore("0"), 0);
  EXPECT_EQ(ScoreSharing::shownScore("1,234,567"), 1234567);
  // Refused text gives no value at all, which keeps it apart from a real score of 0. The last
  // entry has twenty digits and exceeds the range of a 64-bit integer; the lone comma has no
  // digits left once it is taken out.
  for (const char* bad : {"", ",", "12a", "-5", "1.5", "99999999999999999999"})
    EXPECT_FALSE(ScoreSharing::shownScore(bad)) << '"' << bad << '"';
}

TEST(ShareScore, AClassicScorePostsToTheEditionsBoardAndConfirmsOnce) {
  struct Case {
    const char* name;
    lintrel::Edition edition;
    const char* board;
  };
  for (const Case& c : {Case{"free", lintrel::basic::edition(), "brzl.leaders.classic"},
                        Case{"Pro", lintrel::premium::edition(), "brzlx.leaders.classic"}}) {
    SCOPED_TRACE(c.name);
    nettest::NetworkDevice device(c.edition);
    Summary summary(device, "12,345");
    summary.share("classic");
    ASSERT_NE(summary.sharing().confirmRemoveDialogGroup(), nullptr);
    EXPECT_TRUE(device.driver().hasText("Where would you like to share your score?"));

    ASSERT_TRUE(summary.tap("Leaderboards"));
    auto top = summary.board(c.board);
    // One entry of 12345 shows that the comma was dropped and that the post was not repeated.
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].value, 12345);
    EXPECT_EQ(device.net().calls().submitScore, 1);
    EXPECT_EQ(summary.sharing().confirmRemoveDialogGroup(), nullptr) << "the dialog closes";
    EXPECT_EQ(device.alertCount(), 1u);
    EXPECT_EQ(device.topAlertMessage(), vp::S_publishScore_Message);
    EXPECT_EQ(device.push().lastTag("sharedLeaderboard"), "true");
  }
}

TEST(ShareScore, ALoginThatAnswersTwicePostsOnceAndConfirmsOnce) {
  for (bool signedInBefore : {false, true}) {
    SCOPED_TRACE(signedInBefore ? "signed in earlier in the run" : "first sign-in");
    nettest::NetworkDevice device;
    // Both answers report the same sign-in, so a post tied to each answer would be sent twice.
    device.net().behaviour.signInAnswersTwice = true;
    Summary summary(device, "987");
    if (signedInBefore) {
      // Signs in ahead of the share and settles, so both of these answers are over before the
      // dialog is used. The press then meets a player who is already signed in.
      device.gc().playerLogin();
      device.settle();
    }
    summary.share("expert");
    ASSERT_TRUE(summary.tap("Leaderboards"));
    EXPECT_EQ(device.net().calls().submitScore, 1);
    EXPECT_EQ(device.alertCount(), 1u);
    EXPECT_EQ(summary.board("brzl.leaders.expert").at(0).value, 987);
  }
}

TEST(ShareScore, PressesWhileAPostWaitsForItsAnswerPostNothingMore) {
  nettest::NetworkDevice device;
  device.net().behaviour.answerDelayMs = 300;
  Summary summary(device, "1,500");
  summary.share("classic");
  device.driver().tapText("Leaderboards");
  device.wait(700);  // signed in; the post is on its way
  // Guards the test itself: unless a post is pending at this point, the second press would prove
  // nothing.
  ASSERT_TRUE(summary.sharing().posting());
  device.driver().tapText("Leaderboards");
  device.wait(2000);
  EXPECT_EQ(device.net().calls().submitScore, 1);
  EXPECT_EQ(device.alertCount(), 1u);
}

TEST(ShareScore, ARefusedPostSaysSoAndLeavesTheDialogForAnotherTry) {
  nettest::NetworkDevice device;
  // The sign-in still succeeds and only the post is refused, which separates this case from a
  // refused login.
  device.net().behaviour.refusePosts = true;
  Summary summary(device, "12,345");
  summary.share("classic");
  ASSERT_TRUE(summary.tap("Leaderboards"));
  EXPECT_NE(summary.sharing().confirmRemoveDialogGroup(), nullptr);
  EXPECT_EQ(device.alertCount(), 1u);
  EXPECT_EQ(device.topAlertMessage(), lintrel::S_publishScoreFailed_Message);
  EXPECT_EQ(device.push().lastTag("sharedLeaderboard"), "");
  // Dismisses the failure message before the second try, so the later check finds the message of
  // the new post on top.
  device.app().alerts().press(1);

  device.net().behaviour.refusePosts = false;
  // The same dialog is used again without another share, and this time it closes and confirms.
  ASSERT_TRUE(summary.tap("Leaderboards"));
  EXPECT_EQ(summary.board("brzl.leaders.classic").at(0).value, 12345);
  EXPECT_EQ(summary.sharing().confirmRemoveDialogGroup(), nullptr);
  EXPECT_EQ(device.topAlertMessage(), vp::S_publishScore_Message);
}

TEST(ShareScore, ARefusedSignInPostsNothingShowsNothingAndKeepsTheDialog) {
  nettest::NetworkDevice device;
  device.net().behaviour.refuseLogin = true;
  Summary summary(device, "500");
  summary.share("classic");
  ASSERT_TRUE(summary.tap("Leaderboards"));
  EXPECT_EQ(device.net().calls().submitScore, 0);
  // Unlike a refused post, a refused sign-in brings no message; the dialog simply stays open for
  // another press.
  EXPECT_EQ(device.alertCount(), 0u);
  EXPECT_NE(summary.sharing().confirmRemoveDialogGroup(), nullptr);
}

TEST(ShareScore, CancelClosesAndPostsNothingEvenWhenTheSignInAnswersLater) {
  nettest::NetworkDevice device;
  device.net().behaviour.answerDelayMs = 500;
  Summary summary(device, "4,000");
  summary.share("classic");
  device.driver().tapText("Leaderboards");
  // Cancel comes while the sign-in is still unanswered. The wait of 2000 ms then covers the delay
  // of 500 ms, so a late answer has had its chance to post.
  ASSERT_TRUE(summary.tap("Cancel"));
  EXPECT_EQ(summary.sharing().confirmRemoveDialogGroup(), nullptr);
  device.wait(2000);
  EXPECT_EQ(device.net().calls().submitScore, 0);
  EXPECT_EQ(device.alertCount(), 0u);
}

TEST(ShareScore, AModeWithoutALeaderboardOffersNoPost) {
  nettest::NetworkDevice device;
  Summary summary(device, "2,500");
  summary.share("unlocked");
  EXPECT_FALSE(device.driver().hasText("Leaderboards"));
  EXPECT_TRUE(device.driver().hasText(lintrel::S_noLeaderboard_Message));
  // Goes past the dialog, which offers no such button, to show that the submit call itself stops
  // for a mode without a board. No init call means that the network is not even started.
  summary.sharing().submitScore("unlocked", *summary.score);
  device.settle();
  EXPECT_EQ(device.net().calls().init, 0);
  EXPECT_EQ(device.net().calls().submitScore, 0);
  ASSERT_TRUE(summary.tap("Cancel"));
  EXPECT_EQ(summary.sharing().confirmRemoveDialogGroup(), nullptr);
}

TEST(ShareScore, ASecondShareShowsTheFirstDialogWithItsScore) {
  nettest::NetworkDevice device;
  Summary summary(device, "700");
  summary.share("classic");
  eng::Group* first = summary.sharing().confirmRemoveDialogGroup();
  // Differs from the first text in both score and mode, so a dialog that took over either would be
  // noticed below.
  auto other = device.app().display().newText(&summary.view(), "9,999", 400, 900, eng::FontFace::System, 30);
  summary.sharing().shareScore("expert", *other, summary.view());
  EXPECT_EQ(summary.sharing().confirmRemoveDialogGroup(), first);
  // Added after the dialog, the new text would cover it; the second share has to bring the dialog
  // back to the front as the last child.
  EXPECT_EQ(summary.view().children().back().get(), first) << "in front";
  ASSERT_TRUE(summary.tap("Leaderboards"));
  EXPECT_EQ(summary.board("brzl.leaders.classic").at(0).value, 700);
  EXPECT_TRUE(summary.board("brzl.leaders.expert").empty());
}

TEST(ShareScore, ADialogGoneWithItsScreenIsBuiltAnewOnTheNextShare) {
  nettest::NetworkDevice device;
  Summary summary(device, "300");
  summary.share("classic");
  device.addScene("menu", shelltest::HostScene::Kind::Plain);
  device.show("menu");
  device.app().scenes().purgeScene("play");
  // The dialog belongs to the scene's view and goes with it, so the module must report none and
  // not a pointer to a destroyed group.
  EXPECT_EQ(summary.sharing().confirmRemoveDialogGroup(), nullptr);

  Summary next(device, "1,200");
  next.share("classic");
  eng::Group* dialog = next.sharing().confirmRemoveDialogGroup();
  ASSERT_NE(dialog, nullptr);
  // Comparing the parent proves that the dialog hangs in the view of the new scene, where it can
  // be seen and pressed.
  EXPECT_EQ(dialog->parent(), &next.view());
}

TEST(ShareScore, AnAmazonBuildPostsThroughGameCircleWithoutAConfirmation) {
  nettest::NetworkDevice device(nettest::amazonBuild());
  Summary summary(device, "12,345");
  summary.share("classic");
  ASSERT_TRUE(summary.tap("Leaderboards"));
  // The score goes through a call of its own, so the usual submit count says nothing about this
  // build.
  EXPECT_EQ(device.net().calls().circleSubmit, 1);
  EXPECT_EQ(summary.board("brzl_leaders_classic").at(0).value, 12345);
  // The score has arrived, but no alert follows and the dialog is not closed, in contrast to the
  // other stores.
  EXPECT_EQ(device.alertCount(), 0u);
  EXPECT_NE(summary.sharing().confirmRemoveDialogGroup(), nullptr) << "it stays until Cancel";
  EXPECT_EQ(device.net().calls().init, 0) << "no other network is asked";
}

}  // namespace
