/*
 * Shows the locally stored score lists as ranked rows beside a column of tabs. Building the screen
 * loads the scores document once into memory and opens the first tab. A tab press redraws the
 * tabs, notes which one is on show and passes its list on to be sorted and drawn as a fresh group
 * of rows. A reset writes the file first and touches the loaded copy after that write has
 * succeeded. Leaving purges the scene, so the next visit reads the file again.
 */
#include "game/scores.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/services/game_network.hpp"
#include "engine/services/services.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/game_network/gc_multiplayer.hpp"
#include "game/libraries/scores/scores.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/banners.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {
// The tab column on the left, top to bottom under the title.
constexpr float kTabX = 151, kTabTop = 160, kTabPitch = 74;
// A height of 66 in a pitch of 74 leaves 8 units between tabs. The fifteenth tab lands at 160 + 14
// * 74 = 1196; a sixteenth would land at 1270.
constexpr float kTabWidth = 250, kTabHeight = 66;

// The rows to the right of the column, on a panel of their own.
constexpr float kPanelLeft = 296, kPanelTop = 126, kPanelRight = 784, kPanelBottom = 982;
constexpr float kRowLeft = 322, kRowTop = 152, kRowPitch = 80, kRowSize = 31;

// "World Leaders" and, under it, "Back", at the bottom under the rows.
constexpr float kButtonsX = (kPanelLeft + kPanelRight) / 2;
constexpr float kWorldLeadersY = 1066, kBackY = 1180;
}  // namespace

void ScoresScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto background = d.newImageRect(&view(), "assets/themes/material/scores_background.png",
                                   eng::Display::kContentWidth, eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  addDrawerButton(app(), view());
  addTitle(app(), view(), "High Scores");

  for (std::size_t tab = 0; tab < scoresTabs.size(); ++tab) drawTab(tab, false);

  // The panel is given by centre and size, worked out from its edges: centre (540, 554), 488 wide
  // and 856 high. It is made before the rows, which have to lie on top of it.
  auto panel = d.newRoundedRect(&view(), (kPanelLeft + kPanelRight) / 2, (kPanelTop + kPanelBottom) / 2,
                                kPanelRight - kPanelLeft, kPanelBottom - kPanelTop, 24);
  panel->setFillColor({10, 16, 26, 255});
  panel->alpha = 0.55f;
  panel->setStrokeColor({23, 181, 148, 255});
  panel->setStrokeWidth(2);
  panel->name = "scores panel";

  addThemeButton(app(), view(), {.id = "world leaders", .label = "World Leaders", .x = kButtonsX, .y = kWorldLeadersY,
                                 .action = [this] { showLeaderboards(); }});

  // This has to come before showTab, which takes its list out of document_.
  document_ = app().module<Scores>().loadScoresFile();
  // The Career list opens the screen, and its tab says so.
  showTab(0);

  addThemeButton(app(), view(), {.id = "back", .label = "Back", .x = kButtonsX, .y = kBackY,
                                 .action = [&app = app()] { app.module<Navigation>().navigate(scenes::menu); }});
}

void ScoresScene::willEnter(const eng::SceneParams&) {
  app().module<Analytics>().logEvent("Scores");
  app().module<SideDrawer>().createDrawer(view());
  showMainBannerAd(app());
}

void ScoresScene::willExit() {
  app().module<SideDrawer>().closeDrawer(view());
  hideAds(app());
  // Every visit builds the screen afresh from the file.
  app().scenes().purgeScene(key());
}

ScoreList& ScoresScene::list(const char* scoreKey) {
  // A list the document lacks (the reset leaves Blocks out until the next start) shows as empty.
  return document_.lists[scoreKey];
}

void ScoresScene::drawTab(std::size_t tab, bool selected) {
  // Selection is a button option, so a change of look means building a new button in the same
  // slot. At the first draw the slot is still null and nothing is removed.
  if (auto& old = tabs_[tab]) old->removeSelf();
  tabs_[tab] = addThemeButton(app(), view(),
                              {.id = scoresTabs[tab].action,
                               .label = scoresTabs[tab].label,
                               .x = kTabX,
                               .y = kTabTop + kTabPitch * static_cast<float>(tab),
                               .width = kTabWidth,
                               .height = kTabHeight,
                               .fontSize = 30,
                               .selected = selected,
                               .action = [this, tab] { showTab(tab); }});
}

void ScoresScene::enableScoresButton(std::size_t tab) { drawTab(tab, true); }
void ScoresScene::disableScoresButton(std::size_t tab) { drawTab(tab, false); }

void ScoresScene::showTab(std::size_t tab) {
  // An index past the last tab changes nothing: the old rows and the old mark stay.
  if (tab >= scoresTabs.size()) return;
  enableScoresButton(tab);
  for (std::size_t other = 0; other < scoresTabs.size(); ++other)
    if (other != tab) disableScoresButton(other);
  // resetScores reads this later to redraw the list that the player is looking at.
  onShow_ = tab;
  displayHighScores(list(scoresTabs[tab].scoreKey));
}

void ScoresScene::displayHighScores(ScoreList& entries) {
  // The sort works on the list inside document_, not on a copy. Being stable, it keeps entries
  // with equal points in their file order.
  std::stable_sort(entries.begin(), entries.end(), [](const ScoreEntry& a, const ScoreEntry& b) { return a.points > b.points; });
  if (rows_) rows_->removeSelf();
  auto& d = app().display();
  rows_ = d.newGroup(&view());
  rows_->name = "score rows";
  // Ten rows fill the panel; a longer list (a hand-made file) closes up to stay on it.
  const float room = kPanelBottom - kRowTop - 24;
  // The room is 982 - 152 - 24 = 806. Ten entries would get 80.6 each and are held to 80; twenty
  // get 40.3. The empty case is split off to avoid a division by zero.
  const float pitch = entries.empty() ? kRowPitch : std::min(kRowPitch, room / static_cast<float>(entries.size()));
  // Letters shrink once 0.8 of the pitch falls below 31, which starts at 21 entries: 806 / 21 is
  // about 38.4, giving a size of about 30.7.
  const float size = std::min(kRowSize, pitch * 0.8f);
  for (std::size_t n = 0; n < entries.size(); ++n) {
    const ScoreEntry& entry = entries[n];
    std::string row = std::to_string(n + 1) + ". " + addCommas(entry.points) + ": " + entry.date;
    auto text = d.newText(rows_.get(), row, 0, 0, eng::FontFace::System, size);
    text->setAnchor(0, 0);
    text->x = kRowLeft, text->y = kRowTop + pitch * static_cast<float>(n);
  }
}

std::vector<std::string> ScoresScene::rowTexts() const {
  std::vector<std::string> texts;
  if (!rows_) return texts;
  // Rows are added to the group in rank order, so walking its children gives the texts from best
  // to worst.
  for (auto& child : rows_->children())
    if (child->kind() == eng::ObjectKind::Text) texts.push_back(static_cast<eng::Text&>(*child).text());
  return texts;
}

void ScoresScene::resetScores() {
  ScoresDocument emptied;
  // The document starts out blank and gets an empty list for each reset key, so no old entry is
  // carried over.
  for (const char* key : resetScoreKeys) emptied.lists[key] = {};
  if (!app().module<Scores>().globalSaveScoresFile(emptied)) {
    // The lists are still in the file: the screen keeps showing them.
    app().log().error("scores: the reset could not be written");
    return;
  }
  // The loaded copy is replaced after the file, so a failed write leaves screen and file in
  // agreement. The tab on show stays the same.
  document_ = std::move(emptied);
  displayHighScores(list(scoresTabs[onShow_].scoreKey));
}

void ScoresScene::showLeaderboards() {
  // The callbacks below capture the app and not this scene, because they may run after willExit
  // has purged it.
  eng::App& a = app();
  a.module<Analytics>().logEvent("Showing Leaderboards");
  auto& gc = a.module<GcMultiplayer>();
  // The answer may come after the screen has gone: the view then opens over whatever shows.
  if (a.module<Virarivi>().settings().amazon) {
    gc.gameCircleLogin([&a] {
      // The pointer is fetched again when the login answers, and without one no overlay is opened.
      if (auto* circle = a.module<GcMultiplayer>().gamecircle()) circle->showLeaderboardOverlay();
    });
  } else {
    gc.playerLogin([&a](const eng::GamePlayer&) { a.services().gameNetwork().showLeaderboards(); });
  }
}

void registerScoresScene(eng::App& app) {
  app.scenes().registerScene(scenes::scores, [](eng::App& a) { return std::make_unique<ScoresScene>(a); });
}

}  // namespace lintrel
