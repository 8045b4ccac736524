/*
 * Gathers the registration of the game's scenes into one call and names the scene the game opens
 * on. startApp makes that call after the edition is applied but before it creates a missing
 * default profile, so registering must not depend on a current profile. The key from firstSceneKey
 * is read later, when the application start event arrives, and its scene has to be registered by
 * then.
 */
#include "game/main/scene_registry.hpp"

#include "engine/core/app.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/board/board_modes.hpp"
#include "game/help.hpp"
#include "game/classicintro.hpp"
#include "game/helperoverlay.hpp"
#include "game/introover.hpp"
#include "game/kredits.hpp"
#include "game/leaderboards.hpp"
#include "game/settings.hpp"
#include "game/menu.hpp"
#include "game/modes.hpp"
#include "game/modes2.hpp"
#include "game/virarivi/multiplayer/facebook.hpp"
#include "game/virarivi/multiplayer/matchstyle.hpp"
#include "game/virarivi/multiplayer/multiplaytype.hpp"
#include "game/virarivi/multiplayer/staticmatchfound.hpp"
#include "game/virarivi/multiplayer/useinvitecode.hpp"
#include "game/ourgames.hpp"
#include "game/ourgamesold.hpp"
#include "game/qplayinterstitial.hpp"
#include "game/scores.hpp"
#include "game/tips.hpp"
#include "game/virarivi/gamehistory.hpp"
#include "game/virarivi/multiplayer/betweenturns.hpp"
#include "game/virarivi/opponentsummary.hpp"
#include "game/virarivi/perks.hpp"
#include "game/virarivi/revisions.hpp"
#include "game/virarivi/badges.hpp"
#include "game/virarivi/virariviprofiledetail.hpp"
#include "game/virarivi/top10s.hpp"
#include "game/virarivi/multiplayer/topranked.hpp"
#include "game/virarivi/gamesummary.hpp"
#include "game/virarivi/getzyncaps.hpp"
#include "game/virarivi/interstitial.hpp"
#include "game/virarivi/newsandtips.hpp"
#include "game/virarivi/newvirariviprofile.hpp"
#include "game/virarivi/rewardstore/rewardstorehome.hpp"
#include "game/virarivi/rewardstore/transactions.hpp"
#include "game/virarivi/slots.hpp"
#include "game/virarivi/slotsodds.hpp"
#include "game/virarivi/usezyncaps.hpp"
#include "game/virarivi/videoad.hpp"
#include "game/virarivi/virariviplaytype.hpp"
#include "game/virarivi/virariviprofiles.hpp"
#include "game/virarivi/wallad.hpp"

namespace lintrel {

// The menu, the mode pages and the match style each hand the scene manager a key and a factory, so
// these calls build no screen yet.
void registerScenes(eng::App& app) {
  registerClassicIntroScene(app);
  registerHelperOverlay(app);
  registerIntroOverScene(app);
  registerHelpScene(app);
  registerKreditsScene(app);
  registerLeaderboardsScene(app);
  registerSettingsScene(app);
  registerMenuScene(app);
  registerNewsAndTipsScene(app);
  // Both mode pages work out their settings during these calls and copy them into their factories.
  // Page 1 leads on to "modes2" and page 2 back to "modes", so the two registrations belong
  // together.
  registerModesScene(app);
  registerModes2Scene(app);
  registerMatchStyleScene(app);
  registerMultiplayTypeScene(app);
  registerUseInviteCodeOverlay(app);
  registerStaticMatchFoundScene(app);
  registerOurGamesScene(app);
  registerOurGamesOldScene(app);
  registerBoardScenes(app);
  registerQuickPlayInterstitial(app);
  registerScoresScene(app);
  registerSocialShareScenes(app);
  registerTipsScene(app);
  registerSlotsScene(app);
  registerSlotsOddsScene(app);
  registerUseZynCapsScene(app);
  registerGetZynCapsScene(app);
  registerVideoAdScene(app);
  registerWallAdScene(app);
  registerCareerHomeScene(app);
  registerCareerInterstitialScene(app);
  registerGameSummaryScene(app);
  registerGameHistoryScene(app);
  registerBetweenTurnsScene(app);
  registerOpponentSummaryScene(app);
  registerChooseProfileScene(app);
  registerNewProfileScene(app);
  registerRewardStoreHomeScene(app);
  registerTransactionsScene(app);
  registerPerksScene(app);
  registerRevisionsScene(app);
  registerBadgesScene(app);
  registerProfileDetailScene(app);
  registerTop10sScene(app);
  registerTopRankedScene(app);
}

// The App goes unused because both editions open on the same scene, which adapts itself to the
// edition.
const char* firstSceneKey(eng::App&) {
  // installBackKey spells this key out as well, so a rename must reach it and the menu's
  // registration too.
  return "menu";
}

}  // namespace lintrel
