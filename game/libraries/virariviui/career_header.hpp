#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/libraries/virariviprofile/profile_record.hpp"

namespace eng {
class App;
class Button;
class Group;
class Text;
}  // namespace eng

namespace lintrel {

// The head of the career screens that carry the navigation pane: the full-screen help background,
// the profile's name and "Level N: <screen>" beside its small badge, the rating at the top right
// where the screen shows one, and the red rule under the head.
struct CareerHeader {
  std::shared_ptr<eng::Text> name, heading, rating;
  std::shared_ptr<eng::Button> badge;

  static constexpr float kRuleY = 175;
  static CareerHeader add(eng::App& app, eng::Group& view, bool withRating = false);
  // Writes the profile's name, "Level N: " + screen and rating, and makes the badge anew.
  // Without a profile: no name, level 1 and a rating of 0.
  void show(eng::App& app, eng::Group& view, const ProfileRecord* profile, const std::string& screen);
};

}  // namespace lintrel
