#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/services/ad_network.hpp"

namespace eng {

class App;
class HouseAdView;

// The ad network of this machine: its ad is HouseAdView on the stage's system layer, a house card
// between games and a wall of offers. A showing reports Shown, at most one Clicked per offer (a
// second tap on the same offer is not a second click), and Hidden when the player closes it. Events about requests (Cached, Shown, Failed) come
// at the next step; Clicked and Hidden come as the player acts. Banners only record their state.
class LocalAdNetwork : public AdNetwork {
 public:
  struct Behaviour {
    bool noFill = false;  // nothing to cache or show: requests answer Failed
  };

  explicit LocalAdNetwork(App& app);
  ~LocalAdNetwork() override;

  void init(const std::string& publisherKey) override;
  void cache(AdKind kind = AdKind::Interstitial) override;
  bool isCached(AdKind kind = AdKind::Interstitial) const override;
  void show(AdKind kind = AdKind::Interstitial) override;
  bool isShowing() const override { return view_ != nullptr; }
  void hide(AdKind kind) override;
  int addListener(Listener listener) override;
  void removeListener(int id) override;

  void initBanner(const std::string& provider, const std::string& unitOrAppId) override;
  void setCurrentBanner(const std::string& provider) override;
  void showBanner(float x, float y, bool testMode) override;
  void hideBanner() override;
  const BannerState& banner() const override { return banner_; }

  Behaviour behaviour;
  bool initialised() const { return initialised_; }
  int shownCount() const { return shown_; }
  std::size_t listenerCount() const { return listeners_.size(); }
  HouseAdView* adView() { return view_.get(); }
  // What the player's finger does on the showing ad; false when there is nothing to press yet.
  bool pressAd(int offer = 0);
  bool pressClose();

 private:
  void emit(const AdEvent& event);
  void emitLater(AdEvent event);
  void failLater(AdKind kind, std::string why);
  void followAd(int offer);
  void closeAd();

  App& app_;
  Owner owner_;
  bool initialised_ = false;
  bool cached_[2] = {false, false};
  int shown_ = 0;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
  std::unique_ptr<HouseAdView> view_;
  AdKind showing_ = AdKind::Interstitial;
  unsigned clicked_ = 0;  // one bit per offer
  BannerState banner_;
};

}  // namespace eng
