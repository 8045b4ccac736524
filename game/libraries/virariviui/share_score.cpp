/*
 * Asks the player where to share a score, then signs in to the game network and posts it. The
 * dialog is owned by the screen's group and only watched from here, so it can vanish with its
 * screen. A post goes through two stages: a numbered press waits for the sign-in, then a flag
 * marks the score as sent until the answer comes. Sign-in answers for a press that was replaced or
 * cancelled are dropped. On the Amazon path the score is handed over without the second stage.
 */
#include "game/libraries/virariviui/share_score.hpp"

#include <limits>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/native/alerts.hpp"
#include "engine/services/game_network.hpp"
#include "engine/services/services.hpp"
#include "game/libraries/game_network/gc_multiplayer.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "game/libraries/virariviui/leaderboard_ids.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {
constexpr float kShadeAlpha = 0.7f;
constexpr float kLeaderboardsY = 600, kCancelY = 750;
constexpr eng::Color kBlack{0, 0, 0, 255};
// The question stands on the dark modal picture of the material look, where black would not read.
constexpr eng::Color kQuestionColour{255, 255, 255, 255};
}  // namespace

// Button actions and network callbacks capture this object, so it must outlive them.
ScoreSharing::ScoreSharing(eng::App& app) : app_(app) {}

// Reads back a score as the screen writes it: "1,500" gives 1500. A sign, a space or a bonus in
// brackets gives no score, so "1,500 (+300)" is refused.
std::optional<std::int64_t> ScoreSharing::shownScore(const std::string& text) {
  std::int64_t value = 0;
  bool digits = false;
  for (char c : text) {
    if (c == ',') continue;
    if (c < '0' || c > '9') return std::nullopt;
    // Tested before multiplying, because signed overflow is undefined. The largest value,
    // 9223372036854775807, still passes; with a last digit of 8 the limit drops by one and the
    // text is refused.
    if (value > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10) return std::nullopt;
    value = value * 10 + (c - '0');
    digits = true;
  }
  // Empty text, or commas alone, must not count as a score of 0.
  if (!digits) return std::nullopt;
  return value;
}

eng::Group* ScoreSharing::confirmRemoveDialogGroup() const {
  auto dialog = dialog_.lock();
  // A dialog whose screen went with it is gone too, even while something still holds the group.
  return dialog && !dialog->removed() && dialog->parent() ? dialog.get() : nullptr;
}

// A dialog already up in this group is only raised and shown again; it keeps the mode, score text
// and callback it was built with.
void ScoreSharing::shareScore(const std::string& modeKey, eng::Text& scoreDisplay, eng::Group& group,
                              std::function<void()> onLeaderboards) {
  eng::Group* dialog = confirmRemoveDialogGroup();
  if (dialog && dialog->parent() != &group) {
    onShareComplete();  // left behind on another screen
    dialog = nullptr;
  }
  if (!dialog) {
    buildDialog(modeKey, scoreDisplay, group, std::move(onLeaderboards));
    // Read again because buildDialog stores just a weak pointer; the group now keeps the dialog
    // alive.
    dialog = confirmRemoveDialogGroup();
  }
  dialog->toFront();
  dialog->visible = true;
}

void ScoreSharing::buildDialog(const std::string& modeKey, eng::Text& scoreDisplay, eng::Group& group,
                               std::function<void()> onLeaderboards) {
  auto& d = app_.display();
  auto dialog = d.newGroup(&group);
  dialog->name = "share score dialog";
  const float w = eng::Display::kContentWidth, h = eng::Display::kContentHeight;

  auto shade = d.newRect(dialog.get(), w / 2, h / 2, w, h);
  shade->setFillColor(kBlack);
  shade->alpha = kShadeAlpha;
  // The dialog covers the summary: no touch reaches the screen beneath.
  shade->addTouchListener([](eng::TouchEvent&) { return true; });

  // Three units wider and shifted left by three, so the picture's right edge still meets the
  // screen's.
  auto modal = d.newImageRect(dialog.get(), app_.module<Theme>()["game_modal"], w + 3, h);
  modal->setAnchor(0, 0);
  modal->x = -3, modal->y = 0;

  // Decides both the text and the buttons: without a leaderboard the dialog explains that and
  // offers Cancel alone.
  const bool hasBoard = leaderboardId(app_, modeKey).has_value();
  eng::TextOptions t;
  t.text = hasBoard ? "Where would you like to share your score?" : S_noLeaderboard_Message;
  t.fontSize = 40;
  t.color = kQuestionColour;
  t.align = eng::TextAlign::Left;
  t.width = w - 175, t.height = 300;
  auto question = d.newText(dialog.get(), t);
  question->setAnchor(0, 0);
  question->x = 100, question->y = 200;

  if (hasBoard) {
    // Held weakly so that the dialog doesn't keep the score text alive. The score is read at the
    // press, not when the dialog is built.
    std::weak_ptr<eng::Text> display =
        std::static_pointer_cast<eng::Text>(scoreDisplay.weak_from_this().lock());
    addThemeButton(app_, *dialog, {.id = "share leaderboards", .label = "Leaderboards", .y = kLeaderboardsY,
                                   .action = [this, modeKey, display, onLeaderboards] {
                                     // Runs first and whatever comes of the post; if the score
                                     // text is gone after it, nothing is posted.
                                     if (onLeaderboards) onLeaderboards();
                                     if (auto shown = display.lock()) submitScore(modeKey, *shown);
                                   }});
  } else {
    app_.log().info("share score: the mode \"" + modeKey + "\" has no leaderboard; nothing to post to");
  }
  // Alone, Cancel takes the first button's place under the text.
  addThemeButton(app_, *dialog, {.id = "share cancel", .label = "Cancel", .y = hasBoard ? kCancelY : kLeaderboardsY,
                                 .action = [this] { cancel(); }});
  dialog_ = dialog;
}

void ScoreSharing::submitScore(const std::string& modeKey, eng::Text& scoreDisplay) {
  std::optional<std::string> id = leaderboardId(app_, modeKey);
  if (!id) {
    app_.log().info("share score: the mode \"" + modeKey + "\" has no leaderboard; nothing posted");
    return;
  }
  // One post at a time. A press still waiting for sign-in does not stop a new one; it is replaced
  // below.
  if (posting_) {
    app_.log().debug("### share score: a post is waiting for its answer");
    return;
  }
  // Checked before a press number is taken, so unreadable text leaves an earlier waiting press in
  // force.
  std::optional<std::int64_t> score = shownScore(scoreDisplay.text());
  if (!score) {
    app_.log().error("share score: \"" + scoreDisplay.text() + "\" is not a score; nothing posted");
    app_.alerts().show(S_publishScoreFailed_Title, S_publishScoreFailed_Message, {S_publishScoreFailed_OK});
    return;
  }
  // The number ties a sign-in answer to its press. If press 2 comes while press 1 is signing in,
  // the answer for 1 finds 2 waiting and does nothing.
  const int press = ++presses_;
  waitingPress_ = press;
  auto& gc = app_.module<GcMultiplayer>();
  if (app_.module<Virarivi>().settings().amazon) {
    // GameCircle takes the score without an answer: no confirmation, and the dialog stays up.
    gc.gameCircleLogin([this, press, id = *id, value = *score] {
      // Clearing the waiting number next also makes a repeated login answer harmless, as it no
      // longer matches.
      if (waitingPress_ != press) return;
      waitingPress_.reset();
      if (auto* circle = app_.module<GcMultiplayer>().gamecircle()) circle->submitScore(id, value);
    });
    return;
  }
  // Id and score are copied into the callback, so the sign-in may finish after the dialog and its
  // text are gone.
  gc.playerLogin([this, press, id = *id, value = *score](const eng::GamePlayer&) { postScore(press, id, value); });
}

void ScoreSharing::postScore(int press, const std::string& leaderboardId, std::int64_t score) {
  if (waitingPress_ != press || posting_) return;
  waitingPress_.reset();
  // Set before the call: an answer arriving within submitScore would otherwise be taken for a
  // stray one, and the flag would then stay set.
  posting_ = true;
  app_.services().gameNetwork().submitScore(leaderboardId, score, [this](const eng::GameNetworkAnswer& answer) {
    if (answer.isError) app_.log().info("share score: the leaderboard refused the score: " + answer.errorMessage);
    postAnswered(!answer.isError);
  });
}

void ScoreSharing::postAnswered(bool ok) {
  if (!posting_) return;  // a second answer to one post
  // Cleared for both outcomes. After a failure the dialog stays up, so the player can press again.
  posting_ = false;
  if (!ok) {
    app_.alerts().show(S_publishScoreFailed_Title, S_publishScoreFailed_Message, {S_publishScoreFailed_OK});
    return;
  }
  // The tag is set only once the network has accepted the score.
  app_.module<PushFacade>().pushService().setTag(tags::sharedLeaderboard, "true");
  onShareComplete();
  namespace vp = virariviprofile;
  app_.alerts().show(vp::S_publishScore_Title, vp::S_publishScore_Message, {vp::S_publishScore_OK});
}

// A score already sent is not called back; its answer still brings up an alert.
void ScoreSharing::cancel() {
  waitingPress_.reset();  // a sign-in still under way posts nothing once the player has cancelled
  onShareComplete();
}

// May be called with no dialog up, as when the answer comes after Cancel or after the screen has
// gone.
void ScoreSharing::onShareComplete() {
  if (auto dialog = dialog_.lock()) dialog->removeSelf();
  dialog_.reset();
}

}  // namespace lintrel
