#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lintrel {

// State that scenes hand to each other while the app runs; nothing here is saved.
struct SceneHandoffs {
  int preInterstitialCount = 0;
  bool interstitialThisSession = false;
  bool bannerThisSession = false;
  std::optional<std::string> showDetailsFromQuickPlay;  // a product's globalsKey
  std::optional<std::string> showCategoryFromQuickPlay;
  std::optional<std::string> returnToQuickPlay;  // scene key
  std::optional<nlohmann::json> gameDetails;     // the last solo career game
  bool registerForNotifications = false;
  std::optional<std::string> newTipsLink;
  bool facebookLoginOnly = false;
  bool alreadyInvitedFriends = false;
};

// Hooks of the running solo game, used by the match-found prompt, and the amount of the last
// reward-point ledger movement (paid back when an opponent leaves a match of several games).
struct SoloPlayHooks {
  bool qdwSoloPlayInProgress = false;
  std::function<void()> qdwSoloPlayPause;
  std::function<void()> qdwSoloPlayQuit;
  double qdwPossibleRefund = 0;
};

// The intermission that shows, quick-play or career: while one shows, another part can close it
// exactly as its Continue does.
struct IntermissionHooks {
  bool qdwShowingInterstitial = false;
  std::function<void()> qdwCloseInterstitial;
};

}  // namespace lintrel
