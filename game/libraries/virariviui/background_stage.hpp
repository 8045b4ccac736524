#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/display/display_object.hpp"

namespace eng {
class App;
}

namespace lintrel {

// Pack name -> its five space pictures, all under assets/themes/skyscrapers/backgrounds/.
const std::map<std::string, std::vector<std::string>>& backgroundPacks();

// The picture behind every scene, one per device: app.module<BackgroundStage>().
class BackgroundStage {
 public:
  explicit BackgroundStage(eng::App& app);

  // Puts a random picture of a pack behind all scenes, under the fixed skyscraper overlay. Acts only
  // when no picture is up yet, a pack is named, or `force` is set. The pack is the named one, else
  // the globals document's `currentBGPack` ("Default"); a name that is no pack keeps what is shown.
  void setRandomStage(const std::optional<std::string>& pack = std::nullopt, bool force = false);

  // The picture most recently placed; none before the first placing.
  eng::Image* currentBackground() const { return currentBackground_.get(); }

 private:
  eng::App& app_;
  // Its own generator: drawing a background never moves a board's or a match's dealing.
  eng::Random random_;
  eng::GroupPtr layer_;  // at the very back of the stage, under the side drawer
  std::shared_ptr<eng::Image> currentBackground_;
};

}  // namespace lintrel
