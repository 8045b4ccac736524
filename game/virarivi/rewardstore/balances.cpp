/*
 * Builds a panel with one touchable row a profile and switches the current profile when a row is
 * touched. showProfileBalances clears any earlier panel, reads the profiles and fills rows_, whose
 * positions are the indexes that the tap listeners, mark and selectProfile share. Marking lives
 * only in the alpha of a row's bar and picture, so there is no separate flag to keep in step. The
 * panel is a snapshot: names and balances change only when it is built again.
 */
#include "game/virarivi/rewardstore/balances.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviprofile/shown_profile.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/libraries/virariviui/theme_image_button.hpp"

namespace lintrel {

namespace {
// The bar runs from 150 to 650 and the name starts at 210.
constexpr float kBarLeft = 150, kBarWidth = 500, kBarHeight = 60, kNameX = kBarLeft + 60;
// The icon is centred at 480, and the points start 30 to its right, at 510.
constexpr float kIconX = kBarLeft + kBarWidth - 170, kIconSize = 30, kGap = 10;
const eng::Color kMarkYellow{255, 214, 0, 255}, kPointsBlue{90, 170, 255, 255};

// Scaled down to end by `right`: a name of wide letters before the icon, a damaged balance of many
// digits within the row's bar.
void fitBefore(eng::Text& text, float right) { text.setScale(std::min(1.0f, (right - text.x) / text.width())); }
}  // namespace

ProfileBalances::ProfileBalances(eng::App& app) : app_(app) {}
// The rows' listeners hold a pointer to this object, so the panel has to leave the display with
// it.
ProfileBalances::~ProfileBalances() { removeProfileBalances(); }

eng::GroupPtr ProfileBalances::showProfileBalances(const std::shared_ptr<eng::Text>& label) {
  // Also empties rows_, so that the indexes below start from 0 again.
  removeProfileBalances();
  label_ = label;
  auto& d = app_.display();
  auto& theme = app_.module<Theme>();
  group_ = d.newGroup();
  auto profiles = app_.module<Virarivi>().getProfiles();
  // With no profiles rows_ stays empty, and the panel offers only the button to create one.
  if (profiles.empty()) {
    d.newText(group_.get(), "No profiles, create one!", 400, S_firstRowY - 120, eng::FontFace::System, 34);
    addThemeImageButton(app_, *group_, "add profile", "rs_add_button", 400, S_firstRowY + 20,
                        [this] { app_.module<Navigation>().navigateNewProfile(); });
    return group_;
  }
  float y = S_firstRowY;
  for (const auto& profile : profiles) {
    Row row{.name = profile->name};
    // The place this row takes in rows_ when it is pushed below. The listener holds the index and
    // not a reference, as the vector may move its rows while it grows.
    const std::size_t index = rows_.size();
    row.bar = d.newRect(group_.get(), kBarLeft + kBarWidth / 2, y, kBarWidth, kBarHeight);
    row.bar->setFillColor(kMarkYellow);
    row.bar->hitTestable = true;  // an unmarked row still takes its touch
    row.bar->addTapListener([this, index](eng::TapEvent&) {
      selectProfile(index);
      return true;
    });
    row.selected = d.newImageRect(group_.get(), theme["rs_balance_selected"], 40, kBarHeight);
    row.selected->x = kBarLeft + 20, row.selected->y = y;
    auto name = d.newText(group_.get(), {.text = virariviprofile::shownProfileName(row.name) + ":", .fontSize = 30,
                                         .align = eng::TextAlign::Left});
    name->setAnchor(0, 0.5f);
    name->x = kNameX, name->y = y;
    // The limit is 480 - 15 - 10 = 455, which leaves the name 245: one 490 wide is drawn at half
    // size.
    fitBefore(*name, kIconX - kIconSize / 2 - kGap);
    auto icon = d.newImageRect(group_.get(), theme["reward_points"], kIconSize, kIconSize);
    icon->x = kIconX, icon->y = y;
    auto points = d.newText(group_.get(), {.text = addCommas(profile->rewardPointsBalance),
                                           .fontSize = 30, .color = kPointsBlue, .align = eng::TextAlign::Left});
    points->setAnchor(0, 0.5f);
    points->x = icon->x + 30, points->y = y;
    fitBefore(*points, kBarLeft + kBarWidth - kGap);
    rows_.push_back(std::move(row));
    // Comes after the push, because mark reaches the row through rows_.
    mark(index, profile->isCurrent());
    y += S_rowSpacing;
  }
  return group_;
}

void ProfileBalances::mark(std::size_t row, bool on) {
  rows_[row].bar->alpha = on ? S_markedBarAlpha : 0;
  rows_[row].selected->alpha = on ? S_markedPictureAlpha : 0;
}

bool ProfileBalances::isMarked(std::size_t row) const { return row < rows_.size() && rows_[row].bar->alpha > 0; }

// An index past the end is ignored. Every mark is cleared first, so one row at most stays marked.
void ProfileBalances::selectProfile(std::size_t row) {
  if (row >= rows_.size()) return;
  for (std::size_t i = 0; i < rows_.size(); ++i) mark(i, false);
  const std::string name = rows_[row].name;
  if (auto label = label_.lock()) label->setText("Shopping as: " + virariviprofile::shownProfileName(name));
  // Takes the stored name, while the label gets the shown form. A label that no longer exists does
  // not stop the switch.
  app_.module<Virarivi>().setCurrentProfile(name);
  mark(row, true);
}

void ProfileBalances::removeProfileBalances() {
  if (group_) group_->removeSelf();
  group_.reset();
  rows_.clear();
}

}  // namespace lintrel
