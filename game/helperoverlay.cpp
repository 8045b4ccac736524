// The callout of The Helper: a black box next to a framed screen element, with a title, a text, an
// optional link and a close button, shown as an overlay over the current screen.
#include "game/helperoverlay.hpp"

#include <variant>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/helper/callout_view.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/helper/helper_pointer.hpp"

namespace lintrel {

namespace {

constexpr const char* kCloseEffect = "fade";
constexpr std::int64_t kCloseTimeMs = 400;
constexpr float kShadeAlpha = 0.4f;

class HelperOverlay : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void willEnter(const eng::SceneParams& params) override {
    auto& helper = app().module<Helper>();
    ticket_ = params.value("helperTarget", std::int64_t{0});
    std::optional<CalloutRequest> request = helper.takeCalloutRequest(ticket_);
    if (!request) {
      // Opened by its key alone, or dropped by its host before it could show.
      app().log().debug("### helperoverlay has no callout to show");
      app().scenes().hideOverlay();
      gone_ = true;
      return;
    }
    record_ = std::move(request->helperTarget);
    hook_ = std::move(request->qdwOnGomplete);
    std::optional<Box> target = record_.targetBox();
    if (!target) {
      // Its element went between the opening and now: nothing to point at, so the callout is over
      // at once, as if the player had closed it.
      app().log().info("helper callout \"" + record_.title + "\" has no target on screen; not shown");
      close();
      return;
    }
    if (request->shade) addShade();
    if (record_.promo) app().module<Analytics>().logEvent("News promo " + *record_.promo + " clicked");
    build(*target);
  }

  // Hidden by its host, replaced by another callout, or gone with its screen: its timers went with
  // this exit, and its hook never runs.
  void willExit() override { gone_ = true; }

 private:
  void addShade() {
    auto& d = app().display();
    auto shade = d.newRect(&view(), eng::Display::kContentWidth / 2, eng::Display::kContentHeight / 2,
                           eng::Display::kContentWidth, eng::Display::kContentHeight);
    shade->setFillColor({0, 0, 0, 255});
    shade->alpha = kShadeAlpha;
    shade->name = "helper shade";
    bool closes = !record_.autoClose;
    shade->addTouchListener([this, closes](eng::TouchEvent&) {
      if (closes) close();
      return true;
    });
  }

  void build(const Box& target) {
    CalloutView v = buildCalloutView(app(), view(), record_, target, [this] { close(); });
    // The box is a panel: a touch on it never reaches the screen hidden under it.
    v.box->addTouchListener([](eng::TouchEvent&) { return true; });
    if (v.link) {
      v.link->addTouchListener([this](eng::TouchEvent&) {
        followLink();
        return true;
      });
    }
    if (record_.autoClose) {
      app().timers().performWithDelay(owner(), *record_.autoClose, [this] { close(); });
    }
  }

  void followLink() {
    if (linkUsed_ || closed_ || gone_) return;
    linkUsed_ = true;
    if (auto* action = std::get_if<LinkAction>(&record_.specialTarget)) {
      bool followed = *action && (*action)();
      close();
      // A page that did not open leaves the link unused: the callout comes again.
      if (!followed) return;
    } else {
      auto* key = std::get_if<std::string>(&record_.specialTarget);
      std::optional<std::string> scene = key ? std::optional<std::string>(*key) : std::nullopt;
      // A link to no screen of this game does nothing more.
      if (!app().module<Helper>().followSceneLink(scene)) return;
    }
    if (record_.specialTargetOnTouch) {
      record_.specialTargetOnTouch();
      close();
    }
  }

  // The callout's own close: once per showing, and never after it left the screen.
  void close() {
    if (closed_ || gone_) return;
    closed_ = true;
    auto& helper = app().module<Helper>();
    // A newer callout asked for meanwhile replaces this one; hiding now would hide that one.
    if (app().scenes().overlay() == this && helper.isLatestCallout(ticket_)) {
      app().scenes().hideOverlay(kCloseEffect, kCloseTimeMs);
    }
    app().module<HelperPointer>().closeHelper();
    helper.runCompletionHookLater(std::move(hook_));
  }

  std::int64_t ticket_ = 0;
  Tooltip record_;
  std::function<void()> hook_;
  bool closed_ = false;
  bool linkUsed_ = false;
  bool gone_ = false;
};

}  // namespace

void registerHelperOverlay(eng::App& app) {
  app.scenes().registerScene(kHelperOverlayKey, [](eng::App& a) { return std::make_unique<HelperOverlay>(a); });
}

}  // namespace lintrel
