/*
 * Holds the fixed wording of the game's alerts as compile-time constants, with no logic of its
 * own. The constants of one alert share the part of the name before the last underscore, and a
 * _Cancel text exists only where the alert asks the player to decide. Where an alert has no
 * message here, the caller supplies it. Being inline, the constants can be included in many source
 * files and still have one definition each.
 */
#pragma once

namespace lintrel::virariviprofile {

// Texts of every native alert: title, message and buttons (OK first, then Cancel).

inline constexpr const char* S_noInternet_Title = "Lintrel";
// Adjacent literals are joined with nothing between them, so the space that ends a piece is what
// keeps two words apart. Keep it when rewrapping a message.
inline constexpr const char* S_noInternet_Message =
    "Unable to connect to the multiplayer servers. Please ensure your device is connected to the Internet and "
    "Airplane mode is disabled.";
inline constexpr const char* S_noInternet_OK = "OK";

inline constexpr const char* S_matchNameRefused_Title = "Lintrel";
// Tells the player that the new name is already in place, so it fits only after the profile has
// been renamed; trying again is then all that is left to do.
inline constexpr const char* S_matchNameRefused_Message =
    "The multiplayer servers did not accept this profile's online name. It has been given a new one: please "
    "try again.";
inline constexpr const char* S_matchNameRefused_OK = "OK";

inline constexpr const char* S_matchCardRefused_Title = "Lintrel";
// Unlike the refused online name above, nothing has been replaced here: the way on is another
// profile, so the text does not suggest a retry.
inline constexpr const char* S_matchCardRefused_Message =
    "The multiplayer servers did not accept this profile's name. Create a profile with another name to play "
    "online.";
inline constexpr const char* S_matchCardRefused_OK = "OK";

inline constexpr const char* S_abandoningMultiGame_Title = "Lintrel ";
// Speaks of the loss and the rating change as done, so both must be booked before this is shown.
inline constexpr const char* S_abandoningMultiGame_Message =
    "Your last multiplayer game was not finished. It has been counted as a loss and your rating has been adjusted.";
inline constexpr const char* S_abandoningMultiGame_OK = "OK";

inline constexpr const char* S_incorrectDateTime_Title = "Lintrel";
inline constexpr const char* S_incorrectDateTime_Message =
    "Unable to enable your boosts, please check to ensure the date and time settings on your device are correct.";
inline constexpr const char* S_incorrectDateTime_OK = "OK";

// The message is built by the caller: "Your active " + boost type + " boost has now expired."
inline constexpr const char* S_boostExpired_Title = "Lintrel";
inline constexpr const char* S_boostExpired_OK = "OK";

inline constexpr const char* S_rpInsufficientFunds_Title = "Lintrel Extras Store";
// About store purchases. Lacking points for a match buy-in has its own texts further down, under
// the game's title instead of the store's.
inline constexpr const char* S_rpInsufficientFunds_Message =
    "You do not have enough Reward Points to make this purchase.";
inline constexpr const char* S_rpInsufficientFunds_OK = "OK";

// The message is the product's own warning text.
inline constexpr const char* S_rpBoostWarning_title = "Lintrel Extras Store";
inline constexpr const char* S_rpBoostWarning_OK = "OK";

inline constexpr const char* S_iapDisabled_Title = "Lintrel Extras Store";
// For purchases switched off on the device, which the player can change in the settings; a
// purchase that was tried and failed uses the next alert.
inline constexpr const char* S_iapDisabled_Message =
    "Your device currently configured to not allow In-App purchases. Disable the In-app Purchases Restriction in "
    "your settings and try again.";
inline constexpr const char* S_iapDisabled_OK = "OK";

inline constexpr const char* S_iapFailed_Title = "Lintrel Extras Store";
inline constexpr const char* S_iapFailed_Message = "Your purchase could not be completed, please try again later.";
inline constexpr const char* S_iapFailed_OK = "OK";

inline constexpr const char* S_multiOppLeaveQueue_Title = "Lintrel ";
// The opponent never accepted, so no game was under way and the player goes back to waiting.
inline constexpr const char* S_multiOppLeaveQueue_Message =
    "Your opponent did not accept the invitation, returning you to the Multiplayer queue.";
inline constexpr const char* S_multiOppLeaveQueue_OK = "OK";

inline constexpr const char* S_multiOppLeaveGame_Title = "Lintrel ";
// The win depends on the player finishing the game, so the game must stay playable after this
// alert.
inline constexpr const char* S_multiOppLeaveGame_Message =
    "Your opponent has abandoned the game. You will get credit for a win if you complete the game.";
inline constexpr const char* S_multiOppLeaveGame_OK = "OK";

inline constexpr const char* S_multiTurnOppLeaveGame_Title = "Lintrel";
// Promises a refund that has already reached the balance, so it is true only for a match that took
// a buy-in; the free variant below leaves that sentence out.
inline constexpr const char* S_multiTurnOppLeaveGame_Message =
    "Your opponent has abandoned the match. Your buy in has been refunded to your Reward Points balance.";
inline constexpr const char* S_multiTurnOppLeaveGame_OK = "OK";
// The same news for a turn match that took no buy-in (a best of three): nothing is paid back.
inline constexpr const char* S_multiTurnOppLeaveFreeGame_Message = "Your opponent has abandoned the match.";

inline constexpr const char* S_publishScore_Title = "Lintrel";
// Reports a success, so it belongs after the score has gone through, not when sending starts.
inline constexpr const char* S_publishScore_Message = "Your score has been published to the leaderboard.";
inline constexpr const char* S_publishScore_OK = "OK";

inline constexpr const char* S_autoConnect_Title = "Lintrel";
inline constexpr const char* S_autoConnect_Message =
    "Turn off auto-connect? You will no longer be connected to the multiplayer servers, and matched with other "
    "players, while you play solo games.";
inline constexpr const char* S_autoConnect_OK = "OK";
inline constexpr const char* S_autoConnect_Cancel = "Cancel";

inline constexpr const char* S_bestFiveBuyIn_Title = "Lintrel";
// The price and the percentage are plain text and do not follow the rules in code: change both
// together. By this wording, a match that earned 200 points with three turns won adds 3 x 50 =
// 150.
inline constexpr const char* S_bestFiveBuyIn_Message =
    "A Best of 5 match costs 100 Reward Points to join. Each turn earns Reward Points as a career game does, and "
    "when the match ends you get a bonus of 25% of those points for every turn you won. Do you want to continue?";
inline constexpr const char* S_bestFiveBuyIn_OK = "OK";
inline constexpr const char* S_bestFiveBuyIn_Cancel = "Cancel";

inline constexpr const char* S_bestFiveNotEnough_Title = "Lintrel";
// Refuses entry to a match not yet joined. "At least" means that a balance of exactly 100 is
// enough.
inline constexpr const char* S_bestFiveNotEnough_Message =
    "You need at least 100 Reward Points to join a Best of 5 match.";
inline constexpr const char* S_bestFiveNotEnough_OK = "OK";

inline constexpr const char* S_bestFiveNotEnoughLeaving_Title = "Lintrel";
// For a player already in the game whose balance has since dropped below the price, hence "no
// longer" and the leaving.
inline constexpr const char* S_bestFiveNotEnoughLeaving_Message =
    "You no longer have the 100 Reward Points needed for a Best of 5 match, leaving the game.";
inline constexpr const char* S_bestFiveNotEnoughLeaving_OK = "OK";

inline constexpr const char* S_rankedBuyIn_Title = "Lintrel";
// Names no amount, so it holds for any buy-in. With 50 from each player the winner receives 100, a
// net gain of 50.
inline constexpr const char* S_rankedBuyIn_Message =
    "A Ranked Buy In match takes your buy in from your Reward Points when you join. The winner takes the buy in "
    "of both players. Do you want to continue?";
inline constexpr const char* S_rankedBuyIn_OK = "OK";
inline constexpr const char* S_rankedBuyIn_Cancel = "Cancel";

inline constexpr const char* S_rankedBuyInNotEnoughLeaving_Title = "Lintrel";
inline constexpr const char* S_rankedBuyInNotEnoughLeaving_Message =
    "You do not have enough Reward Points for the buy in of this match, leaving the game.";
inline constexpr const char* S_rankedBuyInNotEnoughLeaving_OK = "OK";

}  // namespace lintrel::virariviprofile
