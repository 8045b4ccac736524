// New Profile: the name field, the four starting perks, the badge carousel and Save.
#include "game/virarivi/newvirariviprofile.hpp"

#include <array>
#include <memory>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "engine/widget/text_field.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/perks/perks.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/free_badges.hpp"
#include "game/libraries/virariviprofile/profile_names.hpp"
#include "game/libraries/virariviui/check_box.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/theme_button.hpp"
#include "game/libraries/virariviui/theme_image_button.hpp"

namespace lintrel {

namespace {

namespace vp = virariviprofile;

constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
constexpr eng::Color kBlue{0, 157, 255, 255}, kRed{187, 1, 2, 255}, kWhite{255, 255, 255, 255};
constexpr float kBoxX = 200, kLabelX = 265;
// One y for each perk row, 80 apart. Labels are placed by their top edge, so they start 20 higher:
// the row at 470 has its label at 450.
constexpr std::array<float, 4> kBoxY{470, 550, 630, 710};
const char* const kIntro =
    "Enter a profile name and choose your first perk. Earn more perks as you level up. You can change your perks any "
    "time.";

struct PerkChoice {
  const char* label;
  const char* perk;
};
// The index in this table is the perk's identity on the screen: it picks the row in kBoxY, the box
// in boxes_, the value of chosen_ and the tooltip number. All of these must keep the same length
// and order.
constexpr std::array<PerkChoice, 4> kPerks{{{"Extra Time", perks::bonusTime},
                                            {"Increased Wildcard Chance", perks::extraBombChance},
                                            {"Experience Bonus", perks::bonusExperience},
                                            {"Extra Bonus Stage Drop", perks::extraBonusDrop}}};

// create builds the lasting controls; willEnter makes a fresh name field, reads the badges again
// and returns to the first one. The chosen perk is not reset on entry, so it carries over between
// visits to the same scene object. save joins name, perk and badge into one profile.
class NewProfileScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    auto& theme = app().module<Theme>();
    auto background = d.newImageRect(&view(), theme["help_background"], kW, kH);
    background->setAnchor(0, 0);
    // A touch anywhere off the controls takes the keyboard away.
    background->addTouchListener([this](eng::TouchEvent& e) {
      if (e.phase == eng::TouchPhase::Began && field_) field_->blur();
      return true;
    });
    // The name field is hidden before the pane opens and comes back only if the pane was
    // cancelled. field_ is tested because save() drops it.
    NavPaneRequest pane;
    pane.onNavClosed = [this](const NavClosed& closed) {
      if (closed.cancel && field_) field_->show();
    };
    addNavButton(app(), view(), {.pane = pane, .beforeOpen = [this] { hideField(); }});
    // This button opens the same pane directly through Navigation, so it has to hide the field
    // itself, as beforeOpen does for the other button.
    auto header = addThemeImageButton(app(), view(), "header badge", "header_add_button", 50 + 70, 50 + 70, [this, pane] {
      hideField();
      app().module<Navigation>().showNavPane(pane);
    });
    // Scales the badge to 140 wide whatever the picture's size: a width of 200 gives 0.7. The
    // lower bound of 1 avoids a division by zero.
    header->setScale(140.f / std::max(1.f, header->width()));

    text("New Profile", 220, 41, 50, kBlue, 650)->name = "title";
    refusal_ = text(vp::S_badProfileName, 220, 120, 30, {255, 0, 0, 255}, 500);
    refusal_->visible = false;
    d.newRect(&view(), 50 + 350, 220, 700, 3)->setFillColor(kRed);
    auto intro = text(kIntro, 50, 250, 25, kWhite, 675);

    auto& helper = app().module<Helper>();
    // Ties tooltip n of this scene to an object; a number without a record is skipped.
    auto target = [&](int n, const eng::ObjectPtr& o) {
      if (Tooltip* r = helper.record(scenes::newProfile, n)) r->setTarget(o);
    };
    target(2, intro);
    // Perks 0 to 3 take tooltips 3 to 6.
    for (std::size_t i = 0; i < kPerks.size(); ++i)
      target(static_cast<int>(i) + 3, text(kPerks[i].label, kLabelX, kBoxY[i] - 20, 30, kWhite, 0));
    drawPerkBoxes();

    // The arrows ask for the neighbouring position without a check of their own, since showBadge
    // clamps it.
    prev_ = addThemeImageButton(app(), view(), "prev", "prev_button", 155 + 37.5f, 865 + 37.5f, [this] { showBadge(position_ - 1); });
    next_ = addThemeImageButton(app(), view(), "next", "next_button", 560 + 37.5f, 865 + 37.5f, [this] { showBadge(position_ + 1); });
    target(7, next_);
    target(8, prev_);
    badgeGroup_ = d.newGroup(&view());
    // Under the picture rather than over its lower part, where it would cover the badge.
    auto badgeLabel = d.newText(&view(), "Badge", 400, 1042, eng::FontFace::System, 30);
    badgeLabel->color = kBlue;

    auto saveButton = addThemeButton(app(), view(), {.id = "save", .label = "Save", .x = 295 + 112.5f, .y = 1080 + 39,
                                               .width = 225, .height = 78, .fontSize = 45, .action = [this] { save(); }});
    target(9, saveButton);
  }

  void willEnter(const eng::SceneParams&) override {
    // save() leaves this flag set, so it must be cleared here or a later visit could not save.
    saving_ = false;
    // A field left from an earlier visit is replaced, which also brings back the starting text
    // "Name".
    if (field_) field_->removeSelf();
    eng::TextFieldOptions o;
    o.id = "name field", o.width = 500, o.height = 60, o.fontSize = 32, o.text = "Name", o.returnKey = "next";
    o.onInput = [this](const eng::TextInputEvent& e) { onNameInput(e); };
    field_ = eng::TextField::create(app(), &view(), o);
    field_->setPosition(150 + 250, 355 + 30);

    // Read on every entry, so the list follows the library's present state. It must be filled
    // before showBadge, which indexes it.
    badges_ = vp::choosableBadges(app().module<Virarivi>());
    showBadge(1);
  }

  void willExit() override {
    refusal_->visible = false;
    if (field_) field_->hide();
  }

 private:
  std::shared_ptr<eng::Text> text(const std::string& words, float left, float top, float size, eng::Color colour,
                                  float wrap) {
    eng::TextOptions t;
    t.text = words, t.fontSize = size, t.color = colour, t.align = eng::TextAlign::Left, t.width = wrap;
    auto shown = app().display().newText(&view(), t);
    shown->setAnchor(0, 0);
    shown->setPosition(left, top);
    return shown;
  }

  void hideField() {
    if (field_) field_->hide();
  }

  // Filters typing through editProfileName, which gets the last accepted text, the new text and
  // whether the previous edit was refused. Its result is remembered for the next event.
  void onNameInput(const eng::TextInputEvent& e) {
    if (e.phase == eng::TextInputEvent::Began && e.text == "Name") field_->setText("");
    // Read from the field, not from the event: after the line above has cleared the placeholder,
    // e.text still says "Name".
    if (e.phase == eng::TextInputEvent::Began) shownName_ = field_->text(), nameRefused_ = false;
    if (e.phase == eng::TextInputEvent::Editing) {
      vp::ProfileNameEdit edit = vp::editProfileName(shownName_, e.text, nameRefused_);
      // The field is written back only when the edit changed what was typed.
      if (edit.text != e.text) field_->setText(edit.text);
      shownName_ = edit.text, nameRefused_ = edit.refused;
    }
  }

  // A check box is made anew whenever its state changes.
  void drawPerkBoxes() {
    // The pointers are still null on the first call, from create.
    for (auto& box : boxes_)
      if (box) box->removeSelf();
    for (std::size_t i = 0; i < kPerks.size(); ++i) {
      boxes_[i] = addCheckBox(app(), view(), {.id = std::string("perk ") + kPerks[i].perk, .on = chosen_ == i,
                                              .fontSize = 40, .onRelease = [this, i] {
                                                // A tap on the chosen box changes nothing, so one
                                                // perk stays chosen and save() has a valid index.
                                                if (chosen_ == i) return;
                                                chosen_ = i;
                                                // Not from inside the button's own handler: the boxes
                                                // are replaced next frame.
                                                app().timers().performWithDelay(owner(), 0, [this] { drawPerkBoxes(); });
                                              }});
      boxes_[i]->setPosition(kBoxX, kBoxY[i]);
    }
  }

  // Shows the badge at a position counted from 1, clamped to the list: with 5 badges, 6 becomes 5
  // and 0 becomes 1. The vector index is therefore position_ - 1.
  void showBadge(int position) {
    if (badges_.empty()) return;
    position_ = std::clamp(position, 1, static_cast<int>(badges_.size()));
    // Walks a copy of the child list, because removeSelf changes the group's own list during the
    // loop.
    for (auto& child : std::vector<eng::ObjectPtr>(badgeGroup_->children())) child->removeSelf();
    auto shown = app().display().newImageRect(badgeGroup_.get(), badges_[position_ - 1].badgeimage, 240, 240);
    shown->setPosition(400, 900);
    shown->name = "badge on show";
    // Each picture is a new object, so the tooltip has to be pointed at it again.
    if (Tooltip* r = app().module<Helper>().record(scenes::newProfile, 1)) r->setTarget(shown);
    // Back is off at the first badge and forward at the last; with a single badge both are off.
    setPagingEnabled(*prev_, position_ > 1, 0.4f);
    setPagingEnabled(*next_, position_ < static_cast<int>(badges_.size()), 0.4f);
  }

  void save() {
    if (saving_ || !field_) return;
    auto& lib = app().module<Virarivi>();
    const std::string name = field_->text();
    // A refused name returns before saving_ is set, so the player can correct it and save again.
    if (!vp::profileNameFree(lib, name)) {
      refusal_->visible = true;
      return;
    }
    // Stays set until the next willEnter, so a second tap while the scene is leaving makes no
    // second profile.
    saving_ = true;
    // The name was copied above, so the field can go before the profile is made.
    field_->removeSelf();
    field_.reset();
    lib.newProfile(name, kPerks[chosen_].perk, badges_[position_ - 1], /*makeCurrent=*/true);
    // Choose Profile shows the new profile marked; without it in the build the career home shows it.
    const bool list = app().scenes().isRegistered(scenes::chooseProfile);
    app().module<Navigation>().navigate(std::string(list ? scenes::chooseProfile : scenes::careerHome));
  }

  // Null before the first entry and again from a successful save until the next one; handlers that
  // can run then test it.
  std::shared_ptr<eng::TextField> field_;
  std::string shownName_;     // the field's text after the last edit
  bool nameRefused_ = false;  // the last edit was cut
  std::shared_ptr<eng::Text> refusal_;
  std::shared_ptr<eng::Group> badgeGroup_;
  std::shared_ptr<eng::Button> prev_, next_;
  std::array<std::shared_ptr<eng::Button>, 4> boxes_;
  std::vector<BadgeItem> badges_;
  std::size_t chosen_ = 0;  // kept for as long as the app runs
  // Counted from 1, unlike chosen_.
  int position_ = 1;
  bool saving_ = false;
};

}  // namespace

void registerNewProfileScene(eng::App& app) {
  app.scenes().registerScene(scenes::newProfile, [](eng::App& a) { return std::make_unique<NewProfileScene>(a); });
}

}  // namespace lintrel
