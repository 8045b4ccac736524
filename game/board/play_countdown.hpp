#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/core/timers.hpp"
#include "engine/display/display_object.hpp"

namespace eng {
class App;
}

namespace lintrel {

// The countdown that opens every game: "Get Ready!", the mode's rule line and the numbers 5 to 1,
// one every 1200 ms with a beep; the sixth step, 7.2 s after the start, takes the texts away and
// starts the game.
class PlayCountdown {
 public:
  static constexpr std::int64_t kStepMs = 1200;
  static constexpr int kSteps = 6;

  PlayCountdown(eng::App& app, eng::Group& view, eng::Owner owner);

  // beeps false: the numbers come silently.
  void start(const std::string& ruleLine, std::function<void()> onEnd, bool beeps = true);
  // The pause menu holds the countdown where it stands, with its texts out of the menu's way.
  void hold();
  void release();
  void cancel();

  bool running() const { return timer_ != 0; }
  int value() const { return value_; }
  eng::Text* number() const { return number_.get(); }

 private:
  void step(int firing);
  void showTexts(bool shown);
  void removeTexts();

  eng::App& app_;
  eng::Group& view_;
  eng::Owner owner_;
  eng::TimerId timer_ = 0;
  int value_ = 0;
  bool beeps_ = true;
  std::function<void()> onEnd_;
  std::shared_ptr<eng::Text> getReady_, ruleLine_, number_;
};

}  // namespace lintrel
