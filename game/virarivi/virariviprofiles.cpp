// Choose Profile: the three profile tiles, the current mark, "New" and the active boosts.
#include "game/virarivi/virariviprofiles.hpp"

#include <array>
#include <ctime>
#include <memory>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviprofile/shown_profile.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"

namespace lintrel {

namespace vp = virariviprofile;

// Kinds are filtered first, so a result that isn't empty belongs to points or experience;
// showBoosts relies on that and skips an empty one. A time that localtime_r cannot convert also
// gives the empty string.
std::string activeBoostLine(const BoostRecord& boost) {
  const std::string& kind = boost.boosttype;
  if (kind != "points" && kind != "experience") return "";
  const std::time_t expires = static_cast<std::time_t>(boost.endTime());
  std::tm local{};
  if (!localtime_r(&expires, &local)) return "";
  char when[32];
  std::strftime(when, sizeof when, "%b %d %I:%M %p", &local);
  // boostvalue is a fraction: 0.5 times 100 prints as 50, giving "50% Reward Points, expires ..."
  // for points. The kind check above leaves experience as the one other case.
  return numberText(boost.boostvalue * 100) + (kind == "points" ? "% Reward Points, expires " : "% Experience, expires ") + when;
}

namespace {

constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
constexpr eng::Color kBlue{0, 157, 255, 255}, kRed{187, 1, 2, 255}, kWhite{255, 255, 255, 255};
struct Corner {
  float x, y;
};
// Lower than the rule by a message's two lines, with room for each name under its badge, so that no
// text stands over a tile.
constexpr std::array<Corner, 4> kBoxes{{{150, 330}, {410, 330}, {150, 620}, {410, 620}}};
// Half a tile is 120, so 138 sets the label 18 under its bottom edge. In the upper row that is y
// 330 + 120 + 138 = 588, clear of the lower row, which starts at 620.
constexpr float kNameBelowCentre = 138;
const char* const kEmpty = "Looks like you're new here! Create a new profile to start earning points, level up, and compete.";
const char* const kFull = "You have a maximum of three profiles. Remove one to make room.";
const char* const kRoom = "Create up to three profiles. Start fresh and climb the multiplayer rankings!";

// create() makes the fixed parts. What depends on the profiles lives in tiles_, which willEnter
// rebuilds, so a profile added, removed or renamed elsewhere shows on the next entry.
class ChooseProfileScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    auto background = d.newImageRect(&view(), "assets/themes/material/help_background.png", kW, kH);
    background->setAnchor(0, 0);
    NavPaneRequest pane;
    pane.backTarget = scenes::menu;
    nav_ = addNavButton(app(), view(), {.pane = pane});
    auto header = d.newImageRect(&view(), "assets/badges/unknown_badge_small.png", 140, 140);
    header->setAnchor(0, 0);
    header->setPosition(50, 50);
    text("Choose Profile", 220, 41, 50, kBlue, 0);
    subtitle_ = text("", 220, 145, 40, kBlue, 650);
    d.newRect(&view(), 400, 220, 700, 3)->setFillColor(kRed);
    boostsLabel_ = text("Active Boosts", 220, kH - 145, 30, kBlue, 0);
    pointsLine_ = text("", 220, kH - 100, 23, kWhite, 600);
    experienceLine_ = text("", 220, kH - 65, 23, kWhite, 600);
    noBoosts_ = text("No active boosts. Grab more at the Reward Store.", 220, kH - 100, 30, kWhite, 550);
    auto& helper = app().module<Helper>();
    // A record may be absent, so the pointer is tested before use. Targets that buildTiles remakes
    // are set there instead.
    if (Tooltip* r = helper.record(scenes::chooseProfile, 1)) r->setTarget(boostsLabel_);
    if (Tooltip* r = helper.record(scenes::chooseProfile, 7)) r->setTarget(nav_);
  }

  void willEnter(const eng::SceneParams&) override {
    // buildTiles must come before showCurrent, which reads names_ and moves the mark_ that
    // buildTiles has just made.
    buildTiles();
    showCurrent();
    showBoosts();
  }

  void willExit() override {
    if (message_) message_->setText("");
  }

 private:
  std::shared_ptr<eng::Text> text(const std::string& words, float left, float top, float size, eng::Color colour,
                                  float wrap, eng::Group* group = nullptr) {
    eng::TextOptions t;
    t.text = words, t.fontSize = size, t.color = colour, t.align = eng::TextAlign::Left, t.width = wrap;
    auto shown = app().display().newText(group ? group : &view(), t);
    shown->setAnchor(0, 0);
    shown->setPosition(left, top);
    return shown;
  }

  std::shared_ptr<eng::Button> tile(std::size_t slot, const std::string& id, const std::string& picture,
                                    const std::string& pressed, const std::string& label, std::function<void()> action) {
    eng::ButtonOptions o;
    o.id = id, o.defaultFile = picture, o.overFile = pressed, o.width = o.height = 240;
    o.label = label, o.fontSize = 30, o.labelYOffset = kNameBelowCentre, o.labelColorDefault = kBlue, o.labelColorOver = {0, 0, 0, 255};
    o.onRelease = [action = std::move(action)](eng::ButtonEvent&) { return action(), true; };
    auto b = eng::Button::create(app(), tiles_.get(), o);
    // The button is placed by its centre, hence half of 240 added to the corner: slot 0 at (150,
    // 330) goes to (270, 450).
    b->setPosition(kBoxes[slot].x + 120, kBoxes[slot].y + 120);
    return b;
  }

  void buildTiles() {
    // Tiles, message and mark share one group, so removing it clears the last visit's set in one
    // step. There is none on the first entry.
    if (tiles_) tiles_->removeSelf();
    tiles_ = app().display().newGroup(&view());
    tiles_->name = "profile tiles";
    // Without this reset a slot emptied since the last visit would keep its old name and could
    // still attract the mark.
    names_ = {};
    auto& lib = app().module<Virarivi>();
    const std::vector<ProfileRef> list = lib.getProfiles();
    auto& helper = app().module<Helper>();
    // Three slots are drawn whatever the list holds: with one profile, slot 0 is live and slots 1
    // and 2 become dimmed placeholders.
    for (std::size_t slot = 0; slot < 3; ++slot) {
      std::shared_ptr<eng::Button> b;
      if (slot < list.size()) {
        const ProfileRecord& p = *list[slot];
        // Copied because the button's callback outlives the local list that p refers into.
        const std::string name = p.name;
        names_[slot] = name;
        auto picture = [](const std::string& stored, const char* unknown) {
          return stored.empty() ? std::string(unknown) : stored;
        };
        b = tile(slot, "profile " + std::to_string(slot + 1), picture(p.currentBadge, "assets/badges/unknown_badge.png"),
                 picture(p.currentBadgeOver, "assets/badges/unknown_badge_over.png"), vp::shownProfileName(name),
                 [this, name] { choose(name); });
      } else {
        b = tile(slot, "empty slot " + std::to_string(slot + 1), "assets/badges/unknown_badge.png",
                 "assets/badges/unknown_badge_over.png", "", [] {});
        b->alpha = 0.5f;
        b->setEnabled(false);
      }
      if (Tooltip* r = helper.record(scenes::chooseProfile, static_cast<int>(slot) + 3)) r->setTarget(b);
    }
    auto add = tile(3, "new", "assets/badges/add_profile_badge.png", "assets/badges/add_profile_badge_over.png", "New",
                    [this] { app().module<Navigation>().navigateNewProfile(); });
    if (Tooltip* r = helper.record(scenes::chooseProfile, 2)) r->setTarget(add);
    // The empty case is tested first, then the limit; a count between them gets kRoom. The same
    // limit disables New below.
    const char* words = list.empty() ? kEmpty : list.size() >= static_cast<std::size_t>(S_maxProfiles) ? kFull : kRoom;
    if (list.size() >= static_cast<std::size_t>(S_maxProfiles)) {
      add->alpha = 0.5f;
      add->setEnabled(false);
    }
    message_ = text(words, 50, 250, 30, kWhite, list.empty() ? 675 : 650, tiles_.get());
    mark_ = app().display().newImageRect(tiles_.get(), app().module<Theme>()["mini_checked"], 60, 60);
    mark_->setAnchor(0, 0);
    mark_->visible = false;
    mark_->name = "current mark";
    if (Tooltip* r = helper.record(scenes::chooseProfile, 8)) r->setTarget(mark_);
  }

  // Matches on the stored name, not the shown one, since names_ holds what the record holds. With
  // no current profile the subtitle hides and the mark stays hidden as buildTiles left it.
  void showCurrent() {
    ProfileRef current = app().module<Virarivi>().getCurrentProfile();
    subtitle_->visible = current != nullptr;
    if (!current) return;
    const std::string name = current->name;
    subtitle_->setText("Current: " + vp::shownProfileName(name));
    for (std::size_t slot = 0; slot < 3; ++slot) {
      if (names_[slot] != name) continue;
      // The 60 by 60 mark sits in the tile's lower left: slot 0 gives (162, 497). Slot 1 is set
      // one unit lower, at y 498.
      mark_->setPosition(kBoxes[slot].x + 12, kBoxes[slot].y + (slot == 1 ? 168 : 167));
      mark_->visible = true;
      break;
    }
  }

  // Both lines hide first, so a boost gone since the last visit leaves no text behind. If two
  // boosts share a kind, the later in the list overwrites the earlier.
  void showBoosts() {
    auto& lib = app().module<Virarivi>();
    pointsLine_->visible = experienceLine_->visible = false;
    for (const BoostRecord& boost : lib.globals().boosts) {
      const std::string line = activeBoostLine(boost);
      if (line.empty()) continue;
      auto& shown = boost.boosttype == "points" ? pointsLine_ : experienceLine_;
      shown->setText(line);
      shown->visible = true;
    }
    // noBoosts_ stands at the same spot as pointsLine_, so the two must not show together.
    noBoosts_->visible = !pointsLine_->visible && !experienceLine_->visible;
  }

  void choose(const std::string& name) {
    // Set before navigating, so that the next screen finds the new profile current.
    app().module<Virarivi>().setCurrentProfile(name);
    app().module<Navigation>().navigate(std::string(scenes::careerHome));
  }

  std::shared_ptr<eng::Button> nav_;
  std::shared_ptr<eng::Group> tiles_;
  std::shared_ptr<eng::Text> subtitle_, message_, boostsLabel_, pointsLine_, experienceLine_, noBoosts_;
  std::shared_ptr<eng::Image> mark_;
  std::array<std::string, 3> names_;
};

}  // namespace

void registerChooseProfileScene(eng::App& app) {
  app.scenes().registerScene(scenes::chooseProfile, [](eng::App& a) { return std::make_unique<ChooseProfileScene>(a); });
}

}  // namespace lintrel
