#pragma once
#include <functional>
#include <memory>

#include "engine/display/display_object.hpp"
#include "engine/services/ad_network.hpp"

namespace eng {

class App;
class Button;

// The local ad network's full-screen ad: a house card for more games over a dark backdrop. A tap
// on the card follows the ad; the "X" shows after a short delay and closes it.
class HouseAdView {
 public:
  static constexpr std::int64_t kCloseDelayMs = 2000;

  HouseAdView(App& app, AdKind kind, std::function<void()> onClick, std::function<void()> onClose);
  ~HouseAdView();
  HouseAdView(const HouseAdView&) = delete;
  HouseAdView& operator=(const HouseAdView&) = delete;

  bool closeShown() const;
  Group& view() { return *view_; }

 private:
  App& app_;
  std::uint64_t owner_;
  GroupPtr view_;
  std::shared_ptr<Button> close_;
};

}  // namespace eng
