// Pictures of the tutorial at its main moments and of the tutorial-end screen. The shots go to
// $LINTREL_SHOT_DIR when it is set (to look at them), else to the test's own folder.
#include <filesystem>

#include "tests/game/tutorial_test_support.hpp"

namespace {

using tutorialtest::TutorialDevice;

// The texts that show (visible, and not faded out along the way), with the alpha they show at.
void shownTexts(eng::DisplayObject& o, float alpha, std::vector<std::pair<eng::Text*, float>>& out) {
  alpha *= o.alpha;
  if (!o.visible || alpha <= 0.01f) return;
  if (o.kind() == eng::ObjectKind::Text) out.push_back({static_cast<eng::Text*>(&o), alpha});
  if (o.kind() == eng::ObjectKind::Group)
    for (auto& c : static_cast<eng::Group&>(o).children()) shownTexts(*c, alpha, out);
}
float luminance(const eng::Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

bool inside(const eng::Bounds& inner, const eng::Bounds& outer) {
  return inner.xMin >= outer.xMin && inner.xMax <= outer.xMax && inner.yMin >= outer.yMin && inner.yMax <= outer.yMax;
}

TEST(TutorialLooks, TheScriptsMomentsOnScreen) {
  TutorialDevice device;
  eng::Driver shots(device.app(), device.shotDir());
  device.startTutorial();
  const std::pair<std::int64_t, const char*> moments[] = {
      {1000, "intro_welcome"},   {13500, "intro_north_south"}, {27500, "intro_all_eight"},
      {35000, "intro_pair"},     {39250, "intro_trade"},       {44000, "intro_diagonal_line"},
      {46000, "intro_row_line"}, {48200, "intro_clear"},       {55000, "intro_switch_ring"},
      {56600, "intro_pressed"},  {60000, "intro_refilled"},    {66000, "intro_countdown"},
  };
  const eng::Bounds screen{0, 0, 800, 1280};
  for (auto [t, name] : moments) {
    device.at(t);
    for (const char* words : {lintrel::ClassicIntroScene::S_moveText, lintrel::ClassicIntroScene::S_switchText,
                              lintrel::ClassicIntroScene::S_closingText})
      EXPECT_TRUE(inside(device.intro().text(words)->contentBounds(), screen)) << name;
    // The switch's label lies on the dark screen under the switch: light, pressed or not.
    std::vector<std::pair<eng::Text*, float>> texts;
    shownTexts(device.app().stage().root(), 1, texts);
    for (auto [text, alpha] : texts)
      if (text->text() == "Unlock" && alpha > 0.5f) {
        EXPECT_GT(luminance(text->color), 150) << name;
      }
    ASSERT_TRUE(shots.shot(name)) << shots.error();
    EXPECT_TRUE(std::filesystem::exists(device.shotDir() + "/" + name + ".png"));
  }
}

TEST(TutorialLooks, TheTutorialEndScreen) {
  TutorialDevice device;
  eng::Driver shots(device.app(), device.shotDir());
  device.show("introover");
  for (const char* words : {"Tutorial", "Continue on to create a player profile and level up.", "Replay Intro",
                            "New Profile"}) {
    auto shown = testing_support::shownText(device.driver(), words);
    ASSERT_TRUE(shown) << words;
    EXPECT_FALSE(shown->covered) << words;
  }
  // The two boxes side by side under the prompt, their labels under them.
  auto prompt = testing_support::shownText(device.driver(), "Continue on to create a player profile and level up.");
  auto replay = testing_support::shownText(device.driver(), "Replay Intro");
  auto profile = testing_support::shownText(device.driver(), "New Profile");
  EXPECT_LT(prompt->bounds.yMax, replay->bounds.yMin);
  EXPECT_LT(replay->bounds.xMax, profile->bounds.xMin);
  EXPECT_NEAR(replay->bounds.yMin, profile->bounds.yMin, 1);
  ASSERT_TRUE(shots.shot("introover")) << shots.error();
}

}  // namespace
