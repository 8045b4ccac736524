/*
 * Collects rows describing each picture, sound and copied file, without painting or rendering
 * anything: a row holds the path and a function to be run later. The theme helpers all end in
 * image(), adding a key row on the way. buildAssetTable() calls the per-kind functions in turn, so
 * rows stand in that order, and a repeated path or key is simply appended again.
 */
#include "asset_table.hpp"

#include <utility>

namespace assetgen {

void AssetTable::image(std::string path, int w, int h, Painter paint) {
  images_.push_back({std::move(path), w, h, std::move(paint)});
}

void AssetTable::themeImage(std::string key, std::string path, int w, int h, Painter paint) {
  // The path is copied here because the next line moves it away; swapping the two would store an
  // empty path.
  themeKeys_.emplace_back(std::move(key), path);
  image(std::move(path), w, h, std::move(paint));
}

void AssetTable::themeImage(const std::string& key, int w, int h, Painter paint) {
  themeImage(key, "assets/themes/material/" + key + ".png", w, h, std::move(paint));
}

void AssetTable::themePair(const std::string& key, int w, int h, PressPainter paint) {
  const std::string folder = "assets/themes/material/";
  themePair(key, folder + key + ".png", folder + key + "_over.png", w, h, std::move(paint));
}

void AssetTable::themePair(const std::string& key, const std::string& path, const std::string& pressedPath, int w,
                           int h, PressPainter paint) {
  // Each row gets its own copy of the painter with the look fixed, under the keys "x" and
  // "x_over".
  themeImage(key, path, w, h, [paint](Canvas& c) { paint(c, false); });
  themeImage(key + "_over", pressedPath, w, h, [paint](Canvas& c) { paint(c, true); });
}

void AssetTable::sound(std::string path, std::function<Samples()> render) {
  sounds_.push_back({std::move(path), std::move(render)});
}

void AssetTable::copy(std::string path, std::string source) {
  copies_.push_back({std::move(path), std::move(source)});
}

AssetTable buildAssetTable() {
  AssetTable table;
  addPieces(table);
  addButtons(table);
  addDrawer(table);
  addPanels(table);
  addSpaceBackgrounds(table);
  addBadges(table);
  addIcons(table);
  addTutorial(table);
  addSprites(table);
  addSounds(table);
  addMusic(table);
  addFonts(table);
  addMenuArt(table);
  addQuickPlayTiles(table);
  addSideScreens(table);
  addOldScreens(table);
  addSlotPlates(table);
  return table;
}

}  // namespace assetgen
