#include "engine/scene/scene_manager.hpp"

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/display/picture_paths.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/input/touch_input.hpp"

namespace eng {

namespace {
constexpr float kW = Display::kContentWidth, kH = Display::kContentHeight;

void resetView(Group& v) {
  v.x = v.y = 0;
  v.alpha = 1;
  v.xScale = v.yScale = 1;
  v.visible = true;
}
}  // namespace

SceneManager::SceneManager(App& app) : app_(app), owner_(app.newOwner()) {}
SceneManager::~SceneManager() {
  overlay_.reset();
  scenes_.clear();
  retired_.clear();
}

void SceneManager::registerScene(const std::string& key, Factory factory) { factories_[key] = std::move(factory); }

void SceneManager::gotoScene(const std::string& key, SceneChange change) {
  if (!isRegistered(key)) {
    app_.log().error("no scene is registered under \"" + key + "\"; staying on \"" + currentKey() + "\"");
    return;
  }
  pending_.push_back({Request::Goto, key, std::move(change), {}});
}

void SceneManager::showOverlay(const std::string& key, OverlayOptions options) {
  if (!isRegistered(key)) {
    app_.log().error("no overlay scene is registered under \"" + key + "\"");
    return;
  }
  pending_.push_back({Request::ShowOverlay, key, {}, std::move(options)});
}

void SceneManager::hideOverlay(const std::string& effect, std::int64_t time) {
  SceneChange c;
  c.effect = effect, c.time = time;
  pending_.push_back({Request::HideOverlay, "", std::move(c), {}});
}

std::string SceneManager::currentKey() const { return current_ ? current_->key() : ""; }
std::string SceneManager::overlayKey() const { return overlay_ ? overlay_->key() : ""; }

Scene* SceneManager::loaded(const std::string& key) {
  auto it = scenes_.find(key);
  return it == scenes_.end() ? nullptr : it->second.get();
}

void SceneManager::purgeScene(const std::string& key) {
  auto it = scenes_.find(key);
  if (it == scenes_.end()) return;
  // A scene still running its exit steps (it may purge itself from didExit) goes when they are done.
  if (it->second.get() == current_ || it->second.get() == exiting_ || transitioning_) {
    purgeOnExit_[key] = true;
    return;
  }
  destroyScene(key);
}

void SceneManager::purgeAll() {
  std::vector<std::string> keys;
  for (auto& [k, s] : scenes_) keys.push_back(k);
  for (auto& k : keys) purgeScene(k);
}

void SceneManager::destroyScene(const std::string& key) {
  auto it = scenes_.find(key);
  if (it == scenes_.end()) return;
  std::unique_ptr<Scene> doomed = std::move(it->second);
  scenes_.erase(it);
  purgeOnExit_.erase(key);
  destroyAndRelease(std::move(doomed));
}

void SceneManager::prepareView(const Group& view) {
  // Decoded while the transition starts, its pictures are ready when the screen first shows.
  if (Renderer* r = app_.renderer()) r->prepare(shownPicturePaths(view));
}

void SceneManager::destroyAndRelease(std::unique_ptr<Scene> doomed) {
  // Its pictures are named before destroy() may take its objects down.
  std::set<std::string> paths = picturePaths(doomed->view());
  doomed->destroy();
  doomed.reset();
  releasePictures(paths);
}

void SceneManager::releaseLeavingPictures(Scene& leaving) {
  // It may come back; its pictures are decoded again then, as after a while away.
  if (Renderer* r = app_.renderer())
    r->releasePictures(picturePaths(leaving.view()), picturePathsBut(app_.stage().root(), leaving.view()));
}

void SceneManager::releasePictures(const std::set<std::string>& paths) {
  if (Renderer* r = app_.renderer()) r->releasePictures(paths, app_.stage().root());
}

Scene* SceneManager::build(const std::string& key, const SceneParams& params) {
  std::unique_ptr<Scene> scene = factories_.at(key)(app_);
  scene->key_ = key;
  scene->view_->name = key;
  Scene* raw = scene.get();
  scenes_[key] = std::move(scene);
  raw->create(params);
  return raw;
}

void SceneManager::processPending() {
  // One request per frame boundary keeps each scene's steps whole and in order.
  while (!pending_.empty() && !transitioning_) {
    Request r = std::move(pending_.front());
    pending_.pop_front();
    switch (r.kind) {
      case Request::Goto: performGoto(r); break;
      case Request::ShowOverlay: performShowOverlay(r); break;
      case Request::HideOverlay: performHideOverlay(r.change.effect, r.change.time); break;
    }
  }
}

void SceneManager::performGoto(const Request& r) {
  Scene* leaving = current_;
  if (leaving && leaving->key() == r.key && !purgeOnExit_[r.key]) {
    app_.log().debug("### already showing " + r.key);
    return;
  }
  if (overlay_) performHideOverlay("", 0);
  app_.touch().clearFocus();
  // The frames from here to the new screen redraw every pixel: the renderer's kept layer (as large
  // as the screen) goes before the new screen's pictures are decoded beside the old one's.
  if (Renderer* r = app_.renderer()) r->dropKeptLayer();

  if (leaving && leaving->key() == r.key) {
    // Re-entering a purged scene: the old instance leaves, a fresh one is built in its place.
    auto it = scenes_.find(r.key);
    retired_.push_back(std::move(it->second));
    scenes_.erase(it);
    purgeOnExit_.erase(r.key);
  }
  Scene* entering = loaded(r.key);
  if (!entering) entering = build(r.key, r.change.params);
  if (leaving) previous_ = leaving->key();

  std::int64_t t = r.change.time;
  const std::string& fx = r.change.effect;
  const bool immediate = t <= 0 || fx.empty() || fx == "none" || !leaving;
  // The old view leaves in the first half, the new one arrives in the second.
  const bool inTurn = !immediate && (fx == "fade" || fx == "zoomOutIn" || fx == "zoomOutInFade" || fx == "zoomInOutFade");

  Group& layer = app_.stage().scenes();
  resetView(entering->view());
  layer.insert(entering->viewPtr());
  // What it has built so far (its background) decodes while its will-enter step builds the rest;
  // when the two views show in turn, only once the old one has gone (see below).
  if (!inTurn) prepareView(entering->view());
  entering->willEnter(r.change.params);
  if (!inTurn) prepareView(entering->view());
  if (leaving) {
    leaving->willExit();
    app_.cancelOwner(leaving->owner());
  }
  current_ = entering;

  if (immediate) {
    finishGoto(leaving, entering, r.change.params);
    return;
  }
  transitioning_ = true;
  auto& tr = app_.transitions();
  Group& in = entering->view();
  GroupPtr outView = leaving->viewPtr();
  auto done = [this, leaving, entering, params = r.change.params](DisplayObject&) {
    finishGoto(leaving, entering, params);
  };
  Tween outTween, inTween;
  if (inTurn) {
    // Once the old view is out of sight its pictures go, before the new one's are decoded: the
    // two screens' pictures are never held at once (the new one's first frame comes well inside
    // its half of the transition).
    outTween.onComplete = [this, leaving, entering](DisplayObject&) {
      releaseLeavingPictures(*leaving);
      prepareView(entering->view());
    };
    bool zoom = fx != "fade";
    in.alpha = 0;
    if (zoom) in.xScale = in.yScale = 0.001f, in.x = kW / 2, in.y = kH / 2;
    outTween.time = t / 2;
    outTween.alpha = 0;
    if (zoom) outTween.xScale = outTween.yScale = 0.001f, outTween.x = kW / 2, outTween.y = kH / 2;
    inTween.delay = t / 2;
    inTween.time = t - t / 2;
    inTween.alpha = 1;
    if (zoom) inTween.xScale = inTween.yScale = 1, inTween.x = 0, inTween.y = 0;
  } else if (fx.rfind("slide", 0) == 0 || fx.rfind("from", 0) == 0) {
    float dx = 0, dy = 0;
    if (fx == "slideLeft" || fx == "fromRight") dx = kW;
    if (fx == "slideRight" || fx == "fromLeft") dx = -kW;
    if (fx == "slideUp" || fx == "fromBottom") dy = kH;
    if (fx == "slideDown" || fx == "fromTop") dy = -kH;
    in.x = dx, in.y = dy;
    inTween.x = 0, inTween.y = 0, inTween.time = t, inTween.easing = Easing::OutQuad;
    if (fx.rfind("slide", 0) == 0) outTween.x = -dx, outTween.y = -dy;
    outTween.time = t, outTween.easing = Easing::OutQuad;
  } else {
    // "crossFade" and anything unnamed: both at once.
    in.alpha = 0;
    inTween.alpha = 1, inTween.time = t;
    outTween.alpha = 0, outTween.time = t;
  }
  tr.to(owner_, outView, outTween);
  inTween.onComplete = done;
  tr.to(owner_, entering->viewPtr(), inTween);
}

void SceneManager::finishGoto(Scene* leaving, Scene* entering, SceneParams params) {
  transitioning_ = false;
  if (leaving) {
    releaseLeavingPictures(*leaving);
    leaving->view().removeSelf();
    resetView(leaving->view());
    exiting_ = leaving;
    leaving->didExit();
    app_.cancelOwner(leaving->owner());
    exiting_ = nullptr;
    bool retired = false;
    for (auto it = retired_.begin(); it != retired_.end(); ++it) {
      if (it->get() == leaving) {
        std::unique_ptr<Scene> doomed = std::move(*it);
        retired_.erase(it);
        destroyAndRelease(std::move(doomed));
        retired = true;
        break;
      }
    }
    if (!retired && purgeOnExit_[leaving->key()]) destroyScene(leaving->key());
  }
  resetView(entering->view());
  entering->didEnter(params);
}

void SceneManager::performShowOverlay(const Request& r) {
  if (overlay_) performHideOverlay("", 0);
  std::unique_ptr<Scene> scene = factories_.at(r.key)(app_);
  scene->key_ = r.key;
  scene->view_->name = r.key;
  Group& layer = app_.stage().overlay();
  if (r.overlay.isModal) {
    // A modal overlay swallows every touch aimed at what lies below it.
    auto blocker = app_.display().newRect(&layer, kW / 2, kH / 2, kW * 2, kH * 2);
    blocker->alpha = 0;
    blocker->hitTestable = true;
    blocker->name = "modal blocker";
    blocker->addTouchListener([](TouchEvent&) { return true; });
    blocker->addTapListener([](TapEvent&) { return true; });
    modalBlocker_ = blocker;
  }
  layer.insert(scene->viewPtr());
  overlay_ = std::move(scene);
  overlayParent_ = current_;
  overlay_->create(r.overlay.params);
  overlay_->willEnter(r.overlay.params);
  prepareView(overlay_->view());
  if (overlayParent_) overlayParent_->overlayBegan(r.key);
  if (r.overlay.time > 0 && !r.overlay.effect.empty() && r.overlay.effect != "none") {
    overlay_->view().alpha = 0;
    Tween in;
    in.alpha = 1, in.time = r.overlay.time;
    Scene* shown = overlay_.get();
    SceneParams params = r.overlay.params;
    in.onComplete = [this, shown, params](DisplayObject&) {
      if (overlay_.get() == shown) shown->didEnter(params);
    };
    app_.transitions().to(owner_, overlay_->viewPtr(), in);
  } else {
    overlay_->didEnter(r.overlay.params);
  }
}

void SceneManager::performHideOverlay(const std::string& effect, std::int64_t time) {
  if (!overlay_) return;
  std::unique_ptr<Scene> leaving = std::move(overlay_);
  Scene* parent = overlayParent_;
  overlayParent_ = nullptr;
  if (modalBlocker_) modalBlocker_->removeSelf(), modalBlocker_.reset();
  leaving->willExit();
  app_.cancelOwner(leaving->owner());
  auto finish = [this, parent, key = leaving->key()](std::unique_ptr<Scene> s) {
    s->view().removeSelf();
    s->didExit();
    std::set<std::string> paths = picturePaths(s->view());
    s->destroy();
    if (parent && parent == current_) parent->overlayEnded(key);
    s.reset();
    releasePictures(paths);
  };
  if (time > 0 && !effect.empty() && effect != "none") {
    Tween out;
    out.alpha = 0, out.time = time;
    auto holder = std::make_shared<std::unique_ptr<Scene>>(std::move(leaving));
    out.onComplete = [finish, holder](DisplayObject&) mutable { finish(std::move(*holder)); };
    app_.transitions().to(owner_, (*holder)->viewPtr(), out);
    return;
  }
  finish(std::move(leaving));
}

}  // namespace eng
