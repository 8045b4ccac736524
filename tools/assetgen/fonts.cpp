// The fonts come from Debian packages (fonts-dejavu-core, fonts-rufscript), copied under the names
// the game asks for.

#include "asset_table.hpp"

namespace assetgen {

void addFonts(AssetTable& t) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  t.copy("assets/fonts/system.ttf", dejavu + "DejaVuSans.ttf");
  t.copy("assets/fonts/system-bold.ttf", dejavu + "DejaVuSans-Bold.ttf");
  t.copy("assets/fonts/NotoSans.ttf", dejavu + "DejaVuSans.ttf");
  // The handwriting display font the game calls "Eraser-Regular".
  t.copy("assets/fonts/Eraser-Regular.ttf", "/usr/share/fonts/truetype/rufscript/Rufscript010.ttf");
}

}  // namespace assetgen
