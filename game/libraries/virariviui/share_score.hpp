#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class App;
class Group;
class Text;
}  // namespace eng

namespace lintrel {

// Told when a post to the leaderboard did not go through; the dialog stays for another try.
inline constexpr const char* S_publishScoreFailed_Title = "Lintrel";
inline constexpr const char* S_publishScoreFailed_Message =
    "Your score could not be published to the leaderboard. Please try again.";
inline constexpr const char* S_publishScoreFailed_OK = "OK";

// Shown in place of the question for a mode that has no leaderboard.
inline constexpr const char* S_noLeaderboard_Message = "There is no leaderboard for this mode.";

// The share-score dialog of the boards' summaries, one per device: app.module<ScoreSharing>().
// A summary hands in its share key, the text that shows the final score ("12,345" or "987") and its
// view:
//   app.module<ScoreSharing>().shareScore(mode.shareKey, *finalScoreText, view());
// "Leaderboards" signs in and posts that score to the mode's leaderboard; the confirmation shows
// once the network has taken it, and a refused post says so and leaves the dialog up.
class ScoreSharing {
 public:
  explicit ScoreSharing(eng::App& app);

  // Opens the dialog in `group`, in front of everything there. A dialog already up in that group is
  // only brought to the front, with the mode and score it was opened with.
  // `onLeaderboards` runs at every press of "Leaderboards" (a screen's own analytics event).
  void shareScore(const std::string& modeKey, eng::Text& scoreDisplay, eng::Group& group,
                  std::function<void()> onLeaderboards = {});
  // The "Leaderboards" action: signs in, then posts the score shown. One post per press, and none
  // while an earlier post waits for its answer.
  void submitScore(const std::string& modeKey, eng::Text& scoreDisplay);
  // Closes the dialog; nothing happens when it has gone already.
  void onShareComplete();

  // The dialog while it is up; none once closed or gone with its screen.
  eng::Group* confirmRemoveDialogGroup() const;
  bool posting() const { return posting_; }

  // The whole number a score display shows, its thousands commas taken out; none for any other text.
  static std::optional<std::int64_t> shownScore(const std::string& text);

 private:
  void buildDialog(const std::string& modeKey, eng::Text& scoreDisplay, eng::Group& group,
                   std::function<void()> onLeaderboards);
  void postScore(int press, const std::string& leaderboardId, std::int64_t score);
  void postAnswered(bool ok);
  void cancel();

  eng::App& app_;
  std::weak_ptr<eng::Group> dialog_;
  // The press whose sign-in is awaited; any other press's sign-in, or a second answer, posts nothing.
  std::optional<int> waitingPress_;
  int presses_ = 0;
  bool posting_ = false;
};

}  // namespace lintrel
