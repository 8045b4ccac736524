#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/display/display_object.hpp"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Log;

// The fonts of one App, by face and size, loaded on first use. Measures text for layout and hands
// fonts to the renderer. Without a usable font file it still measures (by an estimate) and draws nothing.
class FontBook : public TextMeasurer {
 public:
  FontBook(std::string fontDir, Log& log);
  ~FontBook() override;

  Point measureLine(FontFace face, float size, const std::string& line) override;
  float lineHeight(FontFace face, float size) override;
  TTF_Font* font(FontFace face, int pixelSize);
  static const char* fileName(FontFace face);

 private:
  std::string fontDir_;
  Log& log_;
  bool ttfReady_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::map<int, bool> reportedMissing_;
};

}  // namespace eng
