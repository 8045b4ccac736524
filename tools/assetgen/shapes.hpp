#pragma once
// Shapes as signed distance functions in pixel units: negative inside, positive outside.
// Edges are anti-aliased from the distance, so every shape is smooth at any size.

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace assetgen {

using Sdf = std::function<float(float x, float y)>;

struct Point {
  float x = 0, y = 0;
};

Sdf circle(float cx, float cy, float r);
Sdf ellipse(float cx, float cy, float rx, float ry);
Sdf roundRect(float x, float y, float w, float h, float radius);
Sdf segment(Point a, Point b, float halfWidth);     // a capsule
Sdf polyline(std::vector<Point> points, float halfWidth);
Sdf polygon(std::vector<Point> points);               // any simple polygon
Sdf regularStar(float cx, float cy, float outer, float inner, int points, float turn = 0);
Sdf arc(float cx, float cy, float r, float halfWidth, float fromDeg, float toDeg);  // clockwise on screen

Sdf unite(Sdf a, Sdf b);
Sdf unite(std::vector<Sdf> parts);
Sdf intersect(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf grow(Sdf a, float by);           // positive grows, negative shrinks
Sdf outline(Sdf a, float halfWidth);  // the band of the given half width around the edge
Sdf translate(Sdf a, float dx, float dy);
Sdf rotate(Sdf a, float cx, float cy, float degrees);

// Icons are drawn in a unit box (0..1 both ways); `place` scales one into a box of `size` pixels
// centred at (cx, cy).
Sdf place(Sdf unitShape, float cx, float cy, float size);

constexpr float kPi = 3.14159265358979f;
inline float radians(float deg) { return deg * kPi / 180.f; }

}  // namespace assetgen
