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

struct GridPiece;  // the board engine's cell
using PieceRef = std::shared_ptr<GridPiece>;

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

// How a board takes a piece off: the board events and power-ups pass what they need.
struct RemovePieceOptions {
  bool byDrop = false;
  bool spin = false;
  std::string animation;
  std::optional<std::pair<int, int>> fanTarget;
};

// The running board's functions, so that shared board code acts on whichever board runs. Each board
// that sets them replaces the previous board's; an empty slot is one no board has set.
struct BoardHooks {
  std::function<void(int x, int y, const RemovePieceOptions&)> removePieceAt;
  std::function<void(const PieceRef& piece, const std::string& imagePath, const std::string& kind,
                     const std::string& anim, bool spin)>
      setNewImageForPiece;
  std::function<PieceRef(int x, int y)> getRandomPiece;
  std::function<void(bool useFixList)> cleanGrid;
  std::function<void()> hideNewGrid;
  std::function<void()> showGrid;
  std::function<void(bool byDrop, bool penalty)> clearAfterMoves;
  std::function<void(int x, int y)> powerupScore;
  std::vector<PieceRef> borderGlue;
  // What the board events read and change besides (removePieceAt stands for the board's removal
  // too): the points a cleared circle earns now, and a signed change of the score, never below 0.
  std::function<int()> qdwScorePerPiece;
  std::function<void(std::int64_t points)> qdwUpdateGameScore;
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
