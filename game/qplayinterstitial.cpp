// The quick-play intermission: one interstitial ad, then Continue to page 1 of the Challenge
// Modes. The boards decide when to come here; the screen keeps no count of its own.
#include "game/qplayinterstitial.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {

constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
const char* const kBackground = "assets/themes/material/submenutop_background.png";
const char* const kNote =
    "Lintrel development is primarily ad supported. We greatly appreciate your patience and support!";

// The interstitialEnabled setting decides between two paths. When it is off, create draws nothing
// and willEnter goes straight on to the modes; when it is on, the ad runs and either its closing
// or the Continue button leads to continueToModes.
class QuickPlayInterstitial : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams&) override {
    // Logged before the setting is checked, so a visit that only passes through is counted too.
    app().module<Analytics>().logEvent("Viewing Quick Play Interstitial");
    // The Pro edition only passes through, and shows nothing on its way.
    if (!app().module<Virarivi>().settings().interstitialEnabled) return;
    auto& d = app().display();
    d.newImageRect(&view(), kBackground, kW, kH)->setPosition(kW / 2, kH / 2);
    addDrawerButton(app(), view());
    addTitle(app(), view(), "Intermission");
    addCircles();
    addNote();
    addContinue();
  }

  void willEnter(const eng::SceneParams&) override {
    auto& lib = app().module<Virarivi>();
    if (!lib.settings().interstitialEnabled) {
      // No ads in this edition: nothing to wait for.
      app().scenes().gotoScene(scenes::modes);
      return;
    }
    app().module<Analytics>().logEvent("Quick Play Interstitial");
    app().module<SideDrawer>().createDrawer(view());
    // Raised before the listener and the ad are started, because continueToModes does nothing
    // while this flag is down.
    lib.intermission.qdwShowingInterstitial = true;
    lib.intermission.qdwCloseInterstitial.listen(owner(), [this] { continueToModes(); });
    // continue_ is set by now, as create made it under the same setting.
    ad_.start(owner(), continue_);
  }

  // Also runs after a mere pass-through, so the drawer is closed only under the setting with which
  // willEnter created it.
  void willExit() override {
    ad_.leave();
    auto& lib = app().module<Virarivi>();
    lib.intermission.qdwShowingInterstitial = false;
    if (lib.settings().interstitialEnabled) app().module<SideDrawer>().closeDrawer(view());
  }

  void destroy() override { ad_.stop(); }

 private:
  // A row of the board's circles over the note, so the wait looks like the game.
  void addCircles() {
    auto& d = app().display();
    const float size = 96, step = 128;
    for (int kind = 1; kind <= 4; ++kind) {
      auto circle = d.newImageRect(&view(), "assets/game/piece_" + std::to_string(kind) + ".png", size, size);
      // The kinds 1 to 4 give offsets of -192, -64, 64 and 192, so the row is centred, with gaps
      // of 32 between the circles.
      circle->setPosition(kW / 2 + (kind - 2.5f) * step, 330);
    }
  }

  void addNote() {
    auto& d = app().display();
    // The plate reaches from y 410 to 710, clear of the circles, which end at 378. The text is 600
    // wide and leaves 40 free on each side.
    auto plate = d.newRoundedRect(&view(), kW / 2, 560, 680, 300, 36);
    plate->setFillColor({16, 24, 36, 200});
    plate->setStrokeColor({23, 181, 148, 200});
    plate->setStrokeWidth(2);
    eng::TextOptions t;
    t.text = kNote, t.fontSize = 38, t.width = 600, t.color = {240, 244, 248, 255};
    t.x = kW / 2, t.y = 560;
    d.newText(&view(), t)->name = "intermission note";
  }

  void addContinue() {
    ThemeButtonOptions o;
    o.id = "continue", o.label = "Continue", o.y = kH - 150;
    o.action = [this] { continueToModes(); };
    continue_ = addThemeButton(app(), view(), o);
    // Hidden from the start; willEnter hands the button to the ad.
    IntermissionAd::hide(*continue_);
  }

  // Both the button and the ad's closing call this, perhaps one after the other. The first call
  // lowers the flag, so a second one returns without navigating again.
  void continueToModes() {
    auto& hooks = app().module<Virarivi>().intermission;
    if (!hooks.qdwShowingInterstitial) return;  // already on its way
    hooks.qdwShowingInterstitial = false;
    // Keeps the button from taking further taps while the screen zooms out.
    continue_->setEnabled(false);
    NavOptions leave;
    leave.effect = "zoomOutIn", leave.time = kIntermissionLeaveMs;
    app().module<Navigation>().navigate(std::string(scenes::modes), leave);
  }

  std::shared_ptr<eng::Button> continue_;
  // Initialised after the base class, so app() can be used here.
  IntermissionAd ad_{app(), "Quick Play Interstitial"};
};

}  // namespace

void registerQuickPlayInterstitial(eng::App& app) {
  app.scenes().registerScene("qplayinterstitial",
                             [](eng::App& a) { return std::make_unique<QuickPlayInterstitial>(a); });
}

}  // namespace lintrel
