// The Zyn-cap screens as a player sees them: every text on the screen and clear of the others, at
// the places the screens promise. The shots go to $LINTREL_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include "engine/display/display_object.hpp"
#include "engine/services/video_ad_view.hpp"
#include "engine/widget/button.hpp"
#include "tests/game/virarivi/zyncaps_device.hpp"

namespace {

using capstest::CapsDevice;

// Walks the tree depth first and appends to `out`, which it never clears. A hidden or fully
// transparent group is cut off whole, so a text that is itself visible inside one is not
// collected. The pointers are borrowed from the view and last only as long as its children do.
void visibleTexts(eng::Group& group, std::vector<eng::Text*>& out) {
  if (!group.visible || group.alpha == 0) return;
  for (auto& child : group.children()) {
    if (!child->visible || child->alpha == 0) continue;
    if (child->kind() == eng::ObjectKind::Text) out.push_back(static_cast<eng::Text*>(child.get()));
    else if (child->kind() == eng::ObjectKind::Group) visibleTexts(static_cast<eng::Group&>(*child), out);
  }
}

// The comparisons are strict, so boxes that merely touch do not overlap: one ending at y 200 and
// another starting at y 200 pass.
bool overlap(const eng::Bounds& a, const eng::Bounds& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// Every visible text of the view lies on the screen and clear of every other (a button's label
// lies on its button, which is no text).
void expectTidy(eng::Group& view) {
  std::vector<eng::Text*> texts;
  visibleTexts(view, texts);
  // Without this a view with no visible text would pass both loops. A failure here leaves only
  // this helper; the calling test goes on.
  ASSERT_FALSE(texts.empty());
  for (auto* t : texts) {
    auto b = t->contentBounds();
    EXPECT_TRUE(b.xMin >= 0 && b.xMax <= 800 && b.yMin >= 0 && b.yMax <= 1280) << t->text();
  }
  // `j` starts past `i`, so a text is never held against itself and each pair is measured once:
  // three texts make three comparisons.
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(overlap(texts[i]->contentBounds(), texts[j]->contentBounds()))
          << '"' << texts[i]->text() << "\" overlaps \"" << texts[j]->text() << '"';
}

// Searches the current scene's view, not an overlay, and takes the first exact match even if it is
// hidden. A missing text fails the test but yields empty bounds, so the caller can go on without a
// null pointer.
eng::Bounds boundsOf(CapsDevice& device, const std::string& text) {
  auto* t = shelltest::findText(device.app().scenes().loaded(device.current())->view(), text);
  EXPECT_NE(t, nullptr) << text;
  return t ? t->contentBounds() : eng::Bounds{};
}

TEST(ZynCapsLooks, TheSlotMachineTopToBottom) {
  for (bool pro : {false, true}) {
    CapsDevice device(pro ? lintrel::premium::edition() : lintrel::basic::edition());
    device.show("virarivi.slots");
    auto& view = device.app().scenes().loaded("virarivi.slots")->view();
    expectTidy(view);
    auto& slots = device.loaded<lintrel::SlotsScene>("virarivi.slots");
    const auto reels = slots.reelPlates();
    // y grows downwards, so a smaller `yMax` means higher up. The checks run from the title
    // through the rewards and the roll button to the balance and the odds.
    EXPECT_LT(boundsOf(device, "Zyn Caps Slots").yMax, 200);
    const float rewards = boundsOf(device, "Rewards").yMin;
    EXPECT_GT(rewards, 480);
    EXPECT_GT(boundsOf(device, "10 Game 2x Exp").yMin, rewards);
    const auto roll = slots.rollButton()->contentBounds();
    EXPECT_LT(boundsOf(device, "10 Game 2x Exp").yMax, roll.yMin);
    EXPECT_GT(boundsOf(device, "Balance:").yMin, roll.yMax);
    EXPECT_GT(boundsOf(device, "View Odds").yMin, boundsOf(device, "Balance:").yMax);
    device.shoot(pro ? "slots_pro" : "slots");
    slots.showOdds();
    device.wait(300);
    ASSERT_NE(device.app().scenes().overlay(), nullptr);
    expectTidy(device.app().scenes().overlay()->view());
    device.shoot(pro ? "slotsodds_pro" : "slotsodds");
  }
}

// However many caps the player holds, the row reads "Balance:", the number, the cap, apart.
TEST(ZynCapsLooks, TheBalanceRowKeepsItsPartsApartAtAnyBalance) {
  // The number grows from one digit to seven, with a new device for each, so no layout is left
  // over from a shorter balance.
  for (long long caps : {0LL, 7LL, 100LL, 12345LL, 9876543LL}) {
    SCOPED_TRACE(caps);
    CapsDevice device;
    device.setBalance(caps);
    device.show("virarivi.slots");
    auto& view = device.app().scenes().loaded("virarivi.slots")->view();
    auto& slots = device.loaded<lintrel::SlotsScene>("virarivi.slots");
    ASSERT_EQ(slots.balanceText()->text(), std::to_string(caps));
    const auto label = boundsOf(device, "Balance:"), value = slots.balanceText()->contentBounds();
    auto* cap = testing_support::findNamed(view, "balance cap");
    ASSERT_NE(cap, nullptr);
    EXPECT_LT(label.xMax, value.xMin);
    EXPECT_LT(value.xMax, cap->contentBounds().xMin);
    EXPECT_GE(label.xMin, 0);
    expectTidy(view);
  }
}

TEST(ZynCapsLooks, UseAndGetZynCaps) {
  CapsDevice device;
  device.setBalance(12);
  device.show("virarivi.usezyncaps");
  expectTidy(device.app().scenes().loaded("virarivi.usezyncaps")->view());
  // Each row reads left to right: tile, title, action.
  auto& use = device.loaded<lintrel::UseZynCapsScene>("virarivi.usezyncaps");
  for (int i = 0; i < 4; ++i) EXPECT_LT(use.row(i).tile->contentBounds().xMax, use.row(i).action->contentBounds().xMin);
  EXPECT_LT(boundsOf(device, "Circle Shuffle").yMax, boundsOf(device, "Back").yMin);
  device.shoot("usezyncaps");

  // The cooldown ends 2400 seconds from the device's now, and 2400 / 60 gives the 40 minutes
  // expected below. It is set before the screen is entered.
  device.setGlobal("videoAdCooldown", device.now() + 2400);
  device.nav().navigate("virarivi.getzyncaps");
  device.wait(300);
  expectTidy(device.app().scenes().loaded("virarivi.getzyncaps")->view());
  EXPECT_TRUE(device.driver().hasText("Available: 40 minutes"));
  EXPECT_LT(boundsOf(device, "Available: 40 minutes").yMax, boundsOf(device, "Check out other recommended games and apps from our partners.").yMin);
  device.shoot("getzyncaps");
}

TEST(ZynCapsLooks, TheVideoAndTheWall) {
  CapsDevice device;
  // The fetch takes far longer than the 600 ms waited below, which holds the screen in its loading
  // state for the shot.
  device.video().behaviour.fetchDelayMs = 60000;
  device.show("virarivi.videoad");
  device.wait(600);
  expectTidy(device.app().scenes().loaded("virarivi.videoad")->view());
  device.shoot("videoad_loading");
  // The delay goes to zero before the scene is left and entered again, so the second visit gets as
  // far as a playing video.
  device.video().behaviour.fetchDelayMs = 0;
  device.nav().navigate("virarivi.getzyncaps");
  device.wait(300);
  device.nav().navigate("virarivi.videoad");
  device.wait(5000);
  ASSERT_NE(device.video().adView(), nullptr);
  // `rfind` from position 0 can only match at the start, so this is a prefix test; the seconds
  // that follow are left open.
  EXPECT_EQ(device.video().adView()->remainingText()->text().rfind("Reward in ", 0), 0u);
  device.shoot("video_playing");
  device.video().pressClose();
  device.wait(300);
  device.nav().navigate("virarivi.wallad");
  device.wait(3300);
  EXPECT_TRUE(device.driver().hasText("Recommended for You"));
  EXPECT_TRUE(device.driver().hasText("Garden Sums"));
  device.shoot("wall");
}

}  // namespace
