#pragma once
#include <functional>
#include <memory>

#include "engine/core/owner.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display_object.hpp"

namespace eng {
class App;
class Button;
struct ButtonEvent;
}  // namespace eng

namespace lintrel {

// The side drawer, one per device: app.module<SideDrawer>(). It lies behind the screens; the
// screen's drawer button slides the screen's view 350 units right to uncover its entries and the
// sound and music switches. Each drawer screen builds a fresh drawer as it is about to show
// (`createDrawer` with its view) and closes it as it leaves (`closeDrawer` with the same view).
class SideDrawer {
 public:
  static constexpr float S_drawerSlide = 350;
  static constexpr std::int64_t S_drawerSlideMs = 480;
  static constexpr std::int64_t S_drawerEntryDelayMs = 700;

  explicit SideDrawer(eng::App& app);

  // Builds the drawer, hidden, for the screen whose view slides. A drawer still there from another
  // screen goes first (closing as that screen's exit would close it).
  void createDrawer(eng::Group& view, std::function<void()> onDrawerClose = {});
  // The drawer button's release: slides the button's parent open, or closed when open.
  void openDrawer(const eng::ButtonEvent& release);
  void openDrawer(eng::Group& slidingView);
  // Slides the view back when the drawer is open (or `force`), then removes the drawer; at once and
  // silently when it is closed. A view whose drawer has already gone is left alone.
  void closeDrawer(eng::Group& view, bool force = false);
  // Slides an open drawer shut as its button would, keeping it for the button; nothing otherwise.
  void slideShut();
  // The switches' release handlers: flip the stored switch, the channel volumes and the picture.
  void toggleSound();
  void toggleMusic();

  bool isDrawerOpen() const { return drawer_ && drawer_->open; }
  eng::Group* drawerGroup() const { return drawer_ ? drawer_->group.get() : nullptr; }
  eng::Button* soundButton() const { return drawer_ ? drawer_->soundButton.get() : nullptr; }
  eng::Button* musicButton() const { return drawer_ ? drawer_->musicButton.get() : nullptr; }

 private:
  struct Drawer {
    eng::GroupPtr group;
    std::weak_ptr<eng::Group> view;
    float homeX = 0;  // where the view stands with the drawer closed
    bool open = false;
    std::function<void()> onDrawerClose;
    std::shared_ptr<eng::Button> soundButton, musicButton;
    eng::TransitionId slide = 0;
  };
  enum class SwitchKind { Sound, Music };

  void addEntries(Drawer& drawer);
  void placeSwitch(Drawer& drawer, SwitchKind kind, bool on);
  void toggleSwitch(SwitchKind kind);
  void pressEntry(const std::weak_ptr<Drawer>& drawer, const std::string& dest);
  void slide(Drawer& drawer, float toX, std::function<void()> done = {});
  void startClosing(std::shared_ptr<Drawer> drawer, bool withSlide);
  void finish(std::shared_ptr<Drawer> drawer);

  eng::App& app_;
  eng::Owner owner_;
  std::shared_ptr<Drawer> drawer_;
};

}  // namespace lintrel
