#include "game/board/career/career_end_panel.hpp"

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "game/board/play_looks.hpp"
#include "game/board/play_summary.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {
using namespace playlook;
constexpr eng::Color kTrack{40, 40, 40, 255};
constexpr eng::Color kYellow{246, 239, 0, 255};
constexpr eng::Color kGreen{40, 244, 57, 255};
constexpr float kLabelLeft = 110, kValueRight = 690, kRowFont = 40;
constexpr float kBarLength = 300, kBarHeight = 24;
const std::string kOpening = "Opening game summary in ";
}  // namespace

void CareerEndPanel::row(const std::string& label, const std::string& value, float y, float valueRight) {
  auto& display = app_.display();
  eng::TextOptions t;
  t.text = label, t.font = eng::FontFace::Display, t.fontSize = kRowFont, t.color = kWhite;
  t.align = eng::TextAlign::Left;
  auto l = display.newText(group_.get(), t);
  l->setAnchor(0, 0.5f);
  l->x = kLabelLeft, l->y = y;
  t.text = value, t.color = kTeal, t.align = eng::TextAlign::Right;
  auto v = display.newText(group_.get(), t);
  v->setAnchor(1, 0.5f);
  v->x = valueRight, v->y = y;
  v->name = label;
}

// A dark track, the yellow of the level before this game, and the green of this game growing after it.
void CareerEndPanel::levelBar(int before, int after, float y) {
  auto& display = app_.display();
  const float left = kCentreX - kBarLength / 2;
  auto part = [&](float x, float width, eng::Color colour) {
    auto r = display.newRect(group_.get(), x + width / 2, y, width, kBarHeight);
    r->setFillColor(colour);
    return r;
  };
  part(left, kBarLength, kTrack)->name = "level track";
  const float yellow = std::clamp(before * 3.f, 0.f, kBarLength);
  const float green = std::clamp((after - before) * 3.f, 0.f, kBarLength - yellow);
  if (yellow > 0) part(left, yellow, kYellow)->name = "level before";
  if (green <= 0) return;
  auto grow = part(left + yellow, green, kGreen);
  grow->name = "level gained";
  grow->setAnchor(0, 0.5f);
  grow->x = left + yellow;
  grow->xScale = 0.01f;
  eng::Tween t;
  t.xScale = 1, t.delay = 300, t.time = 2000, t.easing = eng::Easing::OutExpo;
  app_.transitions().to(owner_, grow, t);
}

void CareerEndPanel::show(const CareerEndRows& rows, std::function<void()> onExit) {
  hide();
  auto& display = app_.display();
  group_ = newGameCompletePanel(app_, view_, "end panel", true);

  float y = 380;
  row("Final Score:", addCommas(rows.finalScore), y);
  if (rows.experience) {
    row("Experience:", addCommas(*rows.experience), y += 75);
    row("Zyn caps:", std::to_string(rows.zynCaps), y += 75, kValueRight - 60);
    auto cap = display.newImageRect(group_.get(), app_.module<Theme>()["zyncap"], 48, 48);
    cap->x = kValueRight - 24, cap->y = y;
    row("Level Progress:", "", y += 75);
    levelBar(rows.progressBefore, rows.progressAfter, y += 55);
  }

  eng::TextOptions line;
  line.text = kOpening + std::to_string(kFirings) + " seconds", line.fontSize = 30, line.color = kCountdownRed;
  line.x = kCentreX, line.y = y + 80;
  line_ = display.newText(group_.get(), line);
  line_->name = "summary countdown";

  addThemeButton(app_, *group_, menuButton("Summary", y + 180, [this] { exit(); }));

  onExit_ = std::move(onExit);
  summaryCountdown_ = kFirings - 1;
  timer_ = app_.timers().performWithDelay(owner_, kStepMs, [this] { autoSummary(); }, kFirings);
}

void CareerEndPanel::autoSummary() {
  if (summaryCountdown_ > 0) {
    line_->setText(kOpening + std::to_string(summaryCountdown_) + " seconds.");
    --summaryCountdown_;
    return;
  }
  timer_ = 0;
  exit();
}

// Once only: the panel and its countdown go before the way out.
void CareerEndPanel::exit() {
  auto onExit = std::move(onExit_);
  onExit_ = nullptr;
  hide();
  if (onExit) onExit();
}

void CareerEndPanel::hide() {
  if (timer_) app_.timers().cancel(timer_);
  timer_ = 0;
  if (group_) group_->removeSelf(), group_.reset();
  line_.reset();
}

}  // namespace lintrel
