// Pictures of the shell as the player sees it: the navigation pane, the open drawer and the promo
// tiles over a background. The shots go to $LINTREL_SHOT_DIR when it is set (to look at them), else
// to the test's own folder.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/input/touch_input.hpp"
#include "game/libraries/virariviui/background_stage.hpp"
#include "game/libraries/virariviui/store_promos.hpp"
#include "tests/game/libraries/virariviui/shell_test_support.hpp"

namespace {

using Kind = shelltest::HostScene::Kind;

void visibleTexts(eng::DisplayObject& o, std::vector<eng::Text*>& out) {
  if (!o.visible || o.alpha <= 0) return;
  if (o.kind() == eng::ObjectKind::Text) {
    auto& t = static_cast<eng::Text&>(o);
    if (!t.text().empty()) out.push_back(&t);
  }
  if (o.kind() == eng::ObjectKind::Group)
    for (auto& c : static_cast<eng::Group&>(o).children()) visibleTexts(*c, out);
}

// The lines' own extent: the letters of a left-aligned wrap box stand at its left and top.
eng::Bounds ink(eng::App& app, eng::Text& t) {
  eng::Bounds b = t.contentBounds();
  float widest = 0;
  for (auto& line : t.lines())
    widest = std::max(widest, app.display().measurer().measureLine(t.face(), t.fontSize(), line).x);
  if (t.wrapWidth > 0 && t.align == eng::TextAlign::Left) b.xMax = b.xMin + widest;
  if (t.wrapHeight > 0) b.yMax = b.yMin + t.lineHeight() * static_cast<float>(t.lines().size());
  return b;
}

// No two texts on screen cover each other, and every one lies on the screen.
void expectNoOverlappingTextsIn(eng::App& app) {
  std::vector<eng::Text*> texts;
  visibleTexts(app.stage().root(), texts);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    eng::Bounds a = ink(app, *texts[i]);
    EXPECT_TRUE(a.xMin >= 0 && a.xMax <= 800 && a.yMin >= 0 && a.yMax <= 1280) << "\"" << texts[i]->text() << "\"";
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      eng::Bounds b = ink(app, *texts[j]);
      bool apart = a.xMax <= b.xMin || b.xMax <= a.xMin || a.yMax <= b.yMin || b.yMax <= a.yMin;
      EXPECT_TRUE(apart) << "\"" << texts[i]->text() << "\" overlaps \"" << texts[j]->text() << "\"";
    }
  }
}

class ShellLooksTest : public ::testing::Test {
 protected:
  void shoot(const std::string& name) {
    device.shoot(name);
    EXPECT_TRUE(std::filesystem::exists(device.shotDir() + "/" + name + ".png"));
  }
  void expectNoOverlappingTexts() { expectNoOverlappingTextsIn(device.app()); }

  shelltest::ShellDevice device;
};

TEST_F(ShellLooksTest, TheNavigationPane) {
  device.makeCurrentProfile();
  device.addScene("virarivi.perks", Kind::NavPane, "Level 1: Perks");
  device.show("virarivi.perks");
  device.tapCentre(*device.scene("virarivi.perks").navButton);
  device.wait(2000);
  expectNoOverlappingTexts();
  // No caption's plate lies over a box, and each box shows a picture of its own.
  eng::Group& pane = *device.nav().navPaneGroup();
  eng::Group& captions = *device.nav().navHelpGroup();
  std::set<std::string> pictures;
  for (const char* id : {"nav home", "nav helper", "nav profiles", "nav main menu"}) {
    eng::Button* box = shelltest::findButton(pane, id);
    ASSERT_NE(box, nullptr) << id;
    pictures.insert(box->options().defaultFile);
    eng::Bounds b = box->contentBounds();
    for (auto& part : captions.children()) {
      if (part->kind() == eng::ObjectKind::Line) continue;
      eng::Bounds c = part->kind() == eng::ObjectKind::Text
                          ? ink(device.app(), static_cast<eng::Text&>(*part))
                          : part->contentBounds();
      bool apart = c.xMax <= b.xMin || b.xMax <= c.xMin || c.yMax <= b.yMin || b.yMax <= c.yMin;
      EXPECT_TRUE(apart) << "a caption covers the box " << id;
    }
  }
  EXPECT_EQ(pictures.size(), 4u);
  EXPECT_EQ(shelltest::findButton(pane, "nav main menu")->options().defaultFile.find("leaderboards"),
            std::string::npos);
  eng::Text* rewards = shelltest::findText(captions, "Reward Store");
  ASSERT_NE(rewards, nullptr);
  EXPECT_LT(rewards->contentBounds().xMin + 1, shelltest::findButton(pane, "nav rewards")->contentBounds().xMin);
  shoot("navigation_pane");
}

TEST_F(ShellLooksTest, TheOpenDrawer) {
  device.addScene("scores", Kind::Drawer, "High Scores");
  device.show("scores");
  device.tapCentre(*device.scene("scores").drawerButton);
  device.wait(600);
  expectNoOverlappingTexts();
  shoot("drawer_open");
  // A finger held on an entry shows its pressed look.
  device.app().touch().began(160, 138);
  device.app().step();
  shoot("drawer_entry_pressed");
  device.app().touch().cancelled();
}

TEST_F(ShellLooksTest, ThePromoTilesOverABackground) {
  for (const lintrel::Edition* edition : {&lintrel::basic::edition(), &lintrel::premium::edition()}) {
    shelltest::ShellDevice d(*edition);
    d.addScene("menu", Kind::Drawer, "Main Menu");
    d.show("menu");
    auto& view = d.scene("menu").view();
    view.children().front()->removeSelf();  // the backdrop: let the background show
    d.app().module<lintrel::BackgroundStage>().setRandomStage();
    auto& promos = d.app().module<lintrel::StorePromos>();
    auto& first = promos.getStorePromo(view, 25, 1150);
    promos.getStorePromo(view, 425, 1150, &first);
    d.wait(1200);
    expectNoOverlappingTextsIn(d.app());
    d.shoot(edition->pro ? "promo_tiles_pro" : "promo_tiles");
  }
}

}  // namespace
