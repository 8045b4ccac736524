#include "game/libraries/virariviprofile/free_badges.hpp"

#include <string>

namespace lintrel::virariviprofile {

namespace {
BadgeItem badge(const std::string& name) {
  const std::string base = "assets/badges/" + name + "_badge";
  return {base + ".png", base + "_over.png", base + "_small.png", base + "_small_over.png"};
}
}  // namespace

const std::vector<BadgeItem>& freeBadges() {
  static const std::vector<BadgeItem> list{badge("baseball")};
  return list;
}

}  // namespace lintrel::virariviprofile
