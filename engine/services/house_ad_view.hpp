#pragma once
#include <functional>
#include <memory>

#include "engine/display/display_object.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/system_screen.hpp"

namespace eng {

class App;
class Button;

// The local ad network's full-screen ad over a dark backdrop: between games a house card for more
// games, as the wall a column of house offers. A tap on the card, or on an offer, follows the ad
// (the offer's index: 0 for the card); the "X" shows after a short delay and closes it, and from
// then on the device's back key closes it too.
class HouseAdView {
 public:
  static constexpr std::int64_t kCloseDelayMs = 2000;
  static constexpr int kWallOffers = 4;

  HouseAdView(App& app, AdKind kind, std::function<void(int offer)> onClick, std::function<void()> onClose);
  ~HouseAdView();
  HouseAdView(const HouseAdView&) = delete;
  HouseAdView& operator=(const HouseAdView&) = delete;

  bool closeShown() const;
  Group& view() { return screen_.view(); }

 private:
  void drawCard(std::function<void(int)> onClick);
  void drawWall(std::function<void(int)> onClick);

  App& app_;
  std::uint64_t owner_;
  SystemScreen screen_;
  std::shared_ptr<Button> close_;
};

}  // namespace eng
