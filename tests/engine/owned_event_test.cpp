#include "engine/core/owned_event.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app.hpp"

namespace {

struct OwnedEventTest : ::testing::Test {
  eng::App app;
  eng::OwnedEvent<const std::string&> event{app};
  std::vector<std::string> heard;
  eng::Owner first = app.newOwner(), second = app.newOwner();

  void listenAs(eng::Owner owner, const std::string& who) {
    event.listen(owner, [this, who](const std::string& what) { heard.push_back(who + ":" + what); });
  }
};

TEST_F(OwnedEventTest, TheNewestListenerHearsAndTheOneItReplacedNeverAgain) {
  listenAs(first, "first");
  event("a");
  listenAs(second, "second");
  event("b");
  app.cancelOwner(first);  // the replaced listener's owner going leaves the newer one alone
  event("c");
  app.cancelOwner(second);  // and the newer going does not bring the replaced one back
  event("d");
  EXPECT_FALSE(event);
  EXPECT_EQ(heard, (std::vector<std::string>{"first:a", "second:b", "second:c"}));
}

TEST_F(OwnedEventTest, AnOwnersCancelEndsItsListenerUntilItListensAgain) {
  // As a scene's visit: listened on entry, gone at the exit, listened again on the next entry.
  struct Case {
    bool cancel;
    bool relisten;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {false, false, {"visit:1", "visit:2"}},
      {true, false, {"visit:1"}},
      {true, true, {"visit:1", "visit:2"}},
  };
  for (const auto& c : cases) {
    heard.clear();
    const eng::Owner visit = app.newOwner();
    listenAs(visit, "visit");
    event("1");
    if (c.cancel) app.cancelOwner(visit);
    if (c.relisten) listenAs(visit, "visit");
    EXPECT_EQ(static_cast<bool>(event), !c.cancel || c.relisten);
    event("2");
    EXPECT_EQ(heard, c.expected) << "cancel " << c.cancel << ", listen again " << c.relisten;
  }
}

TEST_F(OwnedEventTest, AListenerMayEndItsOwnerOrHandTheEventOnWhileItRuns) {
  event.listen(first, [this](const std::string& what) {
    app.cancelOwner(first);  // what a listener leaving its scene does
    listenAs(second, "second");
    heard.push_back("first:" + what);  // its own captures are still there
  });
  event("a");
  event("b");
  EXPECT_EQ(heard, (std::vector<std::string>{"first:a", "second:b"}));
}

TEST_F(OwnedEventTest, AnEmptyListenerLeavesNoneAndAnEventWithoutListenersDoesNothing) {
  event("nobody");
  listenAs(first, "first");
  event.listen(second, nullptr);
  event("a");
  EXPECT_FALSE(event);
  EXPECT_TRUE(heard.empty());
}

TEST(WhileOwned, ALateAnswerReachesOnlyAnOwnerNotCancelledSinceTheCall) {
  eng::App app;
  const eng::Owner owner = app.newOwner();
  std::vector<int> answers;
  auto before = eng::whileOwned(app, owner, [&](int n) { answers.push_back(n); });
  before(1);
  app.cancelOwner(owner);
  before(2);  // asked before the cancel: dropped
  auto after = eng::whileOwned(app, owner, [&](int n) { answers.push_back(n); });
  after(3);  // asked on the owner's next visit: delivered
  app.cancelOwner(app.newOwner());  // another owner's cancel changes nothing
  after(4);
  EXPECT_EQ(answers, (std::vector<int>{1, 3, 4}));
}

}  // namespace
