#pragma once
#include <string>

namespace lintrel {

// A badge a profile can wear, in its four images.
struct BadgeItem {
  std::string badgeimage;
  std::string badgeimageover;
  std::string badgeimagesmall;
  std::string badgeimagesmallover;
};

}  // namespace lintrel
