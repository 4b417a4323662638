#pragma once
// 2-D points, sizes, rectangles, affine transforms and colours. Design space has y up.
#include <cstdint>

namespace engine {

struct Point {
  float x = 0, y = 0;
  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
};

struct Size {
  float width = 0, height = 0;
  friend bool operator==(Size a, Size b) { return a.width == b.width && a.height == b.height; }
};

struct Rect {
  Point origin;
  Size size;
  float minX() const { return origin.x; }
  float minY() const { return origin.y; }
  float maxX() const { return origin.x + size.width; }
  float maxY() const { return origin.y + size.height; }
  float midX() const { return origin.x + size.width / 2; }
  float midY() const { return origin.y + size.height / 2; }
  Point center() const { return {midX(), midY()}; }
  // Edges included, as a finger on the border still hits.
  bool contains(Point p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
  // The hit test of touches: no area, no hit. A node shrunk to nothing is not there to be touched.
  bool holds(Point p) const { return size.width > 0 && size.height > 0 && contains(p); }
  bool intersects(const Rect& r) const {
    return !(r.minX() > maxX() || r.maxX() < minX() || r.minY() > maxY() || r.maxY() < minY());
  }
};

// Affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Transform identity() { return {}; }
  static Transform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Transform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Clockwise by `degrees`, as angles in the game's scenes turn.
  static Transform rotation(float degrees);
  // this ∘ other: other is applied first.
  Transform operator*(const Transform& other) const;
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Transform inverse() const;
  // Axis-aligned box around the transformed rectangle.
  Rect apply(const Rect& r) const;
};

struct Color {
  uint8_t r = 255, g = 255, b = 255;
  friend bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b; }
};

}  // namespace engine
