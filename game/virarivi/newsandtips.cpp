// The news page. A full web view inside the game would mean carrying a browser engine for a page
// or two of news; the page shows the item's title and address instead and hands the address to the
// system browser.
#include "game/virarivi/newsandtips.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/native/url_opener.hpp"
#include "engine/net/url.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/settings.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/promos/news_item.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {

constexpr float kScreenW = eng::Display::kContentWidth, kScreenH = eng::Display::kContentHeight;
constexpr float kTitleBar = 100;  // the panel's title bar; the page stands below it
constexpr float kTextWidth = 640;

constexpr eng::Color kPanelGreen{14, 84, 62, 255}, kBarGreen{8, 56, 42, 255};
constexpr eng::Color kAddressColour{140, 236, 204, 255};
constexpr eng::Color kCardGreen{9, 62, 46, 255}, kCardRim{60, 196, 140, 255};
constexpr float kCardWidth = 720;

// The address as the page writes it: its host and path, no query or fragment, and cut short where
// it would run past the card (the browser still gets the whole address).
std::string shownAddress(eng::App& app, const std::string& url, eng::FontFace font, float size) {
  std::string shown = eng::urlForLog(url);
  shown = shown.substr(shown.find("://") + 3);
  auto& measurer = app.display().measurer();
  auto fits = [&](const std::string& s) { return measurer.measureLine(font, size, s).x <= kTextWidth; };
  if (fits(shown)) return shown;
  while (!shown.empty() && !fits(shown + "...")) shown.pop_back();
  return shown + "...";
}

std::shared_ptr<eng::Text> pageText(eng::App& app, eng::Group& group, const std::string& text, float y,
                                    eng::FontFace font, float size, eng::Color colour) {
  eng::TextOptions t;
  t.text = text;
  t.x = kScreenW / 2, t.y = y;
  t.font = font, t.fontSize = size;
  t.color = colour;
  t.width = kTextWidth;
  t.align = eng::TextAlign::Center;
  return app.display().newText(&group, t);
}

}  // namespace

void NewsAndTipsScene::create(const eng::SceneParams&) {
  app().module<Analytics>().logEvent("News and Tips");
  auto& d = app().display();
  auto panel = d.newRect(&view(), kScreenW / 2, kScreenH / 2, kScreenW, kScreenH);
  panel->setFillColor(kPanelGreen);
  // A touch on the panel never reaches the screen the page was opened over.
  panel->addTouchListener([](eng::TouchEvent&) { return true; });
  auto bar = d.newRect(&view(), kScreenW / 2, kTitleBar / 2, kScreenW, kTitleBar);
  bar->setFillColor(kBarGreen);

  eng::TextOptions t;
  t.text = "News and Tips";
  t.x = 30, t.y = kTitleBar / 2;
  t.fontSize = 45;
  t.align = eng::TextAlign::Left;
  auto title = d.newText(&view(), t);
  title->setAnchor(0, 0.5f);
  title->name = "title";

  eng::ButtonOptions o;
  o.id = "news close";
  o.defaultFile = "assets/themes/material/news_close.png";
  o.overFile = "assets/themes/material/news_close_over.png";
  o.width = o.height = 80;
  o.onRelease = [&a = app()](eng::ButtonEvent&) { return a.module<Navigation>().navigateToMenu(); };
  closeButton_ = eng::Button::create(app(), &view(), o);
  closeButton_->x = kScreenW - 20 - 40, closeButton_->y = kTitleBar / 2;
}

void NewsAndTipsScene::willEnter(const eng::SceneParams& params) {
  auto& link = app().module<Virarivi>().sceneHandoffs.newTipsLink;
  std::string address = link ? *link : app().module<eng::Settings>().get(S_defaultNewsPageSetting);
  link.reset();  // used once
  // The address came with the news from outside the game: only https addresses are offered.
  address_ = isNewsAddress(address) ? address : "";
  showPage(textOr(params, S_newsTitleParam, ""));
}

void NewsAndTipsScene::showPage(const std::string& title) {
  if (page_) page_->removeSelf();
  auto& d = app().display();
  page_ = d.newGroup(&view());
  page_->name = "news page";
  openButton_.reset();

  // A card in the middle of the space under the title bar, the emblem standing on its top edge.
  const float cardTop = 390, cardHeight = address_.empty() ? 300 : 500;
  auto card = d.newRoundedRect(page_.get(), kScreenW / 2, cardTop + cardHeight / 2, kCardWidth, cardHeight, 36);
  card->setFillColor(kCardGreen);
  card->setStrokeColor(kCardRim);
  card->setStrokeWidth(2);
  d.newImageRect(page_.get(), "assets/themes/material/news_emblem.png", 140, 140)->setPosition(kScreenW / 2, cardTop);

  float y = cardTop + 130;
  if (address_.empty()) {
    pageText(app(), *page_, "There is no news page to show right now.", y + 40, eng::FontFace::System, 34,
             {255, 255, 255, 255});
    return;
  }
  if (!title.empty()) {
    auto heading = pageText(app(), *page_, title, y, eng::FontFace::SystemBold, 44, {255, 255, 255, 255});
    y += heading->height() / 2 + 60;
  }
  pageText(app(), *page_, shownAddress(app(), address_, eng::FontFace::System, 28), y, eng::FontFace::System, 28,
           kAddressColour)
      ->name = "address";
  pageText(app(), *page_, "The page opens in your browser.", y + 70, eng::FontFace::System, 28,
           {220, 236, 230, 255});
  openButton_ = addThemeButton(app(), *page_, {.id = "open in browser", .label = "Open in Browser",
                                               .y = cardTop + cardHeight - 100, .fontSize = 36, .action = [this] {
                                                 app().module<eng::UrlOpener>().open(address_);
                                               }});
}

void NewsAndTipsScene::willExit() {
  // The page goes with the visit, as a web view would, so nothing of it stands over the next screen.
  if (page_) page_->removeSelf();
  page_.reset();
  openButton_.reset();
}

void registerNewsAndTipsScene(eng::App& app) {
  app.scenes().registerScene(S_newsAndTipsKey, [](eng::App& a) { return std::make_unique<NewsAndTipsScene>(a); });
}

}  // namespace lintrel
