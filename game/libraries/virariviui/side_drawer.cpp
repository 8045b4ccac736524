#include "game/libraries/virariviui/side_drawer.hpp"

#include <string>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/sounds/switch_volumes.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/drawer_entries.hpp"
#include "game/libraries/virariviui/shell_sounds.hpp"

namespace lintrel {

namespace {
const std::string kImages = "assets/themes/material/";
}  // namespace

SideDrawer::SideDrawer(eng::App& app) : app_(app), owner_(app.newOwner()) {}

void SideDrawer::createDrawer(eng::Group& view, std::function<void()> onDrawerClose) {
  if (drawer_) {
    // Screens that leave without closing their drawer, and the order of a scene change (the next
    // screen builds before the last one's exit), both leave an old drawer here.
    auto old = drawer_;
    bool sameView = old->view.lock().get() == &view;
    if (sameView) view.x = old->homeX;
    startClosing(old, old->open && !sameView);
  }

  auto& display = app_.display();
  auto d = std::make_shared<Drawer>();
  d->view = std::static_pointer_cast<eng::Group>(view.shared_from_this());
  d->homeX = view.x;
  d->onDrawerClose = std::move(onDrawerClose);
  d->group = display.newGroup(&app_.stage().back());
  d->group->name = "side drawer";
  d->group->visible = false;

  auto background = display.newImageRect(d->group.get(), kImages + "static_background.png",
                                         eng::Display::kContentWidth, eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  background->x = background->y = 0;
  drawer_ = d;
  addEntries(*d);

  const GlobalsRecord g = app_.module<Virarivi>().globals();
  // Sound is on unless stored off; music only when stored on.
  placeSwitch(*d, SwitchKind::Sound, g.soundEnabled != false);
  placeSwitch(*d, SwitchKind::Music, g.musicEnabled == true);
  // Above the background pictures of the back layer, below every screen.
  d->group->toFront();
}

void SideDrawer::addEntries(Drawer& drawer) {
  std::weak_ptr<Drawer> weak = drawer_;
  for (const DrawerEntry& entry : drawerEntries(app_.module<Virarivi>().settings().buildPro)) {
    eng::ButtonOptions o;
    o.id = "drawer " + entry.qdwDest;
    o.defaultFile = kImages + entry.image;
    o.overFile = kImages + entry.pressedImage;
    o.width = 310, o.height = 78;
    o.label = entry.label;
    o.fontSize = 25;
    o.labelColorDefault = {225, 232, 240, 255};
    o.labelColorOver = {12, 18, 28, 255};
    std::string dest = entry.qdwDest;
    o.onRelease = [this, weak, dest](eng::ButtonEvent&) {
      pressEntry(weak, dest);
      return true;
    };
    auto button = eng::Button::create(app_, drawer.group.get(), o);
    button->x = 9 + 155, button->y = entry.top + 39;
    // Labels start past the entry's icon.
    button->labelText()->setAnchor(0, 0.5f);
    button->labelText()->x = -155 + 80;
    button->fields["qdwDest"] = dest;
  }
}

void SideDrawer::placeSwitch(Drawer& drawer, SwitchKind kind, bool on) {
  bool sound = kind == SwitchKind::Sound;
  auto& slot = sound ? drawer.soundButton : drawer.musicButton;
  if (slot) slot->removeSelf();
  std::string stem = kImages + (sound ? "drawer_sound" : "drawer_music") + (on ? "" : "_dis") + "_button";
  eng::ButtonOptions o;
  o.id = sound ? "drawer sound switch" : "drawer music switch";
  o.defaultFile = stem + ".png";
  o.overFile = stem + "_over.png";
  o.width = 150, o.height = 78;
  o.onRelease = [this, sound](eng::ButtonEvent&) {
    sound ? toggleSound() : toggleMusic();
    return true;
  };
  slot = eng::Button::create(app_, drawer.group.get(), o);
  slot->x = (sound ? 9 : 169) + 75, slot->y = 882 + 39;
}

void SideDrawer::pressEntry(const std::weak_ptr<Drawer>& weak, const std::string& dest) {
  bool shownAlready = dest == app_.scenes().currentKey();
  if (shownAlready || !app_.scenes().isRegistered(dest)) {
    // Nowhere to go: the screen shown already (its will-enter would not run again to build a new
    // drawer), or a screen this build does not have (the scene manager says so). The drawer slides
    // shut and stays for the drawer button.
    if (!shownAlready) app_.scenes().gotoScene(dest);
    slideShut();
    return;
  }
  if (auto d = weak.lock()) {
    if (auto view = d->view.lock()) closeDrawer(*view, true);
  }
  // Not through `navigate`: no transition, no pane, no purge.
  app_.timers().performWithDelay(owner_, S_drawerEntryDelayMs, [this, dest] {
    playChangeSceneSound(app_);
    app_.log().debug("### drawer entry to \"" + dest + "\"");
    app_.scenes().gotoScene(dest);
  });
}

void SideDrawer::openDrawer(const eng::ButtonEvent& release) {
  if (release.target && release.target->parent()) openDrawer(*release.target->parent());
}

void SideDrawer::openDrawer(eng::Group& slidingView) {
  if (!drawer_) return;
  auto d = drawer_;
  if (d->view.lock().get() != &slidingView) {
    // A drawer button that is not a child of the view given to createDrawer slides its own parent.
    d->view = std::static_pointer_cast<eng::Group>(slidingView.shared_from_this());
    if (!d->open) d->homeX = slidingView.x;
  }
  playCloseDrawerSound(app_);
  if (d->open) {
    d->open = false;
    slide(*d, d->homeX, [this, d] {
      if (!d->open) d->group->visible = false;
    });
    return;
  }
  d->open = true;
  d->group->visible = true;
  slide(*d, d->homeX + S_drawerSlide);
}

void SideDrawer::slideShut() {
  if (!drawer_ || !drawer_->open) return;
  if (auto view = drawer_->view.lock()) openDrawer(*view);
}

void SideDrawer::slide(Drawer& drawer, float toX, std::function<void()> done) {
  auto view = drawer.view.lock();
  if (!view) return;
  // Slides go to where the view belongs rather than by a step, so a tap during a slide never
  // leaves the screen out of place.
  app_.transitions().cancel(drawer.slide);
  eng::Tween t;
  t.x = toX, t.time = S_drawerSlideMs, t.easing = eng::Easing::InExpo;
  if (done) t.onComplete = [done](eng::DisplayObject&) { done(); };
  drawer.slide = app_.transitions().to(owner_, view, t);
}

void SideDrawer::closeDrawer(eng::Group& view, bool force) {
  if (!drawer_ || drawer_->view.lock().get() != &view) return;
  startClosing(drawer_, drawer_->open || force);
}

// By value: the caller may hand in drawer_ itself, which this clears.
void SideDrawer::startClosing(std::shared_ptr<Drawer> d, bool withSlide) {
  if (drawer_ == d) drawer_.reset();  // the drawer button does nothing from here on
  if (!withSlide) {
    finish(d);
    return;
  }
  playCloseDrawerSound(app_);
  d->open = false;
  slide(*d, d->homeX);
  // A timer, not the slide's end: a view taken off the stage by a scene change stops its slide.
  app_.timers().performWithDelay(owner_, S_drawerSlideMs, [this, d] { finish(d); });
}

void SideDrawer::finish(std::shared_ptr<Drawer> d) {
  if (d->group) {
    d->group->visible = false;
    d->group->removeSelf();
  }
  if (drawer_ == d) drawer_.reset();
  if (d->onDrawerClose) d->onDrawerClose();
}

void SideDrawer::toggleSound() { toggleSwitch(SwitchKind::Sound); }
void SideDrawer::toggleMusic() { toggleSwitch(SwitchKind::Music); }

void SideDrawer::toggleSwitch(SwitchKind kind) {
  bool sound = kind == SwitchKind::Sound;
  auto& lib = app_.module<Virarivi>();
  GlobalsRecord g = lib.globals();
  std::optional<bool>& stored = sound ? g.soundEnabled : g.musicEnabled;
  // A press reads either switch the music way: only a stored true is on.
  bool on = stored != true;
  stored = on;
  sound ? setSoundSwitchVolumes(app_, on) : setMusicSwitchVolumes(app_, on);
  if (drawer_) placeSwitch(*drawer_, kind, on);
  lib.saveGlobals(g);
}

}  // namespace lintrel
