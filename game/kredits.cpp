/*
 * Shows the build's version and the pages of credits, with Prev and Next to turn them. create lays
 * out the parts that stay and measures the version and thanks texts to find where the credit lines
 * may start, which it keeps in linesTop_. showPage replaces the lines from there down, sets both
 * buttons and is the one place that changes currentPage_; it needs create to have run first.
 * willEnter opens the drawer, logs the visit, asks for the banner and shows the first page, and
 * willExit closes the drawer and hides the ads.
 */
#include "game/kredits.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/helper/link_actions.hpp"
#include "game/libraries/virariviui/theme_image_button.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/banners.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"

namespace lintrel {

// What the game is made of, truthfully: every picture and sound is made by our own generator at
// build time, and the fonts and libraries come from Debian.
const std::array<KreditPage, 3> kreditPages{{
    {"Every sound in the game is synthesised by the Lintrel asset generator each time the game is built.",
     "High score and game start sounds: bright chimes built from layered sine partials.",
     "Move and scene-change sounds: short clicks and soft whooshes.",
     "Score sounds: the triple-score chime that rings for every clear, plain or bonus.",
     "Low time and game over sounds: an alarm pulse and a falling bell.",
     "Bomb sound: a burst of filtered noise with a low thump.",
     "Power-up sounds: the scissors snip, the fan's swirl and the speed-up sweep.",
     "Zyn cap sound: a bright coin ring."},
    {"Lobby music: a ten-second loop written for the menus, with its own bass line.",
     "Board music: a fifteen-second loop written for the board.",
     "System font: DejaVu Sans, from the Debian package fonts-dejavu-core, under its free licence.",
     "Display font: Rufscript, from the Debian package fonts-rufscript, under its free licence.",
     "Bold font: DejaVu Sans Bold, from the same DejaVu package.",
     "Engine: SDL2 with SDL_image, SDL_ttf and SDL_mixer, drawing through SDL's software and window renderers.",
     "Network and documents: libcurl for the news and games lists, nlohmann/json for every saved file.",
     "Quality: GoogleTest for the test suite and Google Benchmark for the speed checks."},
    {"Circles, buttons, panels and icons: drawn by code each time the game is built.",
     "Backgrounds and space pictures: painted by the asset generator from gradients and noise.",
     "Profile badges and their borders: drawn by the asset generator.",
     "Challenge Mode tiles: drawn from the game's own circles.",
     "Tutorial pictures: the arrows, dots and gestures, drawn by code.",
     "Thanks to every player for every game played and every score shared.",
     "Thanks to the free software communities whose work this game stands on.",
     "Made with care by the Lintrel team."},
}};

namespace {
// The text column under the title.
constexpr float kLeft = 40, kWidth = 720;
// Only the version text has a fixed top. What follows is placed from measured heights, so a longer
// version text pushes the rest down instead of running into it.
constexpr float kVersionTop = 140, kVersionSize = 28, kThanksGap = 26, kThanksSize = 28, kLineSize = 25;
// Paging at the bottom right, Prev left of Next.
constexpr float kButtonsY = 1190, kNextX = 730, kPrevX = 630;

// The social network's page of the game, from the page id setting.
std::string socialPageAddress(const std::string& pageId) {
  // Without a page id there is no address to build, so the sentence becomes "Visit us at our
  // Facebook page to keep in touch...".
  return pageId.empty() ? "our Facebook page" : socialPageUrl(pageId);
}

// Adds a left-aligned text that wraps at kWidth, so its height depends on the string. The top-left
// anchor makes y the top edge, and callers rely on that when they place the next text at y plus
// height.
std::shared_ptr<eng::Text> addWrapped(eng::App& app, eng::Group& view, const std::string& text, float top, float size,
                                      eng::Color color = {255, 255, 255, 255}) {
  auto line = app.display().newText(
      &view, {.text = text, .fontSize = size, .color = color, .align = eng::TextAlign::Left, .width = kWidth});
  line->setAnchor(0, 0);
  line->x = kLeft, line->y = top;
  return line;
}
}  // namespace

// Takes both parts as arguments and reads no scene state, so it works without a built screen.
std::string KreditsScene::versionText(const std::string& buildTag, const std::string& pageAddress) {
  return "Version " + buildTag + ". Visit us at " + pageAddress +
         " to keep in touch with our players and developers.";
}

void KreditsScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto background = d.newImageRect(&view(), "assets/themes/material/blankmenu_background.png",
                                   eng::Display::kContentWidth, eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  addDrawerButton(app(), view());
  addTitle(app(), view(), "Credits");

  auto& lib = app().module<Virarivi>();
  version_ = addWrapped(app(), view(), versionText(lib.settings().buildTag, socialPageAddress(lib.serviceSettings().facebookPageId)),
                        kVersionTop, kVersionSize);
  // If the version text wraps to a height of 70, this one starts at 140 + 70 + 26 = 236.
  auto thanks = addWrapped(app(), view(), "Thanks to the following artists for providing content via various licenses:",
                           version_->y + version_->height() + kThanksGap, kThanksSize, {88, 226, 193, 255});
  // The credit lines get a little more room above them, 26 + 6 = 32, than the thanks text has.
  linesTop_ = thanks->y + thanks->height() + kThanksGap + 6;

  // Both handlers capture this scene, so they must not run once it is gone.
  prev_ = addThemeImageButton(app(), view(), "prev", "prev_button", kPrevX, kButtonsY, [this] { showPrev(); });
  next_ = addThemeImageButton(app(), view(), "next", "next_button", kNextX, kButtonsY, [this] { showNext(); });
  // Both start dimmed because no page is shown yet. The showPage call in willEnter then turns Next
  // on and leaves Prev off.
  setPagingEnabled(*prev_, false, S_disabledAlpha);
  setPagingEnabled(*next_, false, S_disabledAlpha);
}

void KreditsScene::willEnter(const eng::SceneParams&) {
  app().module<SideDrawer>().createDrawer(view());
  app().module<Analytics>().logEvent("Credits Screen");
  showMainBannerAd(app());
  showPage(1);
}

void KreditsScene::willExit() {
  app().module<SideDrawer>().closeDrawer(view());
  hideAds(app());
}

// Pages count from 1 and a number out of range is clamped: showPrev on page 1 asks for 0 and gets
// 1, showNext on page 3 asks for 4 and gets 3. That is why showNext and showPrev need no check of
// their own. A clamped call still rebuilds the lines.
void KreditsScene::showPage(int page) {
  const int pageCount = static_cast<int>(kreditPages.size());
  currentPage_ = std::clamp(page, 1, pageCount);
  // The old lines must leave the view before the vector is cleared, since clearing only drops this
  // scene's own references to them.
  for (auto& line : lines_) line->removeSelf();
  lines_.clear();
  float top = linesTop_;
  for (const char* text : kreditPages[currentPage_ - 1]) {
    auto line = addWrapped(app(), view(), text, top, kLineSize, {214, 224, 232, 255});
    // Lines wrap to different heights, so each top comes from the line before: one at 400 that is
    // 60 high puts the next at 400 + 60 + 18 = 478.
    top = line->y + line->height() + S_lineGap;
    lines_.push_back(std::move(line));
  }
  // Page 1 of 3 has only Next enabled, page 2 has both and page 3 has only Prev.
  setPagingEnabled(*next_, currentPage_ < pageCount, S_disabledAlpha);
  setPagingEnabled(*prev_, currentPage_ > 1, S_disabledAlpha);
}

void registerKreditsScene(eng::App& app) {
  app.scenes().registerScene(scenes::kredits, [](eng::App& a) { return std::make_unique<KreditsScene>(a); });
}

}  // namespace lintrel
