#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/display_object.hpp"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace eng {

class Log;

// The fonts of one App, by face and size, loaded on first use (SDL_ttf with the first of them).
// Measures text for layout and hands fonts to the renderer. Without a usable font file (or SDL_ttf)
// it still measures (by an estimate) and draws nothing.
// Characters a face lacks (Chinese, Japanese, Korean) are measured and drawn in the first of the
// system's CJK fonts (kCjkFonts) that has them; without one they stay the face's boxes.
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

  // The system's CJK fonts, looked for in this order. Korean (Hangul) is looked up in the fonts
  // made for it first: the small Chinese and Japanese one has a few Hangul syllables, and a name
  // should not be drawn in two fonts.
  struct CjkFont {
    const char* path;
    bool korean;
  };
  static constexpr CjkFont kCjkFonts[] = {
      {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", true},
      {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", false},  // scripts/setup.sh installs it
      {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf", true},              // and this one
      {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", false},
  };
  // Those of kCjkFonts that are installed, in their order; empty when there is none.
  const std::vector<CjkFont>& installedCjkFonts();

 private:
  struct Run {
    TTF_Font* font;
    std::string text;
  };
  std::vector<Run> runs(TTF_Font* main, int pixelSize, const std::string& line);
  // The font a character the face lacks is drawn in: the first CJK font that has it (a Korean one
  // first for Hangul), or null.
  TTF_Font* cjkFontFor(std::uint32_t codePoint, int pixelSize);

  // SDL_ttf opened and set up, with the first font asked for; false (and logged once) when it cannot be.
  bool ready();

  std::string fontDir_;
  Log& log_;
  bool ttfLooked_ = false;
  bool ttfReady_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::map<std::pair<std::size_t, int>, TTF_Font*> cjk_;  // by index in cjkInstalled_ and size
  std::vector<CjkFont> cjkInstalled_;
  bool cjkLooked_ = false;
  std::map<int, bool> reportedMissing_;
};

}  // namespace eng
