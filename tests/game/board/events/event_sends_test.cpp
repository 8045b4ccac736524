// The board's side of sending board events: the sends left of each kind, the buttons that stand on
// the board once a kind has sends, and what a spent kind and the end of the game do to them.
#include <limits>

#include "engine/display/stage.hpp"
#include "engine/widget/button.hpp"
#include "game/board/career/event_sends.hpp"
#include "support/headless_device.hpp"

namespace {

// Drives the counters and buttons for sending events on a bare view, without a board or a match. A
// grant raises a kind's count and puts up its button; a tap on the button or a direct call of send
// spends one and reports the kind through the callback, which here just appends to a list. The
// tests compare that list, the counts and the state of the buttons, so a refused send shows as a
// list that did not grow.
class EventSendsTest : public ::testing::Test {
 protected:
  testing_support::HeadlessDevice device;
  eng::GroupPtr view = device.app().display().newGroup(&device.app().stage().root());
  std::vector<std::string> sent;
  // Declared after the device, the view and the list: its construction uses the first two and its
  // callback writes to the third. Members are destroyed in reverse, so all three outlive it.
  lintrel::EventSends sends{device.app(), *view, [this](const std::string& kind) { sent.push_back(kind); }};

  int buttonsShown() {
    int n = 0;
    for (auto& child : view->children()) n += dynamic_cast<eng::Button*>(child.get()) ? 1 : 0;
    return n;
  }
};

TEST_F(EventSendsTest, EveryKindStartsAtZeroWithNoButtonAndSendsNothing) {
  for (const char* kind : {"asteroid", "meteors", "anomaly", "blackhole"}) {
    EXPECT_EQ(sends.count(kind), 0) << kind;
    EXPECT_EQ(sends.button(kind), nullptr) << kind;
    EXPECT_FALSE(sends.send(kind)) << kind;
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(buttonsShown(), 0) << "no button on the board while every count is 0";
}

TEST_F(EventSendsTest, EachSendLowersItsCountAndTheLastDimsAndDisablesItsButton) {
  sends.grant("meteors", 2);
  eng::Button* meteors = sends.button("meteors");
  ASSERT_NE(meteors, nullptr);
  EXPECT_EQ(buttonsShown(), 1) << "only the granted kind shows";
  EXPECT_TRUE(meteors->isEnabled());
  EXPECT_FLOAT_EQ(meteors->alpha, 1.f);

  device.tapCentre(*meteors);  // the button sends, as sendBoardEvent does
  EXPECT_EQ(sent, std::vector<std::string>{"meteors"});
  EXPECT_EQ(sends.count("meteors"), 1);
  EXPECT_TRUE(meteors->isEnabled());

  EXPECT_TRUE(sends.send("meteors"));
  EXPECT_EQ(sends.count("meteors"), 0);
  EXPECT_FALSE(meteors->isEnabled());
  EXPECT_FLOAT_EQ(meteors->alpha, lintrel::EventSends::kSpentAlpha);
  EXPECT_FALSE(sends.send("meteors")) << "a spent kind sends nothing";
  device.tapCentre(*meteors);
  // One from the tap and one from the direct call; the refused call and the tap on the disabled
  // button added none.
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(sends.count("meteors"), 0) << "never below 0";

  sends.grant("meteors", 1);  // a new send lights the button again
  EXPECT_TRUE(meteors->isEnabled());
  EXPECT_FLOAT_EQ(meteors->alpha, 1.f);
}

TEST_F(EventSendsTest, GrantsOfNoKindOrNoSendsChangeNothingAndACountDoesNotWrap) {
  struct Case {
    const char* kind;
    int sends;
    int count;
  };
  // The rows share one object and run in order: the sixth adds 5 to the largest int left by the
  // fifth, and the count must stay there.
  for (const Case& c : {Case{"sendevent", 3, 0}, Case{"", 1, 0}, Case{"asteroid", 0, 0}, Case{"asteroid", -4, 0},
                        Case{"asteroid", std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
                        Case{"asteroid", 5, std::numeric_limits<int>::max()}}) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.sends));
    sends.grant(c.kind, c.sends);
    EXPECT_EQ(sends.count(c.kind), c.count);
  }
  EXPECT_EQ(buttonsShown(), 1);
}

TEST_F(EventSendsTest, TheEndOfThePlayersGameDimsAndDisablesEveryButton) {
  sends.grant("asteroid", 3);
  sends.grant("blackhole", 1);
  sends.gameEnded();
  for (const char* kind : {"asteroid", "blackhole"}) {
    ASSERT_NE(sends.button(kind), nullptr);
    EXPECT_FALSE(sends.button(kind)->isEnabled()) << kind;
    EXPECT_FLOAT_EQ(sends.button(kind)->alpha, lintrel::EventSends::kSpentAlpha) << kind;
    EXPECT_FALSE(sends.send(kind)) << kind;
  }
  // Anomaly had no sends before the end, so its button first appears here, already disabled.
  sends.grant("anomaly", 1);
  EXPECT_FALSE(sends.button("anomaly")->isEnabled()) << "a grant after the end lights nothing";
  EXPECT_TRUE(sent.empty());
}

}  // namespace
