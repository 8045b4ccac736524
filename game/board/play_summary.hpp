#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/core/timers.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/geometry.hpp"

namespace eng {
class App;
}

namespace lintrel {

// The panel of every end of a board game: the summary picture over the whole screen in a new group
// of the view with its heading ("Game Complete") at its top. blocksTouches: nothing under it takes a
// touch.
eng::GroupPtr newGameCompletePanel(eng::App& app, eng::Group& view, const std::string& name, bool blocksTouches,
                                   const std::string& heading = "Game Complete");
// The red of the line that counts down to the way out.
inline constexpr eng::Color kCountdownRed{198, 26, 36, 255};

struct SummaryActions {
  std::function<void()> onShareScore, onContinue;
  std::function<void()> onCountdownOver;  // the summary was left alone for 15 seconds
  int buttonFontSize = 50;                // the labels of Share Score and Continue
};

// The summary panel: "Game Complete", Share Score, Continue, and the line that counts down the
// seconds to the return to the mode page.
class PlaySummary {
 public:
  static constexpr int kFirstShown = 14;  // the first number the countdown line shows
  static constexpr int kFirings = 15;
  static constexpr std::int64_t kStepMs = 1000;

  PlaySummary(eng::App& app, eng::Group& view, eng::Owner owner) : app_(app), view_(view), owner_(owner) {}

  // Makes the panel in front of everything and starts its countdown.
  void show(SummaryActions actions);
  void stopCountdown();
  // Share Score: the countdown stops and its line goes, so it promises no return that will not come.
  void holdReturn();
  void hide();

  bool shown() const { return group_ != nullptr; }
  bool counting() const { return timer_ != 0; }
  int summaryCountdown() const { return summaryCountdown_; }
  eng::Group* group() const { return group_.get(); }
  eng::Text* countdownLine() const { return line_.get(); }

 private:
  void autoSummary();

  eng::App& app_;
  eng::Group& view_;
  eng::Owner owner_;
  eng::GroupPtr group_;
  std::shared_ptr<eng::Text> line_;
  eng::TimerId timer_ = 0;
  int summaryCountdown_ = kFirstShown;
  std::function<void()> onCountdownOver_;
};

}  // namespace lintrel
