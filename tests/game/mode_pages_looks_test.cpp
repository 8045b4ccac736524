// Pictures of the mode pages and the intermission as the player sees them. The shots go to
// $LINTREL_SHOT_DIR when it is set (to look at them), else to the test's own folder.
#include "game/qplayinterstitial.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "tests/game/board/modes/modes_test_support.hpp"

namespace {

class ModeLooksTest : public ::testing::Test {
 protected:
  void shoot(const std::string& name) { device.shoot(name); }

  // Every text on screen lies inside the screen, and no two cover each other.
  void expectTextsApart() {
    std::vector<eng::Text*> texts;
    collect(device.app().stage().root(), texts);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      auto a = texts[i]->contentBounds();
      EXPECT_TRUE(a.xMin >= 0 && a.xMax <= 800 && a.yMin >= 0 && a.yMax <= 1280) << texts[i]->text();
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        auto b = texts[j]->contentBounds();
        bool apart = a.xMax <= b.xMin || b.xMax <= a.xMin || a.yMax <= b.yMin || b.yMax <= a.yMin;
        EXPECT_TRUE(apart) << "\"" << texts[i]->text() << "\" overlaps \"" << texts[j]->text() << "\"";
      }
    }
  }
  static void collect(eng::DisplayObject& o, std::vector<eng::Text*>& out) {
    if (!o.visible || o.alpha <= 0) return;
    if (o.kind() == eng::ObjectKind::Text && !static_cast<eng::Text&>(o).text().empty())
      out.push_back(static_cast<eng::Text*>(&o));
    if (o.kind() == eng::ObjectKind::Group)
      for (auto& c : static_cast<eng::Group&>(o).children()) collect(*c, out);
  }

  modestest::ModesDevice device;
};

TEST_F(ModeLooksTest, BothPagesAndAnInfoBox) {
  device.show("modes");
  expectTextsApart();
  shoot("modes_page1");
  device.show("modes2");
  expectTextsApart();
  shoot("modes_page2");
  device.show("modes");
  device.press(modestest::buttonOf(*device.scenes().current(), "info playspeedrun"));
  shoot("modes_info_box");
}

TEST_F(ModeLooksTest, TheRateCalloutOnPageOne) {
  device.writeGlobals({{"quickPlayGames", 3}});
  device.show("modes");
  device.wait(600);
  ASSERT_EQ(device.scenes().overlayKey(), "helperoverlay");
  shoot("modes_rate_callout");
}

TEST_F(ModeLooksTest, TheIntermissionBeforeDuringAndAfterItsAd) {
  device.show("play");
  device.app().module<lintrel::Navigation>().navigate(std::string("qplayinterstitial"));
  device.settle();
  device.wait(1000);
  expectTextsApart();
  shoot("intermission_waiting");
  device.wait(lintrel::kIntermissionAdDelayMs);
  shoot("intermission_ad");
  device.wait(2000);
  ASSERT_TRUE(device.ads().pressClose());
  device.settle();
  expectTextsApart();
  shoot("intermission_ready");
}

}  // namespace
