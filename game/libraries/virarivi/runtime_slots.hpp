#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/owned_event.hpp"

namespace lintrel {

// State that scenes hand to each other while the app runs; nothing here is saved.
struct SceneHandoffs {
  int preInterstitialCount = 0;
  bool interstitialThisSession = false;
  bool bannerThisSession = false;
  std::optional<std::string> showDetailsFromQuickPlay;  // a product's globalsKey
  std::optional<std::string> showCategoryFromQuickPlay;
  std::optional<std::string> returnToQuickPlay;  // scene key
  std::optional<nlohmann::json> gameDetails;     // the last career game, solo or match, as its board ended it
  bool registerForNotifications = false;
  std::optional<std::string> newTipsLink;
  bool facebookLoginOnly = false;
  bool alreadyInvitedFriends = false;
};

// Hooks of the running solo game, used by the match-found prompt, and the amount of the last
// reward-point ledger movement (paid back when an opponent leaves a match of several games). The
// board listens to pause and quit for its visit.
struct SoloPlayHooks {
  explicit SoloPlayHooks(eng::App& app) : qdwSoloPlayPause(app), qdwSoloPlayQuit(app) {}
  bool qdwSoloPlayInProgress = false;
  eng::OwnedEvent<> qdwSoloPlayPause;
  eng::OwnedEvent<> qdwSoloPlayQuit;
  double qdwPossibleRefund = 0;
};

// The intermission that shows, quick-play or career: while one shows (and listens for its visit),
// another part can close it exactly as its Continue does.
struct IntermissionHooks {
  explicit IntermissionHooks(eng::App& app) : qdwCloseInterstitial(app) {}
  bool qdwShowingInterstitial = false;
  eng::OwnedEvent<> qdwCloseInterstitial;
};

}  // namespace lintrel
