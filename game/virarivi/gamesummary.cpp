// The career game summary: the booked record's figures, Share to the career leaderboard and
// Continue to the career home; the level-up notice after the game that raised the level.
#include "game/virarivi/gamesummary.hpp"

#include <memory>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/leaderboard_ids.hpp"
#include "game/libraries/virariviui/level_up.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/record_figures.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/share_score.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/store_promos.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {

namespace vg = virarivigame;
namespace vp = virariviprofile;

constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
constexpr std::int64_t kSummaryCalloutRetryMs = 250;
constexpr float kShareY = 205, kContinueY = 1050, kPromoY = 1110;
constexpr eng::Color kPinkBand{233, 72, 128, 70};

enum Row { Preliminary, Final, Bonus, PlayTime, BonusTime, Moves, Doubles, Triples, Quads, Pentas, PowerUps, Experience };
// PlayTime to Pentas are the played rows, which figures::playRows labels and fills.
static_assert(Pentas - PlayTime + 1 == figures::kPlayRowCount);
const std::vector<std::string> kLabels =
    figures::pageLabels({"Preliminary Score: ", "Final Score: ", "Bonus Score: "}, {"Power-Ups Used: ", "Experience: "});

class GameSummaryScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    auto& lib = app().module<Virarivi>();
    if (lib.sceneHandoffs.gameDetails) lib.toJSON(*lib.sceneHandoffs.gameDetails);
    auto background = d.newImageRect(&view(), "assets/themes/material/fullmenu_background.png", kW, kH);
    background->setAnchor(0, 0);
    addDrawerButton(app(), view());
    addTitle(app(), view(), "Career Game Summary");

    auto share = addThemeButton(app(), view(), {.id = "share", .label = "Share", .y = kShareY, .fontSize = 45,
                                                .action = [this] { openShare(); }});
    auto& helper = app().module<Helper>();
    if (Tooltip* record = helper.record(scenes::careerSummary, 2)) record->setTarget(share);

    rows_ = std::make_unique<FigureRows>(app(), view(), kLabels, kPinkBand);
    // Share reads the final score from a text of its own, as every summary hands it over.
    finalScoreText_ = d.newText(nullptr, "0", 0, 0, eng::FontFace::System, 10);

    addThemeButton(app(), view(), {.id = "continue", .label = "Continue", .y = kContinueY, .action = [this] {
                                     app().module<Navigation>().navigate(std::string(scenes::careerHome));
                                   }});

    auto anchor = d.newRect(&view(), kW - 110, 10, 100, 100);
    anchor->setAnchor(0, 0);
    anchor->alpha = 0;
    anchor->name = "rate anchor";
    if (Tooltip* record = helper.record(scenes::careerSummary, 1)) record->setTarget(anchor);
  }

  void willEnter(const eng::SceneParams&) override {
    app().module<SideDrawer>().createDrawer(view());
    auto& lib = app().module<Virarivi>();
    // The hand-off holds the record; the parameter is the same record and is not read.
    record_ = lib.sceneHandoffs.gameDetails.value_or(nlohmann::json::object());
    ProfileRef profile = lib.getCurrentProfile();
    fill();
    if (profile) rateRule(*profile);
    pushRule();
    drawPromos();
    // The notice comes last, so it stands in front of the promo tiles and everything else.
    levelNotice_.entered(app(), view(), record_);
  }

  void willExit() override {
    app().module<SideDrawer>().closeDrawer(view());
    if (promos_) promos_->removeSelf();
    promos_.reset();
  }

 private:
  void fill() {
    const GameRecord r = GameRecord::fromStored(record_);
    rows_->setValue(Preliminary, addCommas(r.preliminaryScore));
    rows_->setValue(Final, figures::finalScore(r, false));
    rows_->setValue(Bonus, addCommas(r.bonusDropScore));
    rows_->setRows(PlayTime, figures::playRows(r));
    rows_->setValue(PowerUps, figures::count(r.bombs));
    rows_->setValue(Experience, figures::experience(r));
    finalScoreText_->setText(figures::finalScore(r, false));
  }

  // "Having Fun?" on the profile's third game and every tenth, until the rating link was followed.
  void rateRule(const ProfileRecord& profile) {
    if (app().module<Virarivi>().globals().clickedRating == true) return;
    const long long games = profile.gamesPlayed;
    if (games != 3 && (games <= 0 || games % 10 != 0)) return;
    calloutLater(1);
  }

  // After the first career game on a device that asks for push permission: "Share Score", then the
  // registration and the tag. Only the callout goes with this visit; the registration and the tag
  // belong to the run and follow even when the player has left the summary, since after a restart
  // the player would never be asked again.
  void pushRule() {
    auto& lib = app().module<Virarivi>();
    if (!lib.sceneHandoffs.registerForNotifications || lib.deviceIsAndroid()) return;
    calloutLater(2);
    eng::App& a = app();
    a.timers().performWithDelay(eng::kAppOwner, kSummaryPushRegisterMs,
                                [&a] { a.module<PushFacade>().pushService().registerNow(); });
    a.timers().performWithDelay(eng::kAppOwner, kSummaryPushTagMs, [&a] {
      a.module<PushFacade>().pushService().setTag(tags::playedCareerIntro, "true");
    });
  }

  void calloutLater(int record) {
    app().timers().performWithDelay(owner(), kSummaryCalloutDelayMs, [this, record] { openCallout(record); });
  }

  // A callout would stand over the level-up notice or the share dialog and hide what they say: it
  // waits until they are closed. Its timers go with the visit.
  void openCallout(int record) {
    if (app().module<LevelUpModal>().modal() || app().module<ScoreSharing>().confirmRemoveDialogGroup()) {
      app().timers().performWithDelay(owner(), kSummaryCalloutRetryMs, [this, record] { openCallout(record); });
      return;
    }
    auto& helper = app().module<Helper>();
    if (Tooltip* r = helper.record(scenes::careerSummary, record)) helper.openCallout(*r);
  }

  void openShare() {
    app().module<Analytics>().logEvent("Summary Share Modal");
    app().module<ScoreSharing>().shareScore(kCareerScreensShareKey, *finalScoreText_, view(), [this] {
      app().module<Analytics>().logEvent("History Share Leaderboards Submit");
    });
  }

  void drawPromos() {
    if (promos_) promos_->removeSelf();
    promos_ = addPromoPair(app(), view(), kPromoY);
  }

  std::unique_ptr<FigureRows> rows_;
  std::shared_ptr<eng::Text> finalScoreText_;
  std::shared_ptr<eng::Group> promos_;
  nlohmann::json record_ = nlohmann::json::object();
  LevelRaisedNotice levelNotice_;
};

}  // namespace

void registerGameSummaryScene(eng::App& app) {
  app.scenes().registerScene(scenes::careerSummary, [](eng::App& a) { return std::make_unique<GameSummaryScene>(a); });
}

}  // namespace lintrel
