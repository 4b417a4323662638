#pragma once
// Regions: shapes described by a signed distance (pixels, negative inside), so that every
// outline, shadow and cut-out can be made by growing, shrinking, moving or combining them.
#include <functional>
#include <vector>

namespace artgen {

struct Point {
  double x = 0;
  double y = 0;
};

// Axis-aligned box, y growing downwards like the image rows.
struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  // The box moved inwards by `amount` on every side (outwards when negative).
  Box inset(double amount) const { return {left + amount, top + amount, right - amount, bottom - amount}; }
};

class Region {
 public:
  using Distance = std::function<double(Point)>;
  // `bounds` must hold every point whose distance is <= 0.
  Region(Distance distance, Box bounds) : distance_(std::move(distance)), bounds_(bounds) {}
  // Signed distance to the edge: < 0 inside, > 0 outside; never more than the true distance.
  double distance(Point point) const { return distance_(point); }
  bool contains(Point point) const { return distance_(point) <= 0; }
  const Box& bounds() const { return bounds_; }

 private:
  Distance distance_;
  Box bounds_;
};

Region circle(Point centre, double radius);
// The ellipse inscribed in `box`.
Region ellipse(Box box);
// A box with rounded corners; `radius` is clamped to half the shorter side.
Region roundedBox(Box box, double radius);
// Any simple polygon (either winding).
Region polygon(std::vector<Point> points);
// A thick line with round ends.
Region capsule(Point from, Point to, double radius);
// A thick circular arc with round ends; angles in degrees clockwise from +x (y grows downwards),
// drawn from `startDegrees` to `endDegrees` going clockwise.
Region arc(Point centre, double radius, double startDegrees, double endDegrees, double thickness);

Region unite(const Region& first, const Region& second);
Region unite(const std::vector<Region>& regions);
Region intersect(const Region& first, const Region& second);
// `from` with `cut` taken out.
Region subtract(const Region& from, const Region& cut);
// Grows the region by `amount` pixels on every side (shrinks when negative); corners round off.
Region grow(const Region& region, double amount);
Region translate(const Region& region, Point offset);
// Turns the region by `degrees` clockwise around `pivot`.
Region rotate(const Region& region, double degrees, Point pivot);
// A region drawn in unit space ([-1, 1] across) placed at `centre`, `scale` pixels a unit.
Region place(const Region& unitRegion, Point centre, double scale);

}  // namespace artgen
