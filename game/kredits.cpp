#include "game/kredits.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/ourgames/image_button.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/banners.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"

namespace lintrel {

const std::array<KreditPage, 3> kreditPages{{
    {"High score sound: \"Fanfare Rise\" by Marten Sollis, via Open Sound Archive (opensoundarchive.org).",
     "Game start sound: \"Ready Chime\" by Ilse Varga, via Freesamples Commons (freesamplescommons.net).",
     "Move sound: \"Soft Click 3\" by Tomasz Brel, via Open Sound Archive (opensoundarchive.org).",
     "Game end sound: \"Final Bell\" by Quillon Audio, via quillonaudio.com.",
     "Low time sound: \"Tick Alarm\" by Renata Ossen, via Freesamples Commons (freesamplescommons.net).",
     "Drop sound: \"Stone Drop\" by Harlo Becke, via Open Sound Archive (opensoundarchive.org).",
     "Change sound: \"Whoosh Short\" by Quillon Audio, via quillonaudio.com.",
     "Score sound single: \"Pop One\" by Anika Deller, via Freesamples Commons (freesamplescommons.net)."},
    {"Score sounds double and triple: \"Pop Two\" and \"Pop Three\" by Anika Deller, via Freesamples Commons.",
     "Score sound quad: \"Sparkle Up\" by Jovan Miric, via Open Sound Archive (opensoundarchive.org).",
     "Score sound penta: \"Crystal Burst\" by Jovan Miric, via Open Sound Archive (opensoundarchive.org).",
     "Fan power-up sound: \"Wind Spin\" by Harlo Becke, via Open Sound Archive (opensoundarchive.org).",
     "Lobby music: \"Harbour Lights\" by Edda Morrow, via Morrow Music (morrowmusic.com).",
     "Game music: \"Circuit Chase\" by Pavel Istrin, via Loop Yard (loopyard.net).",
     "Primary font: \"Orbal Sans\" by Lettera Type Foundry, under the Open Font License.",
     "Second font: \"Noto Sans\" by Google, under the Open Font License."},
    {"Profile badges: the \"Sports Pack\" by Iconhaus (iconhaus.com).",
     "Gesture icons: the \"Touch Gestures\" set by Wren Fielding, via Glyph Commons (glyphcommons.org).",
     "Social-network icons: the \"Flat Social\" set by Nadia Okoro, via Glyph Commons (glyphcommons.org).",
     "Various other icons: the \"Interface Essentials\" set by Iconhaus (iconhaus.com).",
     "Various other icons: \"Line Icons\" by Sam Heller, via Glyph Commons (glyphcommons.org).",
     "Button art: \"Round Buttons\" by Pixelwerk Studio (pixelwerk.de).",
     "Background textures: \"Night Grid\" by Tove Lind, via Texture Commons (texturecommons.org).",
     "Sound editing: Audiograph Tools by Bellweather Software (bellweather.io)."},
}};

namespace {
// The text column under the title.
constexpr float kLeft = 40, kWidth = 720;
constexpr float kVersionTop = 140, kVersionSize = 28, kThanksGap = 26, kThanksSize = 28, kLineSize = 25;
// Paging at the bottom right, Prev left of Next.
constexpr float kButtonsY = 1190, kNextX = 730, kPrevX = 630;

// The social network's page of the game, from the page id setting.
std::string socialPageAddress(const std::string& pageId) {
  return pageId.empty() ? "our Facebook page" : "https://www.facebook.com/" + pageId;
}

std::shared_ptr<eng::Text> addWrapped(eng::App& app, eng::Group& view, const std::string& text, float top, float size,
                                      eng::Color color = {255, 255, 255, 255}) {
  auto line = app.display().newText(
      &view, {.text = text, .fontSize = size, .color = color, .align = eng::TextAlign::Left, .width = kWidth});
  line->setAnchor(0, 0);
  line->x = kLeft, line->y = top;
  return line;
}
}  // namespace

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
  auto thanks = addWrapped(app(), view(), "Thanks to the following artists for providing content via various licenses:",
                           version_->y + version_->height() + kThanksGap, kThanksSize, {88, 226, 193, 255});
  linesTop_ = thanks->y + thanks->height() + kThanksGap + 6;

  prev_ = addThemeImageButton(app(), view(), "prev", "prev_button", kPrevX, kButtonsY, [this] { showPrev(); });
  next_ = addThemeImageButton(app(), view(), "next", "next_button", kNextX, kButtonsY, [this] { showNext(); });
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

void KreditsScene::showPage(int page) {
  const int pageCount = static_cast<int>(kreditPages.size());
  currentPage_ = std::clamp(page, 1, pageCount);
  for (auto& line : lines_) line->removeSelf();
  lines_.clear();
  float top = linesTop_;
  for (const char* text : kreditPages[currentPage_ - 1]) {
    auto line = addWrapped(app(), view(), text, top, kLineSize, {214, 224, 232, 255});
    top = line->y + line->height() + S_lineGap;
    lines_.push_back(std::move(line));
  }
  setPagingEnabled(*next_, currentPage_ < pageCount, S_disabledAlpha);
  setPagingEnabled(*prev_, currentPage_ > 1, S_disabledAlpha);
}

void registerKreditsScene(eng::App& app) {
  app.scenes().registerScene(scenes::kredits, [](eng::App& a) { return std::make_unique<KreditsScene>(a); });
}

}  // namespace lintrel
