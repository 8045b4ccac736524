/*
 * Builds the free badges' image paths from their names and joins them to the player's premium
 * badges for the carousels.
 */
#include "game/libraries/virariviprofile/free_badges.hpp"

#include <string>

#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel::virariviprofile {

namespace {
// "star" gives assets/badges/star_badge.png and its _over, _small and _small_over variants, so
// image files must follow this naming.
BadgeItem badge(const std::string& name) {
  const std::string base = "assets/badges/" + name + "_badge";
  return {base + ".png", base + "_over.png", base + "_small.png", base + "_small_over.png"};
}
}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<BadgeItem>& freeBadges() {
  static const std::vector<BadgeItem> list{badge("baseball"), badge("basketball"), badge("soccer"), badge("rocket"),
                                           badge("star"),     badge("crown"),      badge("lightning")};
  return list;
}

std::vector<BadgeItem> choosableBadges(Virarivi& lib) {
  std::vector<BadgeItem> list = lib.globals().premiumBadges();
  for (const BadgeItem& b : freeBadges()) list.push_back(b);
  return list;
}

}  // namespace lintrel::virariviprofile
