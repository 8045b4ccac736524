// The career intermission: one interstitial ad, then Continue to the game summary (or, after a
// ranked buy-in, the purchase history). The board decides when to come here.
#include "game/virarivi/interstitial.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/intermission_ad.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {

constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
const char* const kBackground = "assets/themes/material/submenutop_background.png";
const char* const kFirstText =
    "We only have an intermission once per game session. Click 'Continue' to continue to the summary screen.";
const char* const kSecondText =
    "Lintrel development is primarily ad supported. We greatly appreciate your patience and support!";

class CareerInterstitialScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams&) override {
    if (!app().module<Virarivi>().settings().interstitialEnabled) return;  // passes straight on
    auto& d = app().display();
    d.newImageRect(&view(), kBackground, kW, kH)->setPosition(kW / 2, kH / 2);
    // No drawer is built for this screen, so its button does nothing here.
    addDrawerButton(app(), view());
    addTitle(app(), view(), "Intermission");
    eng::TextOptions t;
    t.text = kFirstText, t.fontSize = 27, t.color = {23, 181, 148, 255}, t.width = kW - 125;
    t.x = kW / 2, t.y = 260;
    d.newText(&view(), t)->name = "intermission first text";
    t.text = kSecondText, t.color = {233, 72, 128, 255}, t.y = 400;
    d.newText(&view(), t)->name = "intermission second text";
    continue_ = addThemeButton(app(), view(), {.id = "continue", .label = "Continue", .y = kH - 250,
                                               .fontSize = 50, .action = [this] { continueOn(); }});
    IntermissionAd::hide(*continue_);
  }

  void willEnter(const eng::SceneParams& params) override {
    auto& lib = app().module<Virarivi>();
    // The board hands the record in both ways; the parameter is the one this screen passes on.
    auto given = params.find("gameDetails");
    record_ = given != params.end() && given->is_object()
                  ? *given
                  : lib.sceneHandoffs.gameDetails.value_or(nlohmann::json::object());
    if (!lib.settings().interstitialEnabled) {
      // No ads in this edition: on to the summary at once, whatever the game was.
      lib.intermission.qdwShowingInterstitial = false;
      app().scenes().gotoScene(scenes::careerSummary, {.params = {{"gameDetails", record_}}});
      return;
    }
    app().module<Analytics>().logEvent("Career Interstitial");
    lib.intermission.qdwShowingInterstitial = true;
    lib.intermission.qdwCloseInterstitial.listen(owner(), [this] { continueOn(); });
    ad_.start(owner(), continue_);
  }

  void willExit() override {
    ad_.leave();
    app().module<Virarivi>().intermission.qdwShowingInterstitial = false;
  }

  void destroy() override { ad_.stop(); }

 private:
  void continueOn() {
    auto& hooks = app().module<Virarivi>().intermission;
    if (!hooks.qdwShowingInterstitial) return;  // already on its way
    hooks.qdwShowingInterstitial = false;
    continue_->setEnabled(false);
    auto& nav = app().module<Navigation>();
    if (textOr(record_, virarivigame::gameType, "") == S_multiRankedBuyIn) {
      nav.navigate(std::string(scenes::purchaseHistory));
      return;
    }
    NavOptions leave;
    leave.effect = "zoomOutIn", leave.time = kIntermissionLeaveMs;
    leave.params = {{"gameDetails", record_}};
    nav.navigate(std::string(scenes::careerSummary), leave);
  }

  nlohmann::json record_ = nlohmann::json::object();
  std::shared_ptr<eng::Button> continue_;
  IntermissionAd ad_{app(), "Career Interstitial"};
};

}  // namespace

void registerCareerInterstitialScene(eng::App& app) {
  app.scenes().registerScene(scenes::careerIntermission,
                             [](eng::App& a) { return std::make_unique<CareerInterstitialScene>(a); });
}

}  // namespace lintrel
