/*
 * Shows a list of games in pages of four tiles, each tile opening its game's store page when
 * tapped. Entering the scene asks the cloud for the list; the answer is turned into entries, or
 * replaced by the built-in list, then the pages are laid out and the icons fetched. Tiles lie in
 * one flat vector across the pages, so an index gives both the tile and, by its remainder, its
 * slot. currentPage_ counts from 1, and 0 means there are no pages. Leaving cancels the downloads,
 * empties this state and purges the scene.
 */
#include "game/ourgames.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "engine/core/app.hpp"
#include "engine/core/owned_event.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/native/url_opener.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/services/cloud_documents.hpp"
#include "engine/services/services.hpp"
#include "engine/system/files.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/virariviui/theme_image_button.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"

namespace lintrel {

namespace {
// Four slots one under the other between the title and the buttons.
constexpr float kSlotTop = 170, kSlotPitch = 250;
// The icon covers x 40 to 190 and the text 215 to 765, which leaves a gap of 25 between them.
constexpr float kIconLeft = 40, kIconSize = 150;
constexpr float kTextLeft = 215, kTextWidth = 550;
// The title size serves twice in addTile, to draw the title and to measure its rows for the
// underline, so both uses must keep the same value.
constexpr float kTitleSize = 34, kDescriptionSize = 24;
// Paging at the bottom right, Back at the bottom left.
constexpr float kButtonsY = 1190, kNextX = 730, kPrevX = 630, kBackX = 75;
}  // namespace

std::string OurGamesScene::iconFileName(const std::string& iconUrl) {
  // FNV-1a: the same name for an address on every run, another for another address. Pictures are
  // kept by file name while the game runs, so a name must never come to stand for another game.
  std::uint64_t hash = 14695981039346656037ull;
  // The unsigned char keeps bytes above 127 from being sign-extended into the upper bits, and the
  // unsigned multiplication wraps modulo 2^64 by definition.
  for (unsigned char c : iconUrl) hash = (hash ^ c) * 1099511628211ull;
  // Sixteen hex digits and the closing null; the zero padding gives every name the same length.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("ourgames_icon_") + hex + ".png";
}

// Builds only the fixed parts of the page. The tiles wait for the cloud's answer, and
// refreshPaging relies on the buttons made here.
void OurGamesScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto background = d.newImageRect(&view(), "assets/themes/material/fullmenu_background.png",
                                   eng::Display::kContentWidth, eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  addDrawerButton(app(), view());
  addTitle(app(), view(), "Kestrane Games");

  prev_ = addThemeImageButton(app(), view(), "prev", "prev_button", kPrevX, kButtonsY, [this] { showPrev(); });
  next_ = addThemeImageButton(app(), view(), "next", "next_button", kNextX, kButtonsY, [this] { showNext(); });
  back_ = addThemeImageButton(app(), view(), "back", "back_small_button", kBackX, kButtonsY,
                      [&a = app()] { a.module<Navigation>().navigate(scenes::menu); });
  // There is nothing to turn to until buildPages has run, which sets both buttons again through
  // refreshPaging.
  setPagingEnabled(*prev_, false, S_disabledAlpha);
  setPagingEnabled(*next_, false, S_disabledAlpha);
}

void OurGamesScene::willEnter(const eng::SceneParams&) {
  app().module<SideDrawer>().createDrawer(view());
  readList();
}

// clearPage comes before the purge because it still works on this scene's buttons and groups.
void OurGamesScene::willExit() {
  app().module<SideDrawer>().closeDrawer(view());
  clearPage();
  // The next visit builds the page anew and reads the cloud again.
  app().scenes().purgeScene(key());
}

// Downloads are cancelled before the tiles go, since their handlers look tiles up by index. The
// tile groups were made inside the page groups, so only the pages are removed one by one.
void OurGamesScene::clearPage() {
  for (auto id : downloads_) app().services().http().cancel(id);
  downloads_.clear();
  for (auto& page : pages_) page->removeSelf();
  pages_.clear();
  tiles_.clear();
  // With 0 here and no pages, showNext and showPrev do nothing: 0 < 0 and 0 > 1 both fail.
  currentPage_ = 0;
  for (auto* button : {prev_.get(), next_.get()}) {
    button->visible = false;
    button->setEnabled(false);
  }
}

// Hands the keys to the store before asking it for the documents. The page stays without tiles
// until takeAnswer is called.
void OurGamesScene::readList() {
  const ServiceSettings& keys = app().module<Virarivi>().serviceSettings();
  auto& cloud = app().services().cloudDocuments();
  cloud.init(keys.gamesCloudApiKey, keys.gamesCloudSecretKey);
  // Answers still on their way when the visit ends are dropped.
  cloud.readAll(S_ourGamesDatabaseName, S_ourGamesCollectionName,
                eng::whileOwned(app(), owner(), [this](const eng::CloudAnswer& answer) { takeAnswer(answer); }));
}

// Each outcome ends in buildPages. An entries value that was never set means no list could be had;
// a list that was read but holds nothing is a different case and is kept.
void OurGamesScene::takeAnswer(const eng::CloudAnswer& answer) {
  const std::string& running = app().module<Virarivi>().serviceSettings().playPackageName;
  std::optional<std::vector<OurGamesEntry>> entries;
  if (answer.status == eng::CloudAnswer::Status::Unavailable) {
    // No cloud address in the settings: no error, the built-in list is the list.
    app().log().debug("### ourgames: no cloud store is configured; the built-in list shows");
  } else if (!answer.ok()) {
    app().log().info("ourgames: the cloud list could not be read (" + answer.error + "); the built-in list shows");
  } else if (answer.documents.empty()) {
    app().log().info("ourgames: the cloud holds no list; the built-in list shows");
  } else {
    // When the answer holds several documents, the last one is the list.
    entries = readOurGames(answer.documents.back().body, running);
    if (!entries) app().log().info("ourgames: the cloud document has no list of games; the built-in list shows");
  }
  // Only a missing list is replaced. An empty one goes through as it is and gives no pages and two
  // disabled paging buttons.
  if (!entries) entries = readOurGames(builtInOurGames(), running);
  buildPages(entries.value_or(std::vector<OurGamesEntry>{}));
}

// Expects pages_ and tiles_ to be empty, because i serves as the index of both the entry and its
// tile. Six entries make two pages: 0 to 3 fill the first, then 4 opens the second and 4 and 5
// take its slots 0 and 1.
void OurGamesScene::buildPages(const std::vector<OurGamesEntry>& entries) {
  auto& d = app().display();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i % S_tilesPerPage == 0) {
      auto page = d.newGroup(&view());
      page->name = "ourgames page " + std::to_string(pages_.size() + 1);
      pages_.push_back(page);
    }
    // The tile must be in the vector before addTile, which looks it up by index.
    tiles_.push_back({.entry = entries[i]});
    addTile(i, *pages_.back(), static_cast<int>(i % S_tilesPerPage));
  }
  // The later pages start in the same hidden state in which turnTo leaves a page.
  for (std::size_t p = 1; p < pages_.size(); ++p) pages_[p]->visible = false, pages_[p]->alpha = 0;
  currentPage_ = pages_.empty() ? 0 : 1;
  refreshPaging();
  // A loop of its own, so that tiles_ has stopped growing and each tile has its group before an
  // icon is drawn; an entry without an address is drawn at once.
  for (std::size_t i = 0; i < tiles_.size(); ++i) fetchIcon(i);
}

// The index counts across all pages, while the slot, 0 to 3, is the place on the given page.
void OurGamesScene::addTile(std::size_t index, eng::Group& page, int slot) {
  auto& d = app().display();
  Tile& tile = tiles_[index];
  tile.group = d.newGroup(&page);
  tile.group->name = "ourgames tile " + tile.entry.title;
  // Slot 2, for example, starts at 170 + 250 * 2 = 670.
  const float top = kSlotTop + kSlotPitch * static_cast<float>(slot);

  // Room for the icon: the slot's own shade until a picture arrives.
  auto frame = d.newRoundedRect(tile.group.get(), kIconLeft + kIconSize / 2, top + kIconSize / 2, kIconSize,
                                kIconSize, 22);
  frame->setFillColor({10, 16, 26, 255});
  frame->alpha = 0.45f;

  auto title = d.newText(tile.group.get(), {.text = tile.entry.title,
                                            .font = eng::FontFace::SystemBold,
                                            .fontSize = kTitleSize,
                                            .align = eng::TextAlign::Left,
                                            .width = kTextWidth});
  title->setAnchor(0, 0);
  title->x = kTextLeft, title->y = top;
  // Under the title's own words, the longest of its rows.
  float titleWidth = 0;
  // A wrapped title has several rows: with rows 480 and 310 wide, the underline becomes 480 wide.
  for (const std::string& row : title->lines())
    titleWidth = std::max(titleWidth, d.measurer().measureLine(eng::FontFace::SystemBold, kTitleSize, row).x);
  // Placed from the title's real height, so a title of more rows pushes the underline and the
  // description down.
  auto underline = d.newRect(tile.group.get(), kTextLeft, title->y + title->height() + 2,
                             std::min(titleWidth, kTextWidth), 2);
  underline->setAnchor(0, 0);
  auto description = d.newText(tile.group.get(), {.text = tile.entry.description,
                                                  .fontSize = kDescriptionSize,
                                                  .color = {200, 214, 222, 255},
                                                  .align = eng::TextAlign::Left,
                                                  .width = kTextWidth});
  description->setAnchor(0, 0);
  description->x = kTextLeft, description->y = underline->y + 14;

  // The icon does not exist yet; drawIcon gives it a handler of its own.
  auto onTouch = storeTouch(index);
  title->addTouchListener(onTouch);
  description->addTouchListener(onTouch);
  frame->addTouchListener(onTouch);
}

void OurGamesScene::fetchIcon(std::size_t index) {
  const OurGamesEntry& entry = tiles_[index].entry;
  if (entry.iconUrl.empty()) {
    drawIcon(index, entry.noNetworkIcon);
    return;
  }
  // The id is kept so that clearPage can cancel the request. The handler holds the index and looks
  // the tile up afresh when the download ends.
  downloads_.push_back(app().services().http().download(
      entry.iconUrl, iconFileName(entry.iconUrl),
      eng::whileOwned(app(), owner(), [this, index](const eng::HttpResponse& response) {
        if (index >= tiles_.size()) return;
        if (!response.ok())
          app().log().debug("### ourgames: icon " + std::to_string(index + 1) + " not fetched (" + response.message + ")");
        // The picture's file by its whole path: a relative one would be read among the assets.
        drawIcon(index, response.ok() ? std::filesystem::absolute(response.file).string()
                                      : tiles_[index].entry.noNetworkIcon);
      })));
}

// Draws into the tile's own group, so an icon that arrives for a hidden page stays hidden with it.
void OurGamesScene::drawIcon(std::size_t index, const std::string& path) {
  Tile& tile = tiles_[index];
  if (tile.icon) tile.icon->removeSelf();
  std::string shown = path;
  // A file that is there but is no picture the engine can read: the shipped one instead.
  if (app().display().imageSize(shown).x <= 0) shown = tile.entry.noNetworkIcon;
  // The same remainder as in buildPages, so the picture lands on its frame: index 5 gives slot 1
  // and y 420.
  const int slot = static_cast<int>(index % S_tilesPerPage);
  tile.icon = app().display().newImageRect(tile.group.get(), shown, kIconSize, kIconSize);
  tile.icon->setAnchor(0, 0);
  tile.icon->x = kIconLeft, tile.icon->y = kSlotTop + kSlotPitch * static_cast<float>(slot);
  tile.icon->addTouchListener(storeTouch(index));
  // The path after the fallback, so it names the picture really drawn.
  tile.iconPath = shown;
}

eng::DisplayObject::TouchHandler OurGamesScene::storeTouch(std::size_t index) {
  // One store page per tap: the lift of the finger opens it, the other phases are only taken.
  return [this, index](eng::TouchEvent& ev) {
    if (ev.phase == eng::TouchPhase::Ended) openStore(index);
    return true;
  };
}

// The event is logged before the address is checked, so a tap counts even when the game has no
// store page here.
void OurGamesScene::openStore(std::size_t index) {
  if (index >= tiles_.size()) return;
  const OurGamesEntry& entry = tiles_[index].entry;
  auto& lib = app().module<Virarivi>();
  std::string url = ourGamesStoreUrl(entry, lib.deviceIsAndroid(), lib.deviceIsKindle());
  app().module<Analytics>().logEvent("Opening " + entry.title);
  if (url.empty()) {
    app().log().info("ourgames: " + entry.title + " has no store page on this platform");
    return;
  }
  app().module<eng::UrlOpener>().open(url);
}

void OurGamesScene::showNext() {
  if (currentPage_ < static_cast<int>(pages_.size())) turnTo(currentPage_ + 1);
}

void OurGamesScene::showPrev() {
  if (currentPage_ > 1) turnTo(currentPage_ - 1);
}

// Both page and currentPage_ must lie between 1 and the number of pages, as the vector is indexed
// without a check; showNext and showPrev test this before calling.
void OurGamesScene::turnTo(int page) {
  auto& leaving = *pages_[currentPage_ - 1];
  leaving.visible = false, leaving.alpha = 0;
  auto& coming = *pages_[page - 1];
  coming.visible = true, coming.alpha = 1;
  currentPage_ = page;
  refreshPaging();
}

// With two pages, page 1 enables only Next and page 2 only Prev; with no pages both are off.
void OurGamesScene::refreshPaging() {
  setPagingEnabled(*next_, currentPage_ >= 1 && currentPage_ < static_cast<int>(pages_.size()), S_disabledAlpha);
  setPagingEnabled(*prev_, currentPage_ > 1, S_disabledAlpha);
}

// A factory is registered, not a scene, so a new one can be made after each purge.
void registerOurGamesScene(eng::App& app) {
  app.scenes().registerScene(scenes::ourgames, [](eng::App& a) { return std::make_unique<OurGamesScene>(a); });
}

}  // namespace lintrel
