#pragma once
#include "game/libraries/helper/tooltip.hpp"

namespace lintrel {

// The two link actions some records carry, and the companions that mark each link as used.
struct TooltipActions {
  LinkAction rateTheApp;
  TooltipAction markRated;  // globals clickedRating = true
  LinkAction openSocialPage;
  TooltipAction markShared;  // globals clickedShare = true
};

// Everything The Helper says, per scene key. Texts that name a store or a game network take their
// Google Play form on Android devices.
TooltipTable buildTooltips(const TooltipActions& actions, bool android);

// The two halves of the table: the profile screens, and the screens around a game.
void addProfileScreenTooltips(TooltipTable& table);
void addGameScreenTooltips(TooltipTable& table, const TooltipActions& actions, bool android);

// Shorthands for the tables.
Tooltip tip(std::string title, std::string text);
Tooltip linkedTip(std::string title, std::string text, std::string label, LinkTarget target);

inline constexpr const char* kRewardStoreKey = "virarivi.rewardstore.rewardstorehome";
inline constexpr const char* kNavigationText = "The navigation button opens the quick navigation screen.";

}  // namespace lintrel
