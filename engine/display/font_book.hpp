#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/display_object.hpp"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace eng {

class Log;

// The fonts of one App, by face and size, loaded on first use. Measures text for layout and hands
// fonts to the renderer. Without a usable font file it still measures (by an estimate) and draws nothing.
// Characters a face lacks (Chinese, Japanese, Korean) are measured and drawn in the system's CJK
// font when one is installed (kCjkFonts); without one they stay the face's boxes.
class FontBook : public TextMeasurer {
 public:
  FontBook(std::string fontDir, Log& log);
  ~FontBook() override;

  Point measureLine(FontFace face, float size, const std::string& line) override;
  float lineHeight(FontFace face, float size) override;
  TTF_Font* font(FontFace face, int pixelSize);
  // One line in white, each run of characters in the font that has them; null for an empty line.
  SDL_Surface* renderLine(FontFace face, int pixelSize, const std::string& line);
  static const char* fileName(FontFace face);

  // Where the CJK font is looked for, the first found taken: the fullest (Korean too) first, then
  // the small one scripts/setup.sh installs (Chinese and Japanese).
  static constexpr const char* kCjkFonts[] = {
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
  };
  // The CJK font in use; empty when none is installed.
  const std::string& cjkFontPath();

 private:
  struct Run {
    TTF_Font* font;
    std::string text;
  };
  std::vector<Run> runs(TTF_Font* main, int pixelSize, const std::string& line);
  TTF_Font* cjkFont(int pixelSize);

  std::string fontDir_;
  Log& log_;
  bool ttfReady_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::map<int, TTF_Font*> cjk_;
  std::string cjkPath_;
  bool cjkLooked_ = false;
  std::map<int, bool> reportedMissing_;
};

}  // namespace eng
