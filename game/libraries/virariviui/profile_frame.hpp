#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/libraries/virariviprofile/profile_record.hpp"

#include "game/libraries/virariviui/furniture.hpp"

namespace eng {
class App;
class Button;
class Group;
class Text;
}  // namespace eng

namespace lintrel {

// The frame of the profile screens (detail, badges, perks, revisions): the full-screen background,
// the navigation button (its pane's Back returns to the previous screen), the profile's small badge
// at the top left, the name in accent blue beside it, "Level N: <screen>" under it and a red rule.
class ProfileFrame {
 public:
  static constexpr float kRuleY = 175, kPointsY = 215;

  // The points line under the rule: the label, the balance in accent blue and the next-award hint.
  struct PointsLine {
    std::shared_ptr<eng::Text> label, balance, hint;
  };

  // `nav` is what the navigation button asks of the pane (none: Back returns to the previous screen).
  ProfileFrame(eng::App& app, eng::Group& view, std::string screenName, NavButtonOptions nav = {});
  // Shows the profile's name, level and badge; the badge is made anew and runs `onBadge`.
  void show(const ProfileRecord& profile, std::function<void()> onBadge = {});
  PointsLine addPointsLine(const std::string& label, const std::string& balanceName);

  eng::Text& name() { return *name_; }
  eng::Text& heading() { return *heading_; }
  eng::Button& navButton() { return *nav_; }
  eng::Button& badge() { return *badge_; }

 private:
  eng::App& app_;
  eng::Group& view_;
  std::string screenName_;
  std::shared_ptr<eng::Text> name_, heading_;
  std::shared_ptr<eng::Button> nav_, badge_;
};

// The profile's small badge at the top left of a profile-headed screen (the unknown badge when it has
// none), made anew on each call; a release runs `onBadge`.
std::shared_ptr<eng::Button> addProfileBadge(eng::App& app, eng::Group& view, const ProfileRecord& profile,
                                             std::function<void()> onBadge = {});

// Half-transparent red band behind a row, across the screen.
void addRowBand(eng::App& app, eng::Group& group, float centerY, float height);

inline constexpr unsigned char kAccentBlue[3] = {0, 157, 255};

}  // namespace lintrel
