/*
 * Builds shapes as functions that take a point and return a signed distance: negative inside, zero
 * on the edge, positive outside. The basic shapes measure that distance themselves, while the
 * combining and moving functions wrap other shapes and adjust the point they pass on or the number
 * they get back. Each result owns copies of its inputs, so shapes can be nested freely and share
 * no state. After a union, intersection or subtraction the sign is right but the distance may be
 * inexact, which shows when the result is grown or outlined.
 */
#include "shapes.hpp"

#include <algorithm>

namespace assetgen {

namespace {

float length(float x, float y) { return std::sqrt(x * x + y * y); }

float segmentDistance(float px, float py, Point a, Point b) {
  float vx = b.x - a.x, vy = b.y - a.y;
  float wx = px - a.x, wy = py - a.y;
  float len2 = vx * vx + vy * vy;
  // Clamping t makes points beyond an end measure to that end: from (0, 0) to (10, 0), the point
  // (13, 4) gives t = 1 and distance 5. Equal end points would divide by zero, so they count as a
  // single point.
  float t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.f, 1.f) : 0.f;
  return length(wx - vx * t, wy - vy * t);
}

}  // namespace

Sdf circle(float cx, float cy, float r) {
  return [=](float x, float y) { return length(x - cx, y - cy) - r; };
}

Sdf ellipse(float cx, float cy, float rx, float ry) {
  // Scaled-circle approximation: exact enough for the gentle ellipses we draw.
  return [=](float x, float y) {
    float nx = (x - cx) / rx, ny = (y - cy) / ry;
    float k = length(nx, ny);
    float grad = length(nx / rx, ny / ry);
    // At the exact centre grad is 0 and the formula would divide by it, so the smaller radius
    // stands in as the depth.
    return grad > 0 ? (k - 1.f) * k / grad : -std::min(rx, ry);
  };
}

Sdf roundRect(float x, float y, float w, float h, float radius) {
  float hx = w / 2, hy = h / 2, cx = x + hx, cy = y + hy;
  // Caps the radius at half the shorter side, so an oversized one gives a pill shape instead of
  // negative extents.
  float r = std::min({radius, hx, hy});
  return [=](float px, float py) {
    float qx = std::fabs(px - cx) - (hx - r), qy = std::fabs(py - cy) - (hy - r);
    float outside = length(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - r;
  };
}

Sdf segment(Point a, Point b, float halfWidth) {
  return [=](float x, float y) { return segmentDistance(x, y, a, b) - halfWidth; };
}

Sdf polyline(std::vector<Point> pts, float halfWidth) {
  return [pts = std::move(pts), halfWidth](float x, float y) {
    float d = 1e9f;
    for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, segmentDistance(x, y, pts[i - 1], pts[i]));
    return d - halfWidth;
  };
}

Sdf polygon(std::vector<Point> v) {
  return [v = std::move(v)](float x, float y) {
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last vertex, which closes the shape. With no vertices the loop
    // doesn't run and every point counts as far outside.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      d = std::min(d, segmentDistance(x, y, v[j], v[i]));
      // Counts edges crossed by a ray to the right; an odd count means inside. Horizontal edges
      // fail the first test, so the division never meets a zero height.
      if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
        inside = !inside;
    }
    return inside ? -d : d;
  };
}

Sdf regularStar(float cx, float cy, float outer, float inner, int points, float turn) {
  std::vector<Point> v;
  for (int i = 0; i < points * 2; ++i) {
    // The -90 points the first tip up, and a positive turn moves it clockwise.
    float a = radians(turn - 90.f + 180.f * float(i) / float(points));
    float r = (i % 2 == 0) ? outer : inner;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return polygon(std::move(v));
}

Sdf arc(float cx, float cy, float r, float halfWidth, float fromDeg, float toDeg) {
  // Angles in screen degrees: 0 points east, 90 south.
  Point a{cx + r * std::cos(radians(fromDeg)), cy + r * std::sin(radians(fromDeg))};
  Point b{cx + r * std::cos(radians(toDeg)), cy + r * std::sin(radians(toDeg))};
  float span = toDeg - fromDeg;
  return [=](float x, float y) {
    float ang = std::atan2(y - cy, x - cx) * 180.f / kPi;
    // Degrees clockwise from the start; the 720 keeps fmod's input positive for fromDeg up to 540.
    // With an arc from 323 to 351, a point at -20 gives 377, then 17, which is within the span of
    // 28.
    float rel = std::fmod(ang - fromDeg + 720.f, 360.f);
    if (rel <= span) return std::fabs(length(x - cx, y - cy) - r) - halfWidth;
    // Outside the sweep the nearer end point counts, which rounds the ends.
    return std::min(length(x - a.x, y - a.y), length(x - b.x, y - b.y)) - halfWidth;
  };
}

Sdf unite(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Sdf unite(std::vector<Sdf> parts) {
  return [parts = std::move(parts)](float x, float y) {
    float d = 1e9f;
    for (auto& p : parts) d = std::min(d, p(x, y));
    return d;
  };
}

Sdf intersect(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Sdf subtract(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf grow(Sdf a, float by) {
  return [a = std::move(a), by](float x, float y) { return a(x, y) - by; };
}

Sdf outline(Sdf a, float halfWidth) {
  // The band straddles the old edge, halfWidth to each side, and the interior becomes hollow.
  return [a = std::move(a), halfWidth](float x, float y) { return std::fabs(a(x, y)) - halfWidth; };
}

Sdf translate(Sdf a, float dx, float dy) {
  return [a = std::move(a), dx, dy](float x, float y) { return a(x - dx, y - dy); };
}

Sdf rotate(Sdf a, float cx, float cy, float degrees) {
  // The sampled point is turned backwards, which turns the shape forwards: clockwise on screen for
  // positive degrees.
  float c = std::cos(radians(-degrees)), s = std::sin(radians(-degrees));
  return [=, a = std::move(a)](float x, float y) {
    float dx = x - cx, dy = y - cy;
    return a(cx + dx * c - dy * s, cy + dx * s + dy * c);
  };
}

Sdf place(Sdf unitShape, float cx, float cy, float size) {
  return [u = std::move(unitShape), cx, cy, size](float x, float y) {
    // Maps the unit box's middle to (cx, cy). Multiplying by size turns the distance back into
    // canvas units, so later grow and outline widths are in pixels.
    return u((x - cx) / size + 0.5f, (y - cy) / size + 0.5f) * size;
  };
}

}  // namespace assetgen
