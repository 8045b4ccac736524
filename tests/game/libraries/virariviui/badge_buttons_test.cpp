/*
 * Checks two button helpers on a simulated device: one lays a border button over a badge image,
 * the other changes a button's text without losing its vertical position. The first test compares
 * the bounds of badge and button and then taps through the driver, while the second moves the
 * label between two changes of text.
 */
#include "game/libraries/virariviui/badge_buttons.hpp"

#include "tests/game/libraries/virariviui/shell_test_support.hpp"

namespace {

TEST(BadgeButtonsTest, TheBorderButtonCoversTheBadgeFromItsTopLeftCorner) {
  shelltest::ShellDevice device;
  auto& display = device.app().display();
  auto group = display.newGroup(&device.app().stage().scenes());
  auto badge = display.newImageRect(group.get(), "assets/badges/baseball_badge.png", 200, 200);
  badge->x = 300, badge->y = 400;
  int released = 0;
  auto button = lintrel::placeBadgeBorder(device.app(), *badge, lintrel::yellowBadge, lintrel::yellowBadgeOver,
                                          *group, [&](eng::ButtonEvent&) { return ++released, true; });
  EXPECT_FLOAT_EQ(badge->contentBounds().xMin, 300);
  EXPECT_FLOAT_EQ(badge->contentBounds().yMin, 400);
  EXPECT_FLOAT_EQ(button->contentBounds().xMin, 300);
  EXPECT_FLOAT_EQ(button->contentBounds().yMin, 400);
  EXPECT_FLOAT_EQ(button->contentBounds().width(), 200);
  EXPECT_EQ(button->options().overFile, "assets/badges/decorations/yellow_badge_border_over.png");
  // The middle of the badge: 300 + 200 / 2 = 400 across and 400 + 200 / 2 = 500 down, so the tap
  // lands on the button if it covers the image.
  device.driver().tap(400, 500);
  EXPECT_EQ(released, 1);
}

TEST(BadgeButtonsTest, ANewLabelGoesBackToTheHeightOfTheFirst) {
  shelltest::ShellDevice device;
  eng::ButtonOptions o;
  o.width = 300, o.height = 90, o.label = "Save", o.labelYOffset = 12;
  auto button = eng::Button::create(device.app(), nullptr, o);
  button->labelText()->y = 30;  // moved by the screen after it was made
  // The first call meets the label at 30, and that height is the one kept. The later move to 50 is
  // undone by the second call, which puts the label back at 30.
  lintrel::setLabel(*button, "Saved");
  button->labelText()->y = 50;
  lintrel::setLabel(*button, "Save again");
  EXPECT_EQ(button->label(), "Save again");
  EXPECT_FLOAT_EQ(button->labelText()->y, 30);
}

}  // namespace
