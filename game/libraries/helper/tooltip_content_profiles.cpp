// What The Helper says on the profile screens: new profile, badges, profile detail, perks, revisions.
#include <initializer_list>

#include "game/libraries/helper/tooltip_content.hpp"

namespace lintrel {

namespace {

// The detail, perks and revisions screens: the badge, nav button, name and level at the top, then
// the screen's own elements in screen order.
std::vector<Tooltip> profileScreen(std::initializer_list<Tooltip> own) {
  // These four take record numbers 1 to 4 on the screens that use this helper, so a screen's own
  // element k becomes record k + 4. Adding or removing one here renumbers the records of all three
  // screens at once.
  std::vector<Tooltip> records{
      tip("Profile Badge", "The current badge of this profile. Tap the badge to choose another one."),
      tip("Navigation", kNavigationText),
      tip("Profile Name", "Name of the currently selected profile."),
      tip("Profile Level", "Level of this profile. Career games earn the experience that takes it to the next level."),
  };
  // Elements of an initializer_list are const, so they are copied and not moved. The copies are
  // complete before the caller's temporary list goes away.
  records.insert(records.end(), own);
  return records;
}

// This screen has its own numbering and does not start with the shared four. The badge is record 1
// and the name record 2, the four starting perks are records 3 to 6, the arrows follow as 7 and 8,
// and Save Profile is record 9.
std::vector<Tooltip> newProfileTooltips() {
  return {
      linkedTip("Profile Badge",
                "Personalized images identifying you to your miltiplayer opponents. Premium badges can be "
                "purchased at the Reward Store.",
                "Reward Store", std::string(kRewardStoreKey)),
      tip("Profile Name",
          "Maximum size of 10 characters. Spaces and most special characters are allowed. Each profile must have "
          "a unique name."),
      tip("Extra Time", "Adds an additional five seconds of game time all games played."),
      tip("Increased Widcard Chance",
          "Five percent increased chance that a bomb piece or white dot will spawn after a gravity drop."),
      tip("Experience Bonus",
          "Five percent more experience points are rewarded at the end of each game (including solo and "
          "multiplayer). Perk bonus does not stack with other bonuses."),
      tip("Extra Bonus Stage Drop", "Increases the number of post game bonus stage drops from five to six."),
      tip("Next Badge", "Shows the next badge you can choose for the new profile."),
      tip("Previous Badge", "Shows the previous badge you can choose for the new profile."),
      tip("Save Profile",
          "Creates the profile with its name, starting perk and badge, and makes it the current profile."),
  };
}

// Built without profileScreen, so the navigation button is record 5 here and not record 2 as on
// the detail screen. The store link hangs on the last record, the count of badges owned, and not
// on the badge itself.
std::vector<Tooltip> badgeTooltips() {
  return {
      tip("Profile Badge",
          "The badge that identifies this profile to your multiplayer opponents. Use the arrows to look through "
          "the badges."),
      tip("Next Badge", "Shows the next badge."),
      tip("Previous Badge", "Shows the previous badge."),
      tip("Save Badge",
          "Makes the badge on show the badge of this profile and keeps the background theme you touched, then "
          "returns to the career home."),
      tip("Navigation", kNavigationText),
      linkedTip("Badges Owned",
                "How many of the game's badges you own. Premium badges can be purchased at the Reward Store.",
                "Reward Store", std::string(kRewardStoreKey)),
  };
}

// Follows the shared four: the rating is record 5, Revisions record 6 and Perks record 7.
std::vector<Tooltip> detailTooltips() {
  return profileScreen({
      tip("Multiplayer Rating",
          "The multiplayer rating of this profile. It rises with every win and falls with every loss, by more "
          "against a higher ranked opponent."),
      tip("Revisions", "Spend revision points to fine tune the rules of your career games."),
      tip("Perks", "Choose which perks are active in your career games. Earn more perks as you level up."),
  });
}

// Available Perks is record 5 and the ten perks follow as records 6 to 15, so the perk at place p
// in the list is record p + 5: Bonus Points is 6 and Multiplayer Reward Points is 15. The
// percentages are plain text, so a change to a perk's effect has to be repeated here by hand.
std::vector<Tooltip> perkTooltips() {
  return profileScreen({
      tip("Available Perks", "The perks this profile owns. Check a box to make that perk active in your career games."),
      tip("Bonus Points", "Two percent of your final score is added again as bonus points."),
      tip("Extra Time", "Adds an additional five seconds of game time to every career game."),
      tip("Bonus Experience", "Five percent more experience points at the end of each game."),
      tip("Wildcard Chance", "Five percent increased chance that a bomb piece or white dot will spawn."),
      tip("Extra Bonus Stage Drop", "Increases the number of post game bonus stage drops from five to six."),
      tip("Double Experience", "A small chance to earn double experience points from a game."),
      tip("Bonus Reward Points", "Ten percent more reward points at the end of each game."),
      tip("Double Reward Points", "A small chance to earn double reward points from a game."),
      tip("Multiplayer Experience", "Ten percent more experience points from multiplayer games."),
      tip("Multiplayer Reward Points", "Fifteen percent more reward points from multiplayer games."),
  });
}

// Records 5 to 11. Some titles also appear among the perks but at other numbers: Extra Time is
// record 9 here and record 7 there, so a record must be looked up by scene key and number
// together, not by title.
std::vector<Tooltip> revisionTooltips() {
  return profileScreen({
      tip("Available Points", "Revision points left to spend. Each point raises or lowers one revision by one step."),
      tip("Wildcard Chance", "The chance that a bomb piece or white dot spawns after a gravity drop."),
      tip("Bonus Points", "Extra points, in percent, added to your score and reward points."),
      tip("Switch Reduction", "Seconds taken off the rest of the Unlock Switch after each use."),
      tip("Extra Time", "Seconds of game time added to every career game."),
      tip("Bonus Experience", "Extra experience points, in percent, at the end of each game."),
      tip("Drop Speed", "How fast the Circles fall after the Unlock Switch. Faster drops leave more time to play."),
  });
}

}  // namespace

// Needs neither link actions nor the device flag, because the links on these screens go to a scene
// by its key and the texts name no outside store. The keys must match the ones the screens look
// up, as a misspelled key would simply create another entry.
void addProfileScreenTooltips(TooltipTable& table) {
  table["virarivi.newvirariviprofile"] = newProfileTooltips();
  table["virarivi.badges"] = badgeTooltips();
  table["virarivi.virariviprofiledetail"] = detailTooltips();
  table["virarivi.perks"] = perkTooltips();
  table["virarivi.revisions"] = revisionTooltips();
}

}  // namespace lintrel
