// The career history: the current profile's stored games, one record a page, newest first, with
// the share to the career leaderboard and, for a match, the opponent's side.
#include "game/virarivi/gamehistory.hpp"

#include <memory>
#include <optional>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviui/banners.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/leaderboard_ids.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/record_figures.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/share_score.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/store_promos.hpp"
#include "game/libraries/virariviui/theme_button.hpp"
#include "game/libraries/virariviui/theme_image_button.hpp"

namespace lintrel {

namespace vg = virarivigame;
namespace vp = virariviprofile;

// The checks run from broad to narrow: solo returns at once, then a match is casual or, for any
// other match type, ranked. A gameType outside the four kinds adds nothing, so such a match reads
// just "Casual" or "Ranked".
std::string historyGameType(const GameRecord& record) {
  if (!record.isMatch()) return "Solo";
  std::string label = record.matchType == S_casualMatchType ? "Casual" : "Ranked";
  const std::string& type = record.gameType;
  if (type == S_multiDeathMatch) label += " Death Match";
  if (type == S_multiBestThree) label += " Best of Three";
  if (type == S_multiBestFive) label += " Best of Five";
  if (type == S_multiBattleRoyale) label += " Battle Royale";
  return label;
}

namespace {

constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
constexpr float kShareY = 205, kControlsY = 1045, kPromoY = 1110;
constexpr float kBackX = 140, kOpponentX = 400, kPrevX = 625, kNextX = 715;
constexpr float kDisabledAlpha = 0.4f;
constexpr eng::Color kTealBand{23, 181, 148, 60};
const char* const kEmptyNotice = "No history available. Time to play some games!";

// The values index the page's rows, so their order must match kLabels: three leading labels, the
// played rows, two trailing ones. PlayTime is 3 and Pentas 9, which gives seven played rows and
// puts PowerUps at 10. A new row needs its place in both lists.
enum Row { Type, Final, StartTime, PlayTime, BonusTime, Moves, Doubles, Triples, Quads, Pentas, PowerUps, Experience };
// PlayTime to Pentas are the played rows, which figures::playRows labels and fills.
static_assert(Pentas - PlayTime + 1 == figures::kPlayRowCount);
const std::vector<std::string> kLabels =
    figures::pageLabels({"Game Type: ", "Final Score: ", "Start Time: "}, {"Power-Ups Used: ", "Experience: "});

class GameHistoryScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  // Builds what stays the same between visits; the figures are filled in later by willEnter
  // through populateGameDetails. The order counts: page_ must exist before its rows and buttons,
  // and rows_ and opponent_ before the tooltips take them as targets.
  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    auto background = d.newImageRect(&view(), "assets/themes/material/fullmenu_background.png", kW, kH);
    background->setAnchor(0, 0);
    addDrawerButton(app(), view());
    addTitle(app(), view(), "Career History");

    // Share hangs on the view and not on page_, so populateGameDetails has to hide and disable it
    // separately when there is no game.
    share_ = addThemeButton(app(), view(), {.id = "share", .label = "Share", .y = kShareY, .fontSize = 50,
                                            .action = [this] { confirmShare(); }});
    page_ = d.newGroup(&view());
    page_->name = "history page";
    rows_ = std::make_unique<FigureRows>(app(), *page_, kLabels, kTealBand);
    // Has no parent group, so it is not part of the page; it only carries the shown game's final
    // score to shareScore.
    scoreText_ = d.newText(nullptr, "0", 0, 0, eng::FontFace::System, 10);

    prev_ = addThemeImageButton(app(), *page_, "prev", "prev_button", kPrevX, kControlsY, [this] { step(+1); });
    next_ = addThemeImageButton(app(), *page_, "next", "next_button", kNextX, kControlsY, [this] { step(-1); });
    addOpponentButton();
    addBackButton();

    auto& helper = app().module<Helper>();
    // A tooltip record that the helper does not have is skipped, so the screen still builds
    // without it.
    auto target = [&](int n, const eng::ObjectPtr& o) {
      if (Tooltip* r = helper.record(scenes::gameHistory, n)) r->setTarget(o);
    };
    target(5, labelPtr(Final));
    target(6, labelPtr(BonusTime));
    target(7, labelPtr(PowerUps));
    target(8, labelPtr(Experience));
    target(9, opponent_);
  }

  // Reads the history afresh on each visit, since games or the current profile may have changed
  // since the last one. Without a profile or a stored history the list stays empty and the notice
  // takes the page's place.
  void willEnter(const eng::SceneParams&) override {
    app().module<Analytics>().logEvent("Game History");
    auto& lib = app().module<Virarivi>();
    ProfileRef profile = lib.getCurrentProfile();
    app().module<SideDrawer>().createDrawer(view());
    showMainBannerAd(app());
    list_.clear();
    if (profile)
      if (auto h = lib.getHistory(profile->name)) list_ = *h;
    // A position from an earlier visit is kept while it still fits; otherwise the page opens at
    // the newest game. With position 7 and a list of 5 it becomes 5, while with a list of 9 it
    // stays 7.
    if (!list_.empty() && (!position_ || *position_ < 1 || *position_ > list_.size())) position_ = list_.size();
    populateGameDetails();
    drawPromos();
  }

  void willExit() override {
    app().module<SideDrawer>().closeDrawer(view());
    hideAds(app());
    // The promos are made anew on each entry. Dropping the pointer as well keeps drawPromos from
    // removing the same group a second time.
    if (promos_) promos_->removeSelf();
    promos_.reset();
  }

 private:
  // The rows hand out references, but a tooltip target is a shared pointer; this shares ownership
  // of the label that already exists.
  eng::ObjectPtr labelPtr(Row row) { return rows_->label(row).shared_from_this(); }

  // A child of page_, so it vanishes with the page when the list is empty; for a solo game
  // populateGameDetails hides it by itself.
  void addOpponentButton() {
    auto& theme = app().module<Theme>();
    eng::ButtonOptions o;
    o.id = "opponent";
    o.defaultFile = theme["menu_button"], o.overFile = theme["menu_button_over"];
    o.width = 225, o.height = 78;
    o.label = "Opponent", o.font = eng::FontFace::Display, o.fontSize = 45;
    o.onRelease = [this](eng::ButtonEvent&) { return openOpponent(), true; };
    opponent_ = eng::Button::create(app(), page_.get(), o);
    opponent_->setPosition(kOpponentX, kControlsY);
  }

  // Placed on the view, so the way back remains when the page is hidden.
  void addBackButton() {
    auto& theme = app().module<Theme>();
    eng::ButtonOptions o;
    o.id = "back";
    o.defaultFile = theme["med_widget_button"], o.overFile = theme["med_widget_button_over"];
    o.width = 225, o.height = 78;
    o.label = "Back", o.font = eng::FontFace::Display, o.fontSize = 40;
    o.labelColorDefault = {23, 181, 148, 255};
    o.onRelease = [this](eng::ButtonEvent&) {
      app().module<Navigation>().navigate(std::string(scenes::careerHome));
      return true;
    };
    eng::Button::create(app(), &view(), o)->setPosition(kBackX, kControlsY);
  }

  // Brings the whole page in line with list_ and position_; willEnter and step call it after
  // changing either.
  void populateGameDetails() {
    if (list_.empty()) {
      // Made on the first empty visit and reused while the list stays empty, so repeated visits do
      // not stack notices.
      if (!notice_) {
        eng::TextOptions t;
        t.text = kEmptyNotice, t.fontSize = 30, t.color = {255, 255, 255, 255}, t.width = kW - 160;
        t.x = kW / 2, t.y = 220;
        notice_ = app().display().newText(&view(), t);
        notice_->name = "empty notice";
      }
      page_->visible = false;
      share_->visible = false;
      share_->setEnabled(false);
      // With no position, step, confirmShare and openOpponent all return before they touch the
      // empty list.
      position_.reset();
      return;
    }
    if (notice_) notice_->removeSelf();
    notice_.reset();
    page_->visible = true;
    share_->visible = true;
    share_->setEnabled(true);
    // A non-empty list has a position here: willEnter sets it before the call, and step only
    // stores values from 1 to the list's length.
    const std::size_t at = *position_;
    // With three games, position 3 is the newest and closes Prev, position 1 is the oldest and
    // closes Next, and position 2 leaves both open.
    setPagingEnabled(*prev_, at < list_.size(), kDisabledAlpha);
    setPagingEnabled(*next_, at > 1, kDisabledAlpha);

    const GameRecord& r = list_[at - 1];
    const bool match = r.isMatch();
    rows_->setValue(Type, historyGameType(r));
    rows_->setValue(Final, figures::finalScore(r, true));
    // A match borrows two rows: this one shows the opponent's score, and the start time moves to
    // the PowerUps row. Labels are set for both cases because the same rows serve solo games and
    // matches in turn. The opponent's details are read only for a match.
    rows_->setLabel(StartTime, match ? "Opponent Score" : "Start Time: ");
    rows_->setValue(StartTime, match ? figures::finalScore(*r.opponentDetails, false) : r.startTimeDate);
    rows_->setRows(PlayTime, figures::playRows(r));
    rows_->setLabel(PowerUps, match ? "Start Time" : "Power-Ups Used: ");
    rows_->setValue(PowerUps, match ? r.startTimeDate : figures::count(r.bombs));
    rows_->setValue(Experience, figures::experience(r));
    // Keeps the shared score in step with the game on the page.
    scoreText_->setText(figures::finalScore(r, false));
    opponent_->visible = match;
    opponent_->setEnabled(match);
  }

  // +1 is the next newer game (Prev), -1 the next older (Next); each is pressable only when there is one.
  void step(int by) {
    if (!position_) return;
    // Signed arithmetic lets a step below the first game be compared plainly: 1 with -1 gives 0,
    // which the next check refuses, leaving the position as it was.
    const long long to = static_cast<long long>(*position_) + by;
    if (to < 1 || to > static_cast<long long>(list_.size())) return;
    position_ = static_cast<std::size_t>(to);
    populateGameDetails();
  }

  void confirmShare() {
    if (!position_) return;
    auto& analytics = app().module<Analytics>();
    analytics.logEvent("History Share Modal");
    // The submit event is logged from the callback, apart from the event for opening the dialog.
    app().module<ScoreSharing>().shareScore(kCareerScreensShareKey, *scoreText_, view(), [this] {
      app().module<Analytics>().logEvent("History Share Leaderboards Submit");
    });
  }

  void openOpponent() {
    if (!position_) return;
    NavOptions o;
    o.effect = "zoomOutIn", o.time = 200;
    // The position counts from 1 and the list from 0, hence the minus one. The record travels as
    // JSON in the scene parameters.
    o.params = {{"gameDetails", list_[*position_ - 1].toJson()}, {"history", true}};
    app().module<Navigation>().navigate(std::string(scenes::opponentSummary), o);
  }

  void drawPromos() {
    if (promos_) promos_->removeSelf();
    promos_ = addPromoPair(app(), view(), kPromoY);
  }

  // A copy taken in willEnter, oldest game first; paging works on it without asking the library
  // again.
  std::vector<GameRecord> list_;
  std::optional<std::size_t> position_;  // 1-based; the newest game is the list's length
  std::unique_ptr<FigureRows> rows_;
  std::shared_ptr<eng::Group> page_, promos_;
  std::shared_ptr<eng::Text> notice_, scoreText_;
  std::shared_ptr<eng::Button> share_, prev_, next_, opponent_;
};

}  // namespace

void registerGameHistoryScene(eng::App& app) {
  app.scenes().registerScene(scenes::gameHistory, [](eng::App& a) { return std::make_unique<GameHistoryScene>(a); });
}

}  // namespace lintrel
