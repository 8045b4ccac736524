#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/core/timers.hpp"
#include "engine/display/display_object.hpp"

namespace eng {
class App;
}

namespace lintrel {

// What the end panel of a career game shows, as booked.
struct CareerEndRows {
  long long finalScore = 0;
  // Set while the profile was below the top level at the start of the game.
  std::optional<long long> experience;
  long long zynCaps = 0;
  int progressBefore = 0, progressAfter = 0;  // per cent of the level
};

// "Game Complete" over the board: the booked result, "Summary", and the line that counts down the
// ten seconds to the way out.
class CareerEndPanel {
 public:
  static constexpr int kFirings = 10;
  static constexpr std::int64_t kStepMs = 1000;

  CareerEndPanel(eng::App& app, eng::Group& view, eng::Owner owner) : app_(app), view_(view), owner_(owner) {}

  void show(const CareerEndRows& rows, std::function<void()> onExit);
  void hide();
  bool shown() const { return group_ != nullptr; }
  eng::Group* group() const { return group_.get(); }
  eng::Text* countdownLine() const { return line_.get(); }

 private:
  void row(const std::string& label, const std::string& value, float y, float valueRight = 690);
  void levelBar(int before, int after, float y);
  void autoSummary();
  void exit();

  eng::App& app_;
  eng::Group& view_;
  eng::Owner owner_;
  eng::GroupPtr group_;
  std::shared_ptr<eng::Text> line_;
  eng::TimerId timer_ = 0;
  int summaryCountdown_ = kFirings - 1;
  std::function<void()> onExit_;
};

}  // namespace lintrel
