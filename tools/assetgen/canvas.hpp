#pragma once
// An RGBA picture in premultiplied floats that painters draw into with anti-aliased shapes.

#include <functional>
#include <string>
#include <vector>

#include "colour.hpp"
#include "shapes.hpp"

namespace assetgen {

// The colour a fill takes at each pixel (solid, gradient, texture ...).
using Paint = std::function<Rgba(float x, float y)>;

Paint solid(Rgba c);
// Along the line from a to b, c0 at a and c1 at b.
Paint linear(Point a, Point b, Rgba c0, Rgba c1);
Paint linear(Point a, Point b, std::vector<std::pair<float, Rgba>> stops);
// From the centre outwards, c0 at the centre and c1 at radius r.
Paint radial(Point centre, float r, Rgba c0, Rgba c1);
Paint radial(Point centre, float r, std::vector<std::pair<float, Rgba>> stops);

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixel bounds, end exclusive
};

class Canvas {
 public:
  Canvas(int w, int h);

  int width() const { return w_; }
  int height() const { return h_; }

  // Fills the shape; `soft` widens the anti-aliased edge (1 is a crisp edge, larger blurs it).
  void fill(const Sdf& shape, const Paint& paint, float soft = 1.f, float opacity = 1.f);
  void fill(const Sdf& shape, Rgba colour, float soft = 1.f, float opacity = 1.f);
  // The same, touching only the pixels inside `bounds`: for small shapes on large pictures.
  void fillWithin(Box bounds, const Sdf& shape, const Paint& paint, float soft = 1.f, float opacity = 1.f);
  void fillAll(const Paint& paint, float opacity = 1.f);
  // Draws another canvas over this one with its top-left corner at (dx, dy).
  void draw(const Canvas& layer, int dx = 0, int dy = 0, float opacity = 1.f);
  void desaturate();

  // 8-bit RGBA rows, straight alpha, for saving.
  std::vector<unsigned char> rgba8() const;

 private:
  void blendPixel(size_t i, Rgba c, float coverage);

  int w_, h_;
  std::vector<float> px_;  // premultiplied r, g, b, a
};

}  // namespace assetgen
