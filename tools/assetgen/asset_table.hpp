#pragma once
// The table of everything the generator makes. Each kind of asset has its own file that adds its
// rows; a new picture or sound is one more row there.

#include <functional>
#include <string>
#include <vector>

#include "canvas.hpp"

namespace assetgen {

constexpr int kSampleRate = 22050;

using Painter = std::function<void(Canvas&)>;
// Paints a button in its normal look, or pressed.
using PressPainter = std::function<void(Canvas&, bool pressed)>;
using Samples = std::vector<float>;  // mono, -1..1, at kSampleRate

struct ImageAsset {
  std::string path;  // as the game names it: "assets/game/piece_1.png"; .png or .jpg
  int width = 0, height = 0;
  Painter paint;
};

struct SoundAsset {
  std::string path;  // "assets/sounds/bomb.wav"
  std::function<Samples()> render;
};

struct CopiedFile {
  std::string path;
  std::string source;  // an absolute path on this machine
};

class AssetTable {
 public:
  void image(std::string path, int w, int h, Painter paint);
  // A picture the screens reach through the `theme` table under `key`.
  void themeImage(std::string key, std::string path, int w, int h, Painter paint);
  // Same, at the default place for theme pictures, "assets/themes/material/<key>.png".
  void themeImage(const std::string& key, int w, int h, Painter paint);
  // A button's pair of theme pictures: `key` and `key` + "_over" (pressed).
  void themePair(const std::string& key, int w, int h, PressPainter paint);
  void themePair(const std::string& key, const std::string& path, const std::string& pressedPath, int w, int h,
                 PressPainter paint);
  void sound(std::string path, std::function<Samples()> render);
  void copy(std::string path, std::string source);

  const std::vector<ImageAsset>& images() const { return images_; }
  const std::vector<SoundAsset>& sounds() const { return sounds_; }
  const std::vector<CopiedFile>& copies() const { return copies_; }
  const std::vector<std::pair<std::string, std::string>>& themeKeys() const { return themeKeys_; }

 private:
  std::vector<ImageAsset> images_;
  std::vector<SoundAsset> sounds_;
  std::vector<CopiedFile> copies_;
  std::vector<std::pair<std::string, std::string>> themeKeys_;
};

// One per file, by kind.
void addPieces(AssetTable& table);
void addButtons(AssetTable& table);
void addDrawer(AssetTable& table);
void addPanels(AssetTable& table);
void addSpaceBackgrounds(AssetTable& table);
void addBadges(AssetTable& table);
void addIcons(AssetTable& table);
void addTutorial(AssetTable& table);
void addSprites(AssetTable& table);
void addSounds(AssetTable& table);
void addMusic(AssetTable& table);
void addFonts(AssetTable& table);
void addMenuArt(AssetTable& table);
void addQuickPlayTiles(AssetTable& table);
void addSideScreens(AssetTable& table);
void addOldScreens(AssetTable& table);
void addSlotPlates(AssetTable& table);

AssetTable buildAssetTable();

}  // namespace assetgen
