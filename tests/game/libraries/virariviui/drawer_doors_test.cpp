// Every door of the side drawer, pressed from every screen of the game that has a drawer: the door
// leads to its screen, or (the screen shown already, or one this build does not have) the drawer
// slides shut; either way the drawer button of the screen then shown opens its drawer again.
#include <any>

#include "game/libraries/virariviui/side_drawer.hpp"
#include "tests/game/board/modes/modes_test_support.hpp"

namespace {

using modestest::ModesDevice;

std::vector<std::string> destinations(lintrel::SideDrawer& drawer) {
  std::vector<std::string> found;
  if (!drawer.drawerGroup()) return found;
  for (auto& child : drawer.drawerGroup()->children())
    if (auto* b = dynamic_cast<eng::Button*>(child.get()); b && b->fields.count("qdwDest"))
      found.push_back(std::any_cast<std::string>(b->fields.at("qdwDest")));
  return found;
}

eng::Button* entryTo(lintrel::SideDrawer& drawer, const std::string& dest) {
  for (auto& child : drawer.drawerGroup()->children())
    if (auto* b = dynamic_cast<eng::Button*>(child.get());
        b && b->fields.count("qdwDest") && std::any_cast<std::string>(b->fields.at("qdwDest")) == dest)
      return b;
  return nullptr;
}

struct DrawerDoorsCase {
  const char* name;
  bool pro;
  const char* screen;
};

class DrawerDoorsTest : public ::testing::TestWithParam<DrawerDoorsCase> {
 protected:
  lintrel::Edition edition() const { return GetParam().pro ? lintrel::premium::edition() : lintrel::basic::edition(); }
};

TEST_P(DrawerDoorsTest, EveryDoorLeadsOnOrShutsTheDrawerAndTheDrawerButtonStillWorks) {
  const std::string screen = GetParam().screen;
  std::vector<std::string> doors;
  {
    ModesDevice device(edition());
    device.show(screen);
    doors = destinations(device.app().module<lintrel::SideDrawer>());
  }
  ASSERT_FALSE(doors.empty()) << screen << " builds no drawer";

  for (const std::string& dest : doors) {
    SCOPED_TRACE(screen + " -> " + dest);
    ModesDevice device(edition());
    auto& drawer = device.app().module<lintrel::SideDrawer>();
    device.show(screen);
    eng::Button* button = testing_support::findButton(device.scenes().current()->view(), "drawer button");
    ASSERT_NE(button, nullptr);
    device.tapCentre(*button);
    device.wait(480);
    ASSERT_TRUE(drawer.isDrawerOpen());
    eng::Button* entry = entryTo(drawer, dest);
    ASSERT_NE(entry, nullptr);
    device.tapCentre(*entry);
    device.wait(800);
    device.settle();

    const std::string shown = device.scenes().currentKey();
    if (shown == screen) {
      // Nowhere to go: the drawer has slid shut and stays.
      EXPECT_FALSE(drawer.isDrawerOpen());
      EXPECT_FLOAT_EQ(device.scenes().current()->view().x, 0);
      ASSERT_NE(drawer.drawerGroup(), nullptr);
      EXPECT_FALSE(drawer.drawerGroup()->visible);
    } else {
      EXPECT_EQ(shown, dest);
      EXPECT_TRUE(device.scenes().isRegistered(dest));
    }

    eng::Button* nowButton = testing_support::findButton(device.scenes().current()->view(), "drawer button");
    if (!nowButton || !nowButton->isEnabled()) continue;  // a screen without a drawer, or a board before play
    device.tapCentre(*nowButton);
    device.wait(480);
    EXPECT_TRUE(drawer.isDrawerOpen()) << "the drawer button on " << shown << " is dead";
    EXPECT_FLOAT_EQ(device.scenes().current()->view().x, lintrel::SideDrawer::S_drawerSlide);
  }
}

const DrawerDoorsCase kCases[] = {
    {"FreeMenu", false, "menu"},
    {"FreeModes", false, "modes"},
    {"FreeModes2", false, "modes2"},
    {"FreeScores", false, "scores"},
    {"FreeTutorial", false, "classicintro"},
    {"FreeTutorialEnd", false, "introover"},
    {"FreeCredits", false, "kredits"},
    {"FreeOurGames", false, "ourgames"},
    {"ProMenu", true, "menu"},
    {"ProModes", true, "modes"},
    {"ProScores", true, "scores"},
    {"ProCredits", true, "kredits"},
};

INSTANTIATE_TEST_SUITE_P(Screens, DrawerDoorsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
