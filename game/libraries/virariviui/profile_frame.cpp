/*
 * Builds the shared head of the profile screens out of display objects and fills it in from a
 * profile record. The constructor lays down everything that stays the same and leaves the texts
 * empty; show then writes them and puts in the badge, and may run again whenever the profile
 * changes. The badge pointer is null until the first show, so the badge accessor may be used only
 * after it. The badge and row band helpers are free functions that need no frame.
 */
#include "game/libraries/virariviui/profile_frame.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviprofile/shown_profile.hpp"
#include "game/libraries/virariviui/furniture.hpp"

namespace lintrel {

namespace vp = virariviprofile;

namespace {
constexpr float kBadgeSize = 140, kMargin = 20, kHeadX = 190;
constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
const char* const kUnknownBadge = "assets/badges/unknown_badge_small.png";
}  // namespace

// The app and the view are kept as references, so both must outlive the frame.
ProfileFrame::ProfileFrame(eng::App& app, eng::Group& view, std::string screenName, NavButtonOptions nav)
    : app_(app), view_(view), screenName_(std::move(screenName)) {
  auto& d = app.display();
  // Added first so that it lies beneath everything else in the view.
  d.newImageRect(&view, app.module<Theme>()["help_background"], kW, kH)->setAnchor(0, 0);
  nav_ = addNavButton(app, view, std::move(nav));
  auto rule = d.newLine(&view, kMargin, kRuleY, kW - kMargin, kRuleY);
  rule->color = {187, 1, 2, 255};
  rule->strokeWidth = 3;
  name_ = d.newText(&view, {.text = "", .x = kHeadX, .y = 40, .fontSize = 48,
                            .color = {kAccentBlue[0], kAccentBlue[1], kAccentBlue[2], 255},
                            .align = eng::TextAlign::Left});
  name_->setAnchor(0, 0);
  name_->name = "profile name";
  heading_ = d.newText(&view, {.text = "", .x = kHeadX, .y = 105, .fontSize = 30, .align = eng::TextAlign::Left});
  heading_->setAnchor(0, 0);
  heading_->name = "level heading";
}

// The heading joins the level with the screen name given at construction, as in "Level 4: Perks"
// for level 4 on a screen named "Perks".
void ProfileFrame::show(const ProfileRecord& profile, std::function<void()> onBadge) {
  name_->setText(vp::shownProfileName(profile.name));
  heading_->setText("Level " + std::to_string(vp::shownLevel(profile.level)) + ": " + screenName_);
  // The view holds its children itself, so replacing the pointer alone would leave the old badge
  // standing under the new one.
  if (badge_) badge_->removeSelf();
  badge_ = addProfileBadge(app_, view_, profile, std::move(onBadge));
}

std::shared_ptr<eng::Button> addProfileBadge(eng::App& app, eng::Group& view, const ProfileRecord& profile,
                                             std::function<void()> onBadge) {
  eng::ButtonOptions o;
  o.id = "badge";
  o.defaultFile = profile.currentBadgeSmall;
  // Settled before the pressed picture is chosen, so a profile with neither picture gets the
  // unknown badge for both states.
  if (o.defaultFile.empty()) o.defaultFile = kUnknownBadge;
  o.overFile = profile.currentBadgeSmallOver.empty() ? o.defaultFile : profile.currentBadgeSmallOver;
  o.width = o.height = kBadgeSize;
  o.onRelease = [onBadge](eng::ButtonEvent&) {
    // An empty callback is allowed: the release is still reported as handled and nothing else
    // happens.
    if (onBadge) onBadge();
    return true;
  };
  auto badge = eng::Button::create(app, &view, o);
  // The position is that of the centre: 20 + 140 / 2 = 90, so the badge covers 20 to 160 and the
  // texts at 190 clear it by 30.
  badge->x = badge->y = kMargin + kBadgeSize / 2;
  return badge;
}

ProfileFrame::PointsLine ProfileFrame::addPointsLine(const std::string& label, const std::string& balanceName) {
  auto& d = app_.display();
  auto text = [&](const std::string& words, float size, eng::Color color) {
    auto t = d.newText(&view_, {.text = words, .x = 40, .y = kPointsY, .fontSize = size, .color = color,
                                .align = eng::TextAlign::Left});
    t->setAnchor(0, 0.5f);
    return t;
  };
  // All three texts start at x 40; the balance and hint move right once the label's width can be
  // measured. A label 100 wide without a trailing space puts the balance at 40 + 100 + 12 = 152.
  PointsLine line{text(label, 34, {255, 255, 255, 255}), text("", 34, {kAccentBlue[0], kAccentBlue[1], kAccentBlue[2], 255}),
                  text("", 28, {255, 255, 255, 255})};
  // A trailing space in the label already parts it from the balance.
  line.balance->x = line.label->x + line.label->contentBounds().width() + (label.ends_with(' ') ? 4 : 12);
  line.balance->name = balanceName;
  // The balance is still empty here and has no width to go by, so the hint takes a fixed distance
  // from its left edge.
  line.hint->x = line.balance->x + 70;
  return line;
}

void addRowBand(eng::App& app, eng::Group& group, float centerY, float height) {
  // The band is anchored at its top left, so half the height is taken off: centre 300 and height
  // 60 start it at 270.
  auto band = app.display().newRect(&group, 0, centerY - height / 2, kW, height);
  band->setAnchor(0, 0);
  band->fill = {187, 1, 2, 90};
  band->name = "band";
}

}  // namespace lintrel
