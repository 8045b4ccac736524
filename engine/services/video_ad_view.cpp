/*
 * Runs a timed animation with a countdown and a progress bar, and reports once how it ended. A
 * repeating timer adds kTickMs to elapsedMs_ and calls tick, which redraws from that count and
 * ends the run at full length; the close control and the back key go to stop instead. Both ends
 * set ended_ and cancel the owner's timers before calling onEnded_, so only the first of them
 * reports.
 */
#include "engine/services/video_ad_view.hpp"

#include <cmath>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/services/system_screen.hpp"
#include "engine/widget/button.hpp"

namespace eng {

namespace {
constexpr float kMidX = Display::kContentWidth / 2, kMidY = Display::kContentHeight / 2;
constexpr float kBarY = 1180, kBarW = 680;
const Color kBalls[4] = {{255, 107, 107, 255}, {255, 196, 61, 255}, {23, 181, 148, 255}, {77, 150, 255, 255}};
}  // namespace

VideoAdView::VideoAdView(App& app, double lengthSeconds, Ended onEnded)
    : app_(app),
      owner_(app.newOwner()),
      lengthSeconds_(lengthSeconds),
      onEnded_(std::move(onEnded)),
      screen_(app, "video ad", {6, 10, 22, 255}, [this] { stop(); }) {
  Display& d = app.display();
  Group* view = screen_.get();
  scene_ = d.newGroup(view);
  scene_->x = kMidX, scene_->y = kMidY - 60;
  for (int i = 0; i < 8; ++i) {
    auto ball = d.newCircle(scene_.get(), 0, 0, 46 + 6 * static_cast<float>(i % 3));
    ball->setFillColor(kBalls[i % 4]);
    ball->name = "video ball";
  }
  auto title = d.newText(view, "Puzzle Night", kMidX, kMidY + 280, FontFace::SystemBold, 56);
  title->setFillColor({255, 255, 255, 255});
  d.newText(view, "A new puzzle every evening. Free to play.", kMidX, kMidY + 350, FontFace::System, 28)
      ->setFillColor({190, 200, 215, 255});
  auto badge = d.newRoundedRect(view, 80, 60, 96, 40, 10);
  badge->setFillColor({255, 255, 255, 50});
  d.newText(view, "Video", 80, 60, FontFace::SystemBold, 20)->setFillColor({255, 255, 255, 255});
  remaining_ = d.newText(view, "", 400, 60, FontFace::SystemBold, 30);
  remaining_->setFillColor({255, 255, 255, 255});
  auto track = d.newRect(view, kMidX, kBarY, kBarW, 10);
  track->setFillColor({255, 255, 255, 40});
  progress_ = d.newRect(view, kMidX - kBarW / 2, kBarY, 1, 10);
  progress_->setAnchor(0, 0.5f);
  progress_->setFillColor({23, 181, 148, 255});
  close_ = newCloseControl(app, view, Display::kContentWidth - 60, 60, [this] { stop(); });
  tick();
  app.timers().performWithDelay(owner_, kTickMs, [this] { elapsedMs_ += kTickMs, tick(); }, Timers::kForever);
}

// The timer's lambda holds this, so it must be cancelled here; destroying a view early reports
// nothing.
VideoAdView::~VideoAdView() { app_.cancelOwner(owner_); }

void VideoAdView::tick() {
  const double watched = secondsWatched();
  const double left = std::max(0.0, lengthSeconds_ - watched);
  // Rounds up, so 14.9 s left shows 15; the 1e-9 keeps a floating-point hair above 14 from showing
  // 15 as well.
  remaining_->setText("Reward in " + std::to_string(static_cast<int>(std::ceil(left - 1e-9))) + " s");
  // Half way gives 680 * 0.5 + 1 = 341; the extra unit keeps the bar from having zero width at the
  // start.
  progress_->setWidth(static_cast<float>(kBarW * std::min(1.0, watched / lengthSeconds_)) + 1);
  // The circles turn slowly round the middle, each on its own ring.
  const auto& balls = scene_->children();
  for (std::size_t i = 0; i < balls.size(); ++i) {
    const double a = watched * (0.6 + 0.1 * static_cast<double>(i)) + static_cast<double>(i) * 0.8;
    // Radii run 90, 118, 146, 174 and repeat, so balls i and i + 4 share a ring but turn at
    // different rates.
    const double r = 90 + 28 * static_cast<double>(i % 4);
    balls[i]->x = static_cast<float>(std::cos(a) * r), balls[i]->y = static_cast<float>(std::sin(a) * r);
  }
  if (!ended_ && watched + 1e-9 >= lengthSeconds_) {
    ended_ = true;
    app_.cancelOwner(owner_);
    // Reports the full length, not the ticked time: with 100 ms steps a 2.25 s video ends at 2.3
    // but reports 2.25.
    if (onEnded_) onEnded_(true, lengthSeconds_);
  }
}

void VideoAdView::stop() {
  if (ended_) return;
  ended_ = true;
  app_.cancelOwner(owner_);
  if (onEnded_) onEnded_(false, secondsWatched());
}

}  // namespace eng
