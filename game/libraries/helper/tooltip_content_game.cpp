// What The Helper says around a game: history, summaries, career home and board, profiles, the
// multiplayer type screen, the main menu's news and the Challenge Mode page.
#include "game/libraries/helper/tooltip_content.hpp"

namespace lintrel {

namespace {

// The wording is fixed when the table is built, because the callers paste this name into the
// finished text.
std::string storeName(bool android) { return android ? "Play Store" : "App Store"; }
std::string gameNetworkName(bool android) { return android ? "Google Play" : "Game Center"; }

// "Having Fun?": the rate-the-app callout of the game summary and the Challenge Mode page.
Tooltip rateTheAppTooltip(const TooltipActions& actions, bool android) {
  // The action is a bool function, so LinkTarget holds it as its LinkAction alternative and not as
  // a scene key. Both the sentence and the link label take the store's name from the same helper,
  // so they agree on either device.
  Tooltip t = linkedTip("Having Fun?",
                        "Take a minute to rate Lintrel at the " + storeName(android) +
                            ". It's a great way to help us build more high score competition.",
                        "Lintrel at the " + storeName(android), actions.rateTheApp);
  // Kept apart from the link action because it must wait for that action's result: the rating is
  // marked as used after a link that led somewhere, not after a page that failed to open.
  t.specialTargetOnTouch = actions.markRated;
  t.hideBorder = true;
  return t;
}

// Makes a callout that goes away by itself after autoCloseMs milliseconds. Setting autoClose also
// takes away its close button, so a time has to be long enough to read the text.
Tooltip boardTooltip(std::string title, std::string text, std::int64_t autoCloseMs) {
  Tooltip t = tip(std::move(title), std::move(text));
  t.autoClose = autoCloseMs;
  return t;
}

// The position in this list is the record's number on the history screen: Game History is record
// 1, Final Score record 5 and Leaderboards record 10. A new entry in the middle would shift the
// later ones onto the wrong elements, so the order has to change together with the screen.
std::vector<Tooltip> historyTooltips(bool android) {
  return {
      tip("Game History", "Details of the last 50 games played by this profile, newest first."),
      tip("Game Type", "Whether the game was a solo game or a multiplayer match, and which kind of match."),
      tip("Game Date", "When the game was played."),
      tip("Game Length", "How long the game lasted, Bonus Stage included."),
      tip("Final Score", "Total amount of score points earned in this game. Bonus stage points are included."),
      tip("Bonus Time",
          "Extra time earned from double, triple, quad and penta scores through the duration of the game."),
      tip("Power-Ups Used", "How many Power-Ups were used in this game."),
      tip("Experience", "Experience points earned in this game, boosts and bonuses included."),
      tip("Opponent", "Shows the opponent's own summary of this multiplayer game."),
      tip("Leaderboards",
          "Publish your score to the " + gameNetworkName(android) + " high score Leaderboards."),
  };
}

// Seven records, from the badge as 1 to the bombs as 7. The badge's link holds a string, which
// LinkTarget reads as a scene to go to, so it needs no action from TooltipActions.
std::vector<Tooltip> opponentSummaryTooltips() {
  return {
      linkedTip("Opponent Badge", "Your opponent's profile badge.", "Reward Store", std::string(kRewardStoreKey)),
      tip("Close Summary",
          "Close the opponent summary screen to return to your personal summary of this game."),
      tip("Opponent Name", "Your opponent's profile name."),
      tip("Opponent Rating and Change",
          "Your opponent's profile multiplayer rating at the time the game started. Amount changed from the result "
          "of the game in parenthesis."),
      tip("Opponent's Final Score",
          "Your opponent's total amount of score points earned for this game. Bonus stage, perk, and revisions "
          "displayed in parenthesis."),
      tip("Opponent's Bonus Time",
          "Your opponent's amount of extra time earned from double (2 seconds), triple (3 seconds), quad (5 "
          "seconds), and penta (10 seconds) scores through the duration of the game."),
      tip("Your Opponent's Bombs",
          "Your Opponent's number of bomb pieces that spawned through the duration of the game."),
  };
}

// Record 1 is the rating callout and record 2 the score sharing one. The device flag reaches both,
// since one names the store and the other the game network.
std::vector<Tooltip> gameSummaryTooltips(const TooltipActions& actions, bool android) {
  return {
      rateTheAppTooltip(actions, android),
      tip("Share Score", "You can share your score on the " + gameNetworkName(android) + " high score Leaderboards."),
  };
}

// The one record of this screen. It is built in a local variable because linkedTip covers the
// title, text, label and target, while the follow-up action and the hidden border have to be set
// afterwards.
std::vector<Tooltip> multiplayTypeTooltips(const TooltipActions& actions) {
  Tooltip share = linkedTip("Having Fun?", "Sharing is a great way to help us bring more players online.",
                            "Share Lintrel on Facebook", actions.openSocialPage);
  // Runs after openSocialPage has reported true, so a page that could not be opened leaves the
  // share unmarked.
  share.specialTargetOnTouch = actions.markShared;
  share.hideBorder = true;
  return {share};
}

// Twelve records in the numbering of the career home, which is not grouped by subject: the solo
// game is record 6, while the multiplayer game comes last as record 12 and the profile name is
// record 11. Keep new entries at the end unless the screen's numbers move too.
std::vector<Tooltip> careerHomeTooltips() {
  return {
      linkedTip("Profile Badge",
                "Smaller version of the profiles current badge. Tapping the badge will allow the current badge for "
                "this profile to be changed.",
                "Reward Store", std::string(kRewardStoreKey)),
      tip("Profile Level",
          "Level of the currently selected profile. The bar right below shows the progress made towards achieving "
          "the next level."),
      tip("Profile Settings",
          "Shows the profile settings and detail screen that displays more detailed information about this "
          "profile. Perks and revisions can be changed from the detail screen."),
      tip("Game History", "Shows details of the last 50 games played by this profile."),
      tip("Multiplayer Rating",
          "The current multiplayer rating for this profile. All profiles start at 1000 rating. As you win games, "
          "your rating will increase depending on the rating of your opponent. Rating over 2000 is considered "
          "very high. Rating will decrease after a loss, but less so for losing to higher ranked opponents."),
      tip("Start Solo Game", "Start a solo game where your opponent is the game clock."),
      tip("Start Solo Versus Game", "[Coming Soon] Start a game against a virtual opponent of similar skill."),
      tip("Reward Point Balance",
          "Current Reward Point balance. All profiles share the same Reward Point balance. Tap to navigate to the "
          "Reward Store."),
      tip("Delete Profile",
          "Deletes the current profile. You will be asked to confirm this action before the profile is deleted."),
      tip("Navigation", kNavigationText),
      tip("Profile Name", "Name of the currently selected profile."),
      tip("Start Mltiplayer Game", "Start the match making process for finding a multiplayer opponent."),
  };
}

// The three profile slots sit together after the boosts and the add button, so profile k is record
// k + 2: Profile One is record 3 and Profile Three is record 5. The check mark's record comes
// last, as number 8.
std::vector<Tooltip> profileListTooltips() {
  return {
      linkedTip("Active Boosts",
                "All active experience point and Reward Point boosts are shown here. While active, boosts increase "
                "the amount of end of Virarivi game rewards for a specific amount of time. Boosts are available for "
                "purchase at the Reward Store.",
                "Reward Store", std::string(kRewardStoreKey)),
      tip("Add New Profile",
          "Create up to three profiles. New profiles will automatically be set as the current profile."),
      tip("Profile One", "Select to set Profile One as the current profile."),
      tip("Profile Two", "Select to set Profile Two as the current profile."),
      tip("Profile Three", "Select to set Profile Three as the current profile."),
      tip("Top 10 Ranked Players", "View the current multiplayer top 10 ranked players."),
      tip("Navigation", kNavigationText),
      tip("Current Profile", "The check mark indicates which profile is currently selected."),
  };
}

// All five callouts of the board close by themselves, so none of them has a close button. Four
// stay for 8000 ms; the short Reminder, record 3, stays for 4500 ms.
std::vector<Tooltip> careerBoardTooltips() {
  return {
      boardTooltip("Unlock Switch",
                   "Unlocks all spaces and drops all Circles to the bottom of the board. Can only be used once every "
                   "three seconds.",
                   8000),
      boardTooltip("Smart Assist",
                   "Tap to enable or disable Smart Assist. Disabling Smart Assist awards 10% more points.", 8000),
      boardTooltip("Reminder", "You can disable Smart Assist for 10% more points.", 4500),
      boardTooltip("Power-Ups",
                   "Power-Ups help you quickly and strategically clear the board. Each Power-Up does something "
                   "different, but they all award great point bonuses.",
                   8000),
      boardTooltip("Zyn Caps",
                   "Zyn caps are coins used to purchase unique Power-Ups before a game is started. Be sure to collect "
                   "as many as you can and use them often.",
                   8000),
  };
}

// The menu writes the pending news item into its one record before it opens it.
std::vector<Tooltip> menuTooltips() {
  // Title, text and promo stay empty here. The record still has to exist from the start, because
  // the arrays keep their size after the table is built and the menu needs a place to write to.
  Tooltip news;
  news.hideBorder = true;
  return {news};
}

}  // namespace

// Assigns whole lists by scene key, so a second call on the same table would replace the records,
// along with any targets the screens had set on them. Targets start out empty, and targetBox gives
// nothing until a screen calls setTarget.
void addGameScreenTooltips(TooltipTable& table, const TooltipActions& actions, bool android) {
  table["virarivi.gamehistory"] = historyTooltips(android);
  table["virarivi.opponentsummary"] = opponentSummaryTooltips();
  table["virarivi.gamesummary"] = gameSummaryTooltips(actions, android);
  table["virarivi.multiplayer.multiplaytype"] = multiplayTypeTooltips(actions);
  table["virarivi.virariviplaytype"] = careerHomeTooltips();
  table["virarivi.virariviprofiles"] = profileListTooltips();
  table["virarivi.playvirarivi"] = careerBoardTooltips();
  table["menu"] = menuTooltips();
  // A separate copy of the rating callout, built anew and not shared with the game summary. Each
  // screen can then set its own target and highlight without disturbing the other's.
  table["modes"] = {rateTheAppTooltip(actions, android)};
}

}  // namespace lintrel
