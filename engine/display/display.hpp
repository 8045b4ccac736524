#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"

namespace eng {

class App;
class FontBook;

struct TextOptions {
  std::string text;
  float x = 0, y = 0;
  FontFace font = FontFace::System;
  float fontSize = 24;
  Color color{255, 255, 255, 255};
  TextAlign align = TextAlign::Center;
  float width = 0, height = 0;  // a wrap box when width > 0
};

// Makes display objects. Every object is inserted into the given group (none: it stays off stage
// until inserted). Image sizes default to the picture's own size.
class Display {
 public:
  explicit Display(App& app);
  ~Display();

  static constexpr float kContentWidth = 800;
  static constexpr float kContentHeight = 1280;

  std::shared_ptr<Group> newGroup(Group* parent = nullptr);
  std::shared_ptr<Image> newImage(Group* parent, const std::string& path, float x = 0, float y = 0);
  std::shared_ptr<Image> newImageRect(Group* parent, const std::string& path, float w, float h);
  std::shared_ptr<Sprite> newSprite(Group* parent, const ImageSheet& sheet, std::vector<SpriteSequence> seqs);
  std::shared_ptr<Text> newText(Group* parent, const TextOptions& opts);
  std::shared_ptr<Text> newText(Group* parent, const std::string& text, float x, float y, FontFace font,
                                float size);
  std::shared_ptr<Rect> newRect(Group* parent, float x, float y, float w, float h);
  std::shared_ptr<RoundedRect> newRoundedRect(Group* parent, float x, float y, float w, float h, float radius);
  std::shared_ptr<Circle> newCircle(Group* parent, float x, float y, float radius);
  std::shared_ptr<Line> newLine(Group* parent, float x1, float y1, float x2, float y2);

  // Pixel size of a picture, or 0 x 0 (and one logged error) when it cannot be read.
  Point imageSize(const std::string& path);
  bool imageExists(const std::string& path);
  TextMeasurer& measurer();
  FontBook& fonts() { return *fonts_; }

  // Sprites advance on the frame clock.
  void updateSprites(std::int64_t nowMs);

 private:
  App& app_;
  std::unique_ptr<FontBook> fonts_;
  std::map<std::string, Point> sizes_;
  std::vector<std::weak_ptr<Sprite>> sprites_;
};

}  // namespace eng
