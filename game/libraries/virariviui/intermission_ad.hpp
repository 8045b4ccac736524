#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/owner.hpp"

namespace eng {
class App;
class Button;
}  // namespace eng

namespace lintrel {

// The wait before an intermission asks the ad network for its ad, and from that request to the
// moment Continue shows; then the intermission's way out.
inline constexpr std::int64_t kIntermissionAdDelayMs = 3000;
inline constexpr std::int64_t kIntermissionContinueDelayMs = 1500;
inline constexpr std::int64_t kIntermissionLeaveMs = 200;

// The ad step of the quick-play and the career intermission: Continue hidden, the ad asked for after
// 3000 ms and Continue revealed 1500 ms later (ad or no ad), and the network's reports logged under
// the screen's own event names ("<prefix> Click", "<prefix> Hide") while the screen listens.
class IntermissionAd {
 public:
  IntermissionAd(eng::App& app, std::string eventPrefix) : app_(app), prefix_(std::move(eventPrefix)) {}
  ~IntermissionAd() { stop(); }
  IntermissionAd(const IntermissionAd&) = delete;
  IntermissionAd& operator=(const IntermissionAd&) = delete;

  // Both timed steps belong to `visit`: leaving first asks for no ad and reveals nothing.
  void start(eng::Owner visit, const std::shared_ptr<eng::Button>& continueButton);
  void stop();
  // The screen is left (by Continue or the back key): the ad goes with it, not over the next screen.
  void leave();

  static void hide(eng::Button& continueButton);
  static void reveal(eng::Button& continueButton);

 private:
  eng::App& app_;
  std::string prefix_;
  int listener_ = 0;
};

}  // namespace lintrel
