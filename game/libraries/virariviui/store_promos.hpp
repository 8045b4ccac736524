#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/core/random.hpp"

namespace eng {
class App;
class Group;
}  // namespace eng

namespace lintrel {

// One store promo tile: a small advertisement for one of the game's own offers.
struct StorePromo {
  std::string title;
  std::string caption;  // also tells two tiles apart
  std::string image;    // a 120 x 120 picture
  std::function<bool()> handler;
  std::string returnDest;  // the scene the tile was last drawn on
};

// The edition's promo tiles, one set per device: app.module<StorePromos>(). Screens put two along
// their bottom edge:
//   auto& first = promos.getStorePromo(view, 25, 1150);
//   promos.getStorePromo(view, 425, 1150, &first);
class StorePromos {
 public:
  explicit StorePromos(eng::App& app);

  const std::vector<StorePromo>& storePromos();
  // Draws a tile picked at random (never one with the caption of `exclude`) into the group, its
  // picture's top-left corner at (x, y), fading in; a tap on it runs its handler once.
  const StorePromo& getStorePromo(eng::Group& group, float x, float y, const StorePromo* exclude = nullptr);

 private:
  void build();
  void goTo(const char* scene);
  void setStoreDeepLink(const char* globalsKey, std::size_t tile);

  eng::App& app_;
  eng::Owner owner_;
  // A generator of the shell's own, so that showing a tile never moves a board's dealing.
  eng::Random random_;
  std::vector<StorePromo> promos_;
};

// Two tiles side by side at `top` in a fresh group of `parent`, the second unlike the first, placed
// so that the longest titles stay on screen; a top of 1110 leaves room for a three-line caption. The
// caller removes the group when it leaves.
std::shared_ptr<eng::Group> addPromoPair(eng::App& app, eng::Group& parent, float top);

}  // namespace lintrel
