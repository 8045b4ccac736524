/*
 * Builds the head of a career screen once with empty texts and fills it from a profile as often as
 * needed. The add call must come first, because show writes into the texts it made. The badge is
 * the one part that show replaces instead of updating.
 */
#include "game/libraries/virariviui/career_header.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviprofile/shown_profile.hpp"
#include "game/libraries/virariviui/profile_frame.hpp"

namespace lintrel {

namespace {
constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
constexpr float kHeadX = 190;  // right of the badge
}  // namespace

CareerHeader CareerHeader::add(eng::App& app, eng::Group& view, bool withRating) {
  auto& d = app.display();
  // The background goes in before the other parts so that they are drawn over it.
  d.newImageRect(&view, app.module<Theme>()["help_background"], kW, kH)->setAnchor(0, 0);
  auto rule = d.newLine(&view, 20, kRuleY, kW - 20, kRuleY);
  rule->color = {200, 30, 30, 255};
  rule->strokeWidth = 3;
  CareerHeader h;
  h.name = d.newText(&view, {.text = "", .x = kHeadX, .y = 40, .fontSize = 44, .align = eng::TextAlign::Left});
  h.name->setAnchor(0, 0);
  h.heading = d.newText(&view, {.text = "", .x = kHeadX, .y = 100, .fontSize = 30, .align = eng::TextAlign::Left});
  h.heading->setAnchor(0, 0);
  if (withRating) {
    h.rating = d.newText(&view, {.text = "", .x = kW - 20, .y = 40, .fontSize = 30, .align = eng::TextAlign::Right});
    // Anchored at its right edge, the rating grows to the left and stays 20 from the screen's
    // side.
    h.rating->setAnchor(1, 0);
  }
  return h;
}

void CareerHeader::show(eng::App& app, eng::Group& view, const ProfileRecord* profile, const std::string& screen) {
  static const ProfileRecord kNone = [] {
    ProfileRecord none;
    // A fresh record starts with a rating of 1000, which would look like a real one where there is
    // no profile.
    none.eloRating = 0;
    return none;
  }();
  const ProfileRecord& p = profile ? *profile : kNone;
  name->setText(virariviprofile::shownProfileName(p.name));
  heading->setText("Level " + std::to_string(virariviprofile::shownLevel(p.level)) + ": " + screen);
  // The rating text exists only when add was asked for it.
  if (rating) rating->setText("R:" + std::to_string(p.eloRating));
  // The old badge has to leave the view first, or each call would leave another one beneath the
  // new.
  if (badge) badge->removeSelf();
  badge = addProfileBadge(app, view, p);
}

}  // namespace lintrel
