#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/core/timers.hpp"
#include "engine/display/display_object.hpp"
#include "game/libraries/helper/tooltip.hpp"

namespace eng {
class App;
}

namespace lintrel {

inline constexpr const char* kHelperOverlayKey = "helperoverlay";

// How a screen opens a callout: the scene manager's overlay options and the callout's own.
struct CalloutOptions {
  bool isModal = false;
  std::string effect;  // shows the callout with this transition, e.g. "fade"
  std::int64_t time = 0;
  bool shade = false;  // a black layer at 0.4 under the callout
  // Runs 2000 ms after the callout closed itself. It never runs when the callout was hidden by its
  // host, replaced, or left with its screen, nor once the host has withdrawn it or left.
  std::function<void()> qdwOnGomplete;
};

// What "helperoverlay" shows, handed over by ticket because scene parameters are plain data.
struct CalloutRequest {
  Tooltip helperTarget;
  bool shade = false;
  std::function<void()> qdwOnGomplete;
};

// The Helper's content and callouts, one per device: app.module<Helper>(). Screens point records at
// their elements while they build:
//   helper.record("virarivi.perks", 2)->setTarget(navButton);
// and open a callout with one of them:
//   helper.openCallout(*helper.record("modes", 1));
class Helper {
 public:
  explicit Helper(eng::App& app);

  TooltipTable tooltips;
  // A record's own tooltip element while it is on screen; closing the pointer removes it.
  eng::ObjectPtr currentlyShowing;

  // Record `number` (from 1) of a screen, or nothing when the screen has no such record.
  Tooltip* record(const std::string& sceneKey, int number);
  std::vector<Tooltip>* recordsOf(const std::string& sceneKey);

  // The career screens call this at the end of their create step; it has nothing to add.
  void showMiniHelper(eng::Group& /*content*/) {}

  // --- callouts ---
  // Opens "helperoverlay" with a copy of the record, replacing any callout that shows.
  void openCallout(const Tooltip& record, CalloutOptions options = {});
  // The overlay takes its request once; an unknown ticket gives nothing.
  std::optional<CalloutRequest> takeCalloutRequest(std::int64_t ticket);
  // True while no callout has been asked for after this one.
  bool isLatestCallout(std::int64_t ticket) const { return ticket == latestTicket_; }
  // A host done with its callouts ("Skip"): drops callouts asked for but not yet shown, withdraws
  // a completion hook still waiting, and hides the callout that shows.
  void dismissCallout(const std::string& effect = "fade", std::int64_t time = 400);
  // Schedules a closed callout's completion hook on the screen that hosted it, so that the hook
  // goes when that screen leaves.
  void runCompletionHookLater(std::function<void()> hook);
  void withdrawCompletionHooks();
  bool completionHookPending() const;

  // --- links ---
  // Goes to the linked screen through `navigate` when a scene of that key exists; anything else is
  // ignored with a log line. No key: the choose-profile screen. Returns whether it went.
  bool followSceneLink(const std::optional<std::string>& key);
  // Opens a store or social-network page in the browser and says whether it did; unset, the
  // address is only logged and counts as not opened.
  std::function<bool(const std::string& url)> openUrl;

 private:
  eng::App& app_;
  eng::Owner owner_;
  std::map<std::int64_t, CalloutRequest> requests_;
  std::int64_t latestTicket_ = 0;
  std::vector<eng::TimerId> hookTimers_;
};

inline constexpr std::int64_t kCompletionHookDelayMs = 2000;

}  // namespace lintrel
