// The revisions screen: six rows with down and up arrows; every step saves the profile at once.
#include "game/virarivi/revisions.hpp"

#include <array>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/revisions/revisions.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviprofile/point_spending.hpp"
#include "game/libraries/virariviui/profile_frame.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/theme_button.hpp"
#include "game/libraries/virariviui/theme_image_button.hpp"

namespace lintrel {

namespace vp = virariviprofile;

namespace {

// The labels in the order of revisions::details, and each label's Helper record.
constexpr std::array<const char*, 6> kLabels{"Drop Speed: ",       "Wildcard Chance: ", "Bonus Points: ",
                                             "Switch Reduction: ", "Extra Time: ",      "Bonus Experience: "};
// Looked up by row and not counted up from a first number, since the first row uses record 11
// while the other five run from 6 to 10.
constexpr std::array<int, 6> kHelperRecords{11, 6, 7, 8, 9, 10};

// Rows are placed by their centres, from 330 for the first to 330 + 5 * 120 = 930 for the sixth.
// The band behind every other row is 20 shorter than the spacing.
constexpr float kLineY = 260, kFirstRowY = 330, kRowH = 120;
constexpr float kLabelX = 40, kDownX = 530, kValueX = 630, kUpX = 730;
constexpr float kDimmed = 0.3f;
constexpr eng::Color kBlue{kAccentBlue[0], kAccentBlue[1], kAccentBlue[2], 255};

// Serves any screen with this layout: what differs between such screens comes in through layout_,
// while the rows, the steps and the saving are shared.
class RevisionsScene : public eng::Scene {
 public:
  // The layout is copied, but its key and event are bare pointers, so the strings behind them have
  // to outlive the scene.
  RevisionsScene(eng::App& app, RevisionsLayout layout) : eng::Scene(app), layout_(layout) {}

  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    frame_ = std::make_unique<ProfileFrame>(app(), view(), "Revisions");
    auto points = frame_->addPointsLine("Available Points: ", "revision balance");
    auto label = points.label;
    balance_ = points.balance;
    hint_ = points.hint;
    auto line = d.newLine(&view(), 20, kLineY, eng::Display::kContentWidth - 20, kLineY);
    line->color = {187, 1, 2, 255};
    line->strokeWidth = 1;

    auto& helper = app().module<Helper>();
    // Records are looked up under the layout's own key, so another screen built from this class
    // points its own Helper records. A number without a record is passed over.
    auto target = [&](int n, const eng::ObjectPtr& o) {
      if (Tooltip* r = helper.record(layout_.key, n)) r->setTarget(o);
    };
    target(2, frame_->navButton().shared_from_this());
    target(3, frame_->name().shared_from_this());
    target(4, frame_->heading().shared_from_this());
    target(5, label);
    // One index ties together kLabels, kHelperRecords, revisions::details and rows_; a change of
    // order in one has to be made in the others.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const float y = kFirstRowY + static_cast<float>(i) * kRowH;
      if (i % 2 == 0) addRowBand(app(), view(), y, kRowH - 20);
      auto text = d.newText(&view(), {.text = kLabels[i], .x = kLabelX, .y = y, .fontSize = 32,
                                      .align = eng::TextAlign::Left});
      text->setAnchor(0, 0.5f);
      target(kHelperRecords[i], text);
      const std::string key = revisions::details[i].name;
      Row& row = rows_[i];
      // The arrows capture the row's index, and step finds the revision and its current value when
      // pressed, so the buttons never need rebuilding when the profile changes.
      row.down = addThemeImageButton(app(), view(), "down " + key, "down_button", kDownX, y, [this, i] { step(i, -1); });
      // Left empty here, since the value depends on the profile; populateRevisionDetails writes it
      // on entry.
      row.value = d.newText(&view(), {.text = "", .x = kValueX, .y = y, .fontSize = 34, .color = kBlue});
      row.value->name = "value " + key;
      row.up = addThemeImageButton(app(), view(), "up " + key, "up_button", kUpX, y, [this, i] { step(i, +1); });
    }
    if (layout_.hiddenSave) {
      auto save = addThemeButton(app(), view(), {.id = "save", .label = "Save", .x = 400, .y = 1060, .width = 395,
                                                 .height = 98, .fontSize = 60});
      save->visible = false;
    }
  }

  void willEnter(const eng::SceneParams&) override {
    // A layout without an event name logs nothing.
    if (layout_.analyticsEvent) app().module<Analytics>().logEvent(layout_.analyticsEvent);
    // Read afresh on every entry: the steps act on this profile and on no other screen's copy.
    ProfileRef current = app().module<Virarivi>().getCurrentProfile();
    // Without a current profile the rows show a default record. This has to come before the frame,
    // the hint and the rows, which all read profile_.
    profile_ = current ? *current : ProfileRecord{};
    frame_->show(profile_);
    if (Tooltip* r = app().module<Helper>().record(layout_.key, 1))
      r->setTarget(frame_->badge().shared_from_this());
    hint_->setText(vp::nextRevisionAwardHint(profile_.level));
    populateRevisionDetails();
  }

 private:
  // The parts of a row that change after create; its label and band are not kept.
  struct Row {
    std::shared_ptr<eng::Button> down, up;
    std::shared_ptr<eng::Text> value;
  };

  // Only the sign of `by` counts: above zero raises the revision one step, anything else lowers
  // it.
  void step(std::size_t i, int by) {
    const revisions::Detail& r = revisions::details[i];
    const bool changed = by > 0 ? vp::raiseRevision(profile_, r) : vp::lowerRevision(profile_, r);
    // At a limit or without a point nothing is saved or redrawn. With dimArrows false the arrows
    // stay pressable, and this line is what makes such a press do nothing.
    if (!changed) return;
    app().module<Virarivi>().saveProfile(profile_);
    // Refreshes all six rows and not just this one: spending the last point also stops the other
    // revisions from being raised.
    populateRevisionDetails();
  }

  void populateRevisionDetails() {
    for (std::size_t i = 0; i < rows_.size(); ++i) adjustUpDown(i);
    balance_->setText(std::to_string(vp::revisionPoints(profile_)));
  }

  // Writes the value in the revision's own display form, then sets each arrow by whether a step
  // that way is possible now.
  void adjustUpDown(std::size_t i) {
    const revisions::Detail& r = revisions::details[i];
    Row& row = rows_[i];
    row.value->setText(revisions::display(r, vp::currentRevision(profile_, r)));
    // Without dimming, the arrows keep the state they were created with and step alone enforces
    // the limits.
    if (!layout_.dimArrows) return;
    setPagingEnabled(*row.up, vp::canRaiseRevision(profile_, r), kDimmed);
    setPagingEnabled(*row.down, vp::canLowerRevision(profile_, r), kDimmed);
  }

  const RevisionsLayout layout_;
  // The scene's own copy, replaced on each entry; steps change it first and saveProfile then
  // stores it.
  ProfileRecord profile_;
  std::unique_ptr<ProfileFrame> frame_;
  std::shared_ptr<eng::Text> balance_, hint_;
  std::array<Row, 6> rows_;
};

}  // namespace

// The way for other screens to use this layout, as the class itself is local to this file. The
// caller registers the result under the same key it puts in the layout, so that the Helper records
// match.
std::unique_ptr<eng::Scene> makeRevisionsLayoutScene(eng::App& app, RevisionsLayout layout) {
  return std::make_unique<RevisionsScene>(app, layout);
}

void registerRevisionsScene(eng::App& app) {
  app.scenes().registerScene(scenes::revisions, [](eng::App& a) {
    // The two fields left out keep their defaults: arrows that dim at a limit and no Save button.
    return makeRevisionsLayoutScene(a, {.key = scenes::revisions, .analyticsEvent = "Viewing Revisions"});
  });
}

}  // namespace lintrel
