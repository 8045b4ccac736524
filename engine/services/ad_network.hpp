#pragma once
#include <functional>
#include <map>
#include <string>

namespace eng {

// The full-screen ad in its two uses: between games, and as the wall of offers.
enum class AdKind { Interstitial, Wall };
const char* adKindName(AdKind kind);

struct AdEvent {
  enum class Phase {
    Cached,   // an ad is ready to show
    Shown,    // the ad covers the screen
    Clicked,  // the player followed the ad
    Hidden,   // the ad was closed and the game shows again
    Failed,   // no ad to cache or show (isError is set)
  };
  Phase phase = Phase::Cached;
  AdKind kind = AdKind::Interstitial;
  bool isError = false;
  std::string error;
};
const char* adPhaseName(AdEvent::Phase phase);

// The banner as last asked for. Banners draw nothing here; the record is what tests look at.
struct BannerState {
  std::map<std::string, std::string> ids;  // provider -> unit or app id given at its init
  std::string current;                     // the provider that shows and hides
  bool visible = false;
  float x = 0, y = 0;
  bool testMode = false;
  int shows = 0, hides = 0;
};

// The interstitial ad network (with its wall) and the banner network. Events reach every listener
// on the frame thread; a listener may remove itself, or others, while it is told.
class AdNetwork {
 public:
  using Listener = std::function<void(const AdEvent&)>;
  virtual ~AdNetwork() = default;

  virtual void init(const std::string& publisherKey) = 0;
  virtual void cache(AdKind kind = AdKind::Interstitial) = 0;
  virtual bool isCached(AdKind kind = AdKind::Interstitial) const = 0;
  // Shows an ad at once, over everything.
  virtual void show(AdKind kind = AdKind::Interstitial) = 0;
  virtual bool isShowing() const = 0;
  // Closes the showing ad of this kind as the player's close would (Hidden follows); nothing
  // otherwise. For a screen that leaves while its ad is still up.
  virtual void hide(AdKind kind) = 0;
  virtual int addListener(Listener listener) = 0;
  virtual void removeListener(int id) = 0;

  virtual void initBanner(const std::string& provider, const std::string& unitOrAppId) = 0;
  virtual void setCurrentBanner(const std::string& provider) = 0;
  virtual void showBanner(float x, float y, bool testMode) = 0;
  virtual void hideBanner() = 0;
  virtual const BannerState& banner() const = 0;
};

}  // namespace eng
