#include "game/libraries/virariviprofile/free_badges.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel::virariviprofile {

namespace {
BadgeItem badge(const std::string& name) {
  const std::string base = "assets/badges/" + name + "_badge";
  return {base + ".png", base + "_over.png", base + "_small.png", base + "_small_over.png"};
}

BadgeItem badgeFrom(const nlohmann::json& b) {
  return {textOr(b, "badgeimage", ""), textOr(b, "badgeimageover", ""), textOr(b, "badgeimagesmall", ""),
          textOr(b, "badgeimagesmallover", "")};
}
}  // namespace

const std::vector<BadgeItem>& freeBadges() {
  static const std::vector<BadgeItem> list{badge("baseball"), badge("basketball"), badge("soccer"), badge("rocket"),
                                           badge("star"),     badge("crown"),      badge("lightning")};
  return list;
}

std::vector<BadgeItem> choosableBadges(Virarivi& lib) {
  std::vector<BadgeItem> list;
  const nlohmann::json globalsDoc = lib.getGlobals();
  const auto owned = globalsDoc.find(globals::premiumBadges);
  if (owned != globalsDoc.end() && owned->is_array())
    for (const auto& b : *owned)
      if (b.is_object())
        if (BadgeItem item = badgeFrom(b); !item.badgeimage.empty()) list.push_back(item);
  for (const BadgeItem& b : freeBadges()) list.push_back(b);
  return list;
}

}  // namespace lintrel::virariviprofile
