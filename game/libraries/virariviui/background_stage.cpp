/*
 * Keeps one picture layer at the back of the stage and fills it with a random picture of a pack
 * plus a fixed overlay. A call first settles whether to act, then which pack applies, and touches
 * the layer only once that pack is found. The layer is made on the first placing and reused from
 * then on.
 */
#include "game/libraries/virariviui/background_stage.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

namespace {
constexpr const char* kDefaultPack = "Default";
const std::string kFolder = "assets/themes/skyscrapers/backgrounds/";
constexpr const char* kOverlay = "assets/themes/skyscrapers/static_background.png";

std::vector<std::string> numbered(const std::string& stem) {
  std::vector<std::string> files;
  for (int i = 1; i <= 5; ++i) files.push_back(kFolder + stem + std::to_string(i) + ".jpg");
  return files;
}

std::shared_ptr<eng::Image> fullScreen(eng::App& app, eng::Group& layer, const std::string& path) {
  auto image =
      app.display().newImageRect(&layer, path, eng::Display::kContentWidth, eng::Display::kContentHeight);
  // The anchor moves to the top-left corner so that position 0, 0 makes the picture cover the
  // whole content area.
  image->setAnchor(0, 0);
  image->x = image->y = 0;
  return image;
}
}  // namespace

const std::map<std::string, std::vector<std::string>>& backgroundPacks() {
  static const std::map<std::string, std::vector<std::string>> packs{
      {"Default",
       {kFolder + "sun1.jpg", kFolder + "earth1.jpg", kFolder + "saturn1.jpg", kFolder + "jupiter1.jpg",
        kFolder + "moon6.jpg"}},
      {"Nebula", numbered("nebula")},
      {"Galaxy", numbered("galaxy")},
      {"Moon", numbered("moon")},
  };
  return packs;
}

BackgroundStage::BackgroundStage(eng::App& app)
    : app_(app), random_(app.seedFor(static_cast<double>(app.device().now()) * 0.2231)) {}

void BackgroundStage::setRandomStage(const std::optional<std::string>& pack, bool force) {
  // With a picture already up, a call without arguments changes nothing, so repeated plain calls
  // keep the same background.
  if (currentBackground_ && !pack && !force) return;

  auto& lib = app_.module<Virarivi>();
  GlobalsRecord g = lib.globals();
  std::string packInUse = g.currentBGPack.value_or(kDefaultPack);
  // Globals without a pack list get one holding just the default pack, and this is saved even when
  // the call names a pack to preview.
  if (!g.bgPacks) {
    g.bgPacks = std::vector<std::string>{kDefaultPack};
    lib.saveGlobals(g);
  }
  // A named pack is a preview: the stored choice is the badges screen's to change.
  if (pack) packInUse = *pack;

  auto found = backgroundPacks().find(packInUse);
  // Leaving before the layer is cleared is what keeps the old picture up when the name is unknown.
  if (found == backgroundPacks().end()) {
    app_.log().debug("### no background pack \"" + packInUse + "\"; the background stays");
    return;
  }
  if (!layer_) {
    layer_ = app_.display().newGroup(&app_.stage().back());
    layer_->name = "background pictures";
  }
  layer_->toBack();
  // Nothing reads the earlier pictures: the new ones take their place.
  layer_->clear();
  currentBackground_ = fullScreen(app_, *layer_, random_.pick(found->second));
  // Placed after the picture so that it lies over it.
  fullScreen(app_, *layer_, kOverlay);
}

}  // namespace lintrel
