/*
 * Builds the result panel downwards from one running y, so the level bar, countdown and button sit
 * below however many rows came in. The countdown text stays reachable for later updates until the
 * panel is hidden.
 */
#include "game/board/career/match_panel.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "game/board/career/panel_parts.hpp"
#include "game/board/play_looks.hpp"
#include "game/board/play_summary.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {
using namespace playlook;
constexpr float kValueRight = 690, kFirstRowY = 380, kRowStep = 75, kIconSize = 48;
}  // namespace

void MatchPanel::row(const MatchPanelRow& r, float y) {
  // With an icon the value moves in to 690 - 48 - 12 = 630, and the icon's x becomes 690 - 24 =
  // 666.
  const float right = r.rewardPointIcon ? kValueRight - kIconSize - 12 : kValueRight;
  addPanelRow(app_, *group_, r.label, r.value, y, right);
  if (!r.rewardPointIcon) return;
  auto icon = app_.display().newImageRect(group_.get(), app_.module<Theme>()["reward_points"], kIconSize, kIconSize);
  icon->x = kValueRight - kIconSize / 2, icon->y = y;
}

void MatchPanel::show(const MatchPanelContent& content) {
  hide();
  auto& display = app_.display();
  title_ = content.title;
  group_ = newGameCompletePanel(app_, view_, "match panel", true, content.title);

  // Starts one step early because the loop adds the step before drawing: three rows land at 380,
  // 455 and 530.
  float y = kFirstRowY - kRowStep;
  for (const MatchPanelRow& r : content.rows) row(r, y += kRowStep);
  if (content.levelBar)
    addLevelProgressBar(app_, *group_, owner_, content.levelBar->first, content.levelBar->second, y += 55);

  if (!content.countdown.empty()) {
    eng::TextOptions line;
    line.text = content.countdown, line.fontSize = 30, line.color = kCountdownRed;
    line.x = kCentreX, line.y = y + 80;
    countdown_ = display.newText(group_.get(), line);
    countdown_->name = "match countdown";
  }
  if (content.onSummary) addThemeButton(app_, *group_, menuButton("Summary", y + 180, content.onSummary));
}

void MatchPanel::setCountdown(const std::string& text) {
  // Does nothing when the panel has no countdown line. An empty text only hides the line, so a
  // later text brings it back.
  if (!countdown_) return;
  countdown_->setText(text);
  countdown_->visible = !text.empty();
}

void MatchPanel::hide() {
  if (group_) group_->removeSelf(), group_.reset();
  countdown_.reset();
}

}  // namespace lintrel
