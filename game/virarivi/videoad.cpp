/*
 * Plays a rewarded video, pays caps for a completed view and returns to the screen for getting
 * caps. Entering starts the loading animation, a delayed Back button and the video service, whose
 * events arrive in onVideoEvent. There a cached video is shown, an error replaces the loading
 * text, and a completed view pays and schedules the return. The screen is reused between visits,
 * so willEnter and willExit reset the text, the timer and Back.
 */
#include "game/virarivi/videoad.hpp"

#include <array>

#include "engine/core/app.hpp"
#include "engine/core/owned_event.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/services/rewarded_video.hpp"
#include "engine/services/services.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/theme_button.hpp"
#include "game/virarivi/zyncap_rewards.hpp"

namespace lintrel {

namespace {
// The frames are padded with spaces to the same number of characters, and the index is the number
// of dots.
const std::array<const char*, 4> kLoadingFrames = {"Loading   ", "Loading.  ", "Loading.. ", "Loading..."};
const eng::Color kPink{255, 120, 190, 255};
constexpr float kNoteY = 420, kStatusY = 640, kBackY = 1190;
}  // namespace

void VideoAdScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto background = d.newImageRect(&view(), "assets/themes/material/tinymenu_background.png",
                                   eng::Display::kContentWidth, eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  addTitle(app(), view(), "Video Ad");
  auto note = d.newText(&view(), {.text = "Loading may take a minute. Clicking the ad will still award Zyn caps.",
                                  .fontSize = 40, .width = 680});
  note->x = 400, note->y = kNoteY;
  status_ = d.newText(&view(), {.text = "Loading", .fontSize = 40, .color = kPink, .align = eng::TextAlign::Left});
  status_->y = kStatusY;
  placeLoadingLine();
  back_ = addThemeButton(app(), view(),
                         {.id = "back", .label = "Back", .y = kBackY, .fontSize = 50,
                          .action = [this] { app().module<Navigation>().navigate(scenes::getZynCaps); }});
  showBack(false);
}

void VideoAdScene::placeLoadingLine() {
  // Left-aligned, so the dots grow to the right while the word stands still.
  status_->setAlign(eng::TextAlign::Left);
  status_->setWrap(0);
  status_->setAnchor(0, 0.5f);
  // The start is worked out from the widest frame, in the font and size of status_, so the full
  // line is centred. If "Loading..." measures 180, the text begins at 310.
  status_->x = 400 - app().display().measurer().measureLine(eng::FontFace::System, 40, "Loading...").x / 2;
}

void VideoAdScene::showBack(bool shown) {
  back_->visible = shown;
  back_->setEnabled(shown);
}

void VideoAdScene::willEnter(const eng::SceneParams&) {
  app().module<Analytics>().logEvent("View Video Ad");
  status_->visible = true;
  status_->setText("Loading");
  // An error on an earlier visit leaves the line centred and wrapped, so the layout is set again
  // along with the text.
  placeLoadingLine();
  // The plain word is already showing, so the first tick goes on to one dot. After three dots the
  // counter passes through 4 and back to 0, which keeps the frame without dots up for two steps.
  loadingCounter_ = 1;
  loading_ = app().timers().performWithDelay(
      owner(), S_loadingStepMs,
      [this] {
        if (loadingCounter_ < 4) {
          status_->setText(kLoadingFrames[static_cast<std::size_t>(loadingCounter_)]);
          ++loadingCounter_;
        } else {
          status_->setText(kLoadingFrames[0]);
          loadingCounter_ = 0;
        }
      },
      eng::Timers::kForever);
  readyAnswered_ = false;
  // Back appears after this delay even if the video service never answers, so the player is not
  // held here.
  app().timers().performWithDelay(owner(), S_backDelayMs, [this] { showBack(true); });
  auto& video = app().services().rewardedVideo();
  video.init(app().module<Virarivi>().serviceSettings().videoAdAndroidAppId,
             // Events of an earlier visit, or after the screen was left, pay nothing.
             eng::whileOwned(app(), owner(), [this](const eng::VideoAdEvent& e) { onVideoEvent(e); }));
  video.show();
}

void VideoAdScene::onVideoEvent(const eng::VideoAdEvent& e) {
  using Phase = eng::VideoAdEvent::Phase;
  if (e.phase != Phase::Started && e.isError) {
    stopLoading();
    status_->setText("Could not retrieve ad, please try again later.");
    // The long line wraps in the middle of the screen, where the dots stood.
    status_->setAlign(eng::TextAlign::Center);
    status_->setWrap(680);
    status_->setAnchor(0.5f, 0.5f);
    status_->x = 400;
    status_->visible = true;
    showBack(true);
  }
  // The first Cached event of a visit is answered with show, and the flag makes later ones pass
  // without another call.
  if (e.phase == Phase::Cached && !readyAnswered_) {
    readyAnswered_ = true;
    app().services().rewardedVideo().show();
    return;
  }
  // A video that ends without a completed view pays nothing. The reward depends on the seconds
  // watched, and the cooldown field and its length are handed over with it.
  if (e.phase == Phase::Ended && e.completedView) {
    const auto& build = app().module<Virarivi>().settings();
    payAdReward(app(), videoReward(e.secondsWatched), &GlobalsRecord::videoAdCooldown, build.videoAdCooldown);
    showBack(true);
    // The loading line goes as soon as the reward is paid. Back can be used at once, and otherwise
    // the timer below makes the return.
    status_->visible = false;
    stopLoading();
    app().timers().performWithDelay(owner(), S_returnDelayMs,
                                    [this] { app().module<Navigation>().navigate(scenes::getZynCaps); });
  }
}

// Clearing the id matters because this can run twice in one visit, first on an event and again in
// willExit.
void VideoAdScene::stopLoading() {
  app().timers().cancel(loading_);
  loading_ = 0;
}

// willEnter does not hide Back itself, so it is hidden here; otherwise the next visit would show
// it before its delay.
void VideoAdScene::willExit() {
  showBack(false);
  stopLoading();
}

void registerVideoAdScene(eng::App& app) {
  app.scenes().registerScene(scenes::videoAd, [](eng::App& a) { return std::make_unique<VideoAdScene>(a); });
}

}  // namespace lintrel
