#pragma once
#include <memory>
#include <string>
#include <nlohmann/json_fwd.hpp>

namespace eng {
class App;
class Group;
}  // namespace eng

namespace lintrel {

// The level-up notice, one per device: app.module<LevelUpModal>(). Any screen may show it over its
// own view (a screen calls it while it enters, before it is the current scene); a second call
// replaces an open one.
class LevelUpModal {
 public:
  static constexpr float kTextY = 200, kLevelY = 325, kPointsY = 480, kPowerUpY = 540, kZynCapY = 600;
  static constexpr float kContinueY = 745;

  explicit LevelUpModal(eng::App& app);

  // Announces the current profile's level with what it gained over the level below.
  void levelUp(eng::Group& screen);
  // Removes the notice; nothing happens when none is open.
  void close();
  // The notice while it is open.
  eng::Group* modal() const;

 private:
  eng::App& app_;
  std::weak_ptr<eng::Group> modal_;
};

// `levelUp`: the shared operation the result screens call with their view.
void levelUp(eng::App& app, eng::Group& screen);

// The rule both summaries announce a new level by: the shown record's levelRaised flag, once per
// record, so the game summary and the opponent summary of one match agree.
class LevelRaisedNotice {
 public:
  void entered(eng::App& app, eng::Group& screen, const nlohmann::json& record);

 private:
  std::string announced_;  // the record last announced
};

}  // namespace lintrel
