// The perks screen: one check box a perk; every switch moves one point between the balance and the
// perk and saves the profile at once.
#include "game/virarivi/perks.hpp"

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/perks/perks.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviprofile/point_spending.hpp"
#include "game/libraries/virariviui/check_box.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/profile_frame.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"

namespace lintrel {

namespace vp = virariviprofile;

namespace {

// The key is what the profile functions take and also ends the check box's id; the text is the
// line the player reads.
struct PerkRow {
  const char* key;
  const char* text;
};
// The position in this table is the perk's index everywhere in the scene: it sets the row's height
// on screen, the slot in boxes_ and the Helper record, which is 6 plus the index. The length is
// written out again in boxes_, so the two have to change together.
const std::array<PerkRow, 10> kRows{{
    {perks::bonusPoints, "2% more bonus points."},
    {perks::bonusTime, "Five more seconds of game time."},
    {perks::bonusExperience, "5% more bonus experience."},
    {perks::extraBombChance, "5% more chance for a wildcard dot."},
    {perks::extraBonusDrop, "One more bonus stage drop."},
    {perks::bigBonusExpChance, "Small chance for double experience."},
    {perks::bonusRewardPoints, "10% more reward points."},
    {perks::bigBonusRewardChance, "Small chance for double reward points."},
    {perks::multiExperienceBonus, "10% more experience from multiplayer games."},
    {perks::multiRewardPointBonus, "15% more reward points for multiplayer games."},
}};

// Row positions are centres: the first row lies at 300 and the tenth at 300 + 9 * 84 = 1056.
constexpr float kFirstRowY = 300, kRowH = 84, kBoxX = 65, kTextX = 115, kBoxSize = 50;

// Builds the fixed parts once in create and fills in whatever depends on the profile on each
// entry.
class PerksScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    frame_ = std::make_unique<ProfileFrame>(app(), view(), "Perks");
    auto points = frame_->addPointsLine("Available Perks:", "perk balance");
    auto label = points.label;
    balance_ = points.balance;
    hint_ = points.hint;

    auto& helper = app().module<Helper>();
    // Ties a Helper record to the object it points at; a number without a record is passed over.
    auto target = [&](int n, const eng::ObjectPtr& o) {
      if (Tooltip* r = helper.record(scenes::perks, n)) r->setTarget(o);
    };
    target(2, frame_->navButton().shared_from_this());
    target(3, frame_->name().shared_from_this());
    target(4, frame_->heading().shared_from_this());
    target(5, label);
    for (std::size_t i = 0; i < kRows.size(); ++i) {
      const float y = rowY(i);
      if (i % 2 == 0) addRowBand(app(), view(), y, kRowH);
      auto text = d.newText(&view(), {.text = kRows[i].text, .x = kTextX, .y = y, .fontSize = 26,
                                      .align = eng::TextAlign::Left});
      text->setAnchor(0, 0.5f);
      target(6 + static_cast<int>(i), text);
      // Drawn off for now, as no profile has been read yet; willEnter draws the box again in its
      // real state.
      drawBox(i, false);
    }
  }

  void willEnter(const eng::SceneParams&) override {
    app().module<Analytics>().logEvent("Viewing Perks");
    auto& lib = app().module<Virarivi>();
    ProfileRef current = lib.getCurrentProfile();
    // A copy to work on, or a default record when there is no current profile. It has to be set
    // before the frame, the hint and the boxes, which all draw from it.
    profile_ = current ? *current : ProfileRecord{};
    frame_->show(profile_, [&a = app()] { a.module<Navigation>().navigate(std::string(scenes::careerHome)); });
    if (Tooltip* r = app().module<Helper>().record(scenes::perks, 1)) r->setTarget(frame_->badge().shared_from_this());
    hint_->setText(vp::nextPerkAwardHint(profile_.level));
    // The boxes come before showBalance, which sets whether each takes a tap and would otherwise
    // act on buttons about to be replaced.
    for (std::size_t i = 0; i < kRows.size(); ++i) drawBox(i, profile_.perkOn(kRows[i].key));
    showBalance();
  }

 private:
  static float rowY(std::size_t i) { return kFirstRowY + static_cast<float>(i) * kRowH; }

  // A change of look makes the box anew, with the opposite switch as its tap.
  void drawBox(std::size_t i, bool on) {
    // The old button has to leave the view first, or it would stay beneath the new one. On the
    // first call the slot is still empty.
    if (boxes_[i]) boxes_[i]->removeSelf();
    // The state is captured by value, so a box drawn on calls toggle(i, false) and one drawn off
    // calls toggle(i, true).
    boxes_[i] = addCheckBox(app(), view(), {.id = std::string("perk ") + kRows[i].key, .on = on, .size = kBoxSize,
                                            .onRelease = [this, i, on] { toggle(i, !on); }});
    boxes_[i]->x = kBoxX, boxes_[i]->y = rowY(i);
  }

  // A switch that reports no change ends here, with nothing redrawn or saved.
  void toggle(std::size_t i, bool on) {
    const bool changed = on ? vp::switchPerkOn(profile_, kRows[i].key) : vp::switchPerkOff(profile_, kRows[i].key);
    if (!changed) return;
    drawBox(i, on);
    app().module<Virarivi>().saveProfile(profile_);
    // Runs after drawBox because the new button has not had its enabled state set, and because
    // spending the last point must also shut the other boxes that are off.
    showBalance();
  }

  // The balance, and which boxes take a tap: a perk that is on always, one that is off while a
  // point is left.
  void showBalance() {
    balance_->setText(std::to_string(vp::perkPoints(profile_)));
    for (std::size_t i = 0; i < kRows.size(); ++i)
      boxes_[i]->setEnabled(profile_.perkOn(kRows[i].key) || vp::canSwitchPerkOn(profile_, kRows[i].key));
  }

  // The scene's own copy, replaced on each entry; a switch reaches the stored profile through
  // saveProfile.
  ProfileRecord profile_;
  std::unique_ptr<ProfileFrame> frame_;
  std::shared_ptr<eng::Text> balance_, hint_;
  std::array<std::shared_ptr<eng::Button>, 10> boxes_;
};

}  // namespace

void registerPerksScene(eng::App& app) {
  app.scenes().registerScene(scenes::perks, [](eng::App& a) { return std::make_unique<PerksScene>(a); });
}

}  // namespace lintrel
