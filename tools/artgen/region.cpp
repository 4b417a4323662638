/*
 * Builds shapes as signed distance functions paired with bounding boxes. The primitives compute a
 * distance directly, while the combining and moving functions return a new Region whose lambda
 * holds copies of its inputs and asks them at sample time. Nothing is drawn here: a nested
 * expression becomes a chain of calls that runs once per sampled point. Each function must also
 * hand over a box that covers the new shape, since bounds are worked out once, when the Region is
 * built.
 */
#include "tools/artgen/region.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {
namespace {

double length(double x, double y) { return std::sqrt(x * x + y * y); }

Box unionBox(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Boxes that don't overlap collapse to zero size instead of turning inside out: spans 0..10 and
// 20..30 give left 20, right 10, and right is then raised to 20.
Box intersectBox(const Box& a, const Box& b) {
  Box box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
  if (box.right < box.left) box.right = box.left;
  if (box.bottom < box.top) box.bottom = box.top;
  return box;
}

// Projects p onto the segment and clamps the position t to its ends. For a (0,0), b (10,0) and p
// (13,4), t is 1.3 clamped to 1, leaving the offset (3,4) and a distance of 5. A segment of zero
// length uses t = 0, so it acts as the point a.
double distanceToSegment(Point p, Point a, Point b) {
  const double abx = b.x - a.x, aby = b.y - a.y;
  const double apx = p.x - a.x, apy = p.y - a.y;
  const double lengthSquared = abx * abx + aby * aby;
  const double t = lengthSquared > 0 ? std::clamp((apx * abx + apy * aby) / lengthSquared, 0.0, 1.0) : 0.0;
  return length(apx - abx * t, apy - aby * t);
}

double toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

Region circle(Point centre, double radius) {
  return Region([=](Point p) { return length(p.x - centre.x, p.y - centre.y) - radius; },
                {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}

Region ellipse(Box box) {
  const Point centre = box.centre();
  // The tiny minimum keeps the divisions below finite when the box is flat.
  const double a = std::max(box.width() / 2, 1e-6), b = std::max(box.height() / 2, 1e-6);
  // Scaling by the shorter half-axis keeps the result from exceeding the true distance: with
  // half-axes 50 and 20, a point 100 to the right of the centre gives (2 - 1) * 20 = 20, while the
  // edge is 50 away.
  const double shorter = std::min(a, b);
  // Scaled circle distance: exact on the edge, a safe underestimate away from it.
  return Region([=](Point p) { return (length((p.x - centre.x) / a, (p.y - centre.y) / b) - 1) * shorter; },
                box);
}

Region roundedBox(Box box, double radius) {
  const Point centre = box.centre();
  const double halfWidth = box.width() / 2, halfHeight = box.height() / 2;
  // The inner max keeps the upper limit at 0 or more for a box turned inside out, because
  // std::clamp needs its low limit not to exceed the high one.
  radius = std::clamp(radius, 0.0, std::max(0.0, std::min(halfWidth, halfHeight)));
  return Region(
      [=](Point p) {
        // qx and qy measure from the box shrunk by the radius. In a 100 by 40 box with radius 10,
        // the sharp corner gives 10 and 10, so the distance is 14.14 - 10 = 4.14: outside, as the
        // corner is rounded away.
        const double qx = std::abs(p.x - centre.x) - halfWidth + radius;
        const double qy = std::abs(p.y - centre.y) - halfHeight + radius;
        return length(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
      },
      box);
}

Region polygon(std::vector<Point> points) {
  // Starts inside out so that the first point replaces all four sides.
  Box bounds{1e30, 1e30, -1e30, -1e30};
  for (const Point& p : points)
    bounds = unionBox(bounds, {p.x, p.y, p.x, p.y});
  // Fewer than three points enclose nothing, so the region is far away from everywhere and its box
  // is empty.
  if (points.size() < 3) return Region([](Point) { return 1e30; }, {0, 0, 0, 0});
  return Region(
      [points = std::move(points)](Point p) {
        double nearest = 1e30;
        bool inside = false;
        // j trails i by one and starts at the last point, so the closing edge is covered too.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const Point& a = points[i];
          const Point& b = points[j];
          nearest = std::min(nearest, distanceToSegment(p, a, b));
          // Even-odd test: each edge crossed by a ray going right from p flips the state. The
          // first condition also rules out level edges, so the division never meets b.y == a.y.
          if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -nearest : nearest;
      },
      bounds);
}

Region capsule(Point from, Point to, double radius) {
  return Region([=](Point p) { return distanceToSegment(p, from, to) - radius; },
                {std::min(from.x, to.x) - radius, std::min(from.y, to.y) - radius,
                 std::max(from.x, to.x) + radius, std::max(from.y, to.y) + radius});
}

Region arc(Point centre, double radius, double startDegrees, double endDegrees, double thickness) {
  const double start = toRadians(startDegrees);
  // A negative sweep gets whole turns added, so 300 to 30 degrees becomes -270 + 360 = 90. Equal
  // angles leave a sweep of 0, which draws a single round dot.
  double sweep = toRadians(endDegrees - startDegrees);
  while (sweep < 0) sweep += 2 * std::numbers::pi;
  const Point first{centre.x + radius * std::cos(start), centre.y + radius * std::sin(start)};
  const Point last{centre.x + radius * std::cos(start + sweep), centre.y + radius * std::sin(start + sweep)};
  const double half = thickness / 2;
  const double outer = radius + half;
  return Region(
      [=](Point p) {
        const double dx = p.x - centre.x, dy = p.y - centre.y;
        double angle = std::atan2(dy, dx) - start;
        while (angle < 0) angle += 2 * std::numbers::pi;
        while (angle >= 2 * std::numbers::pi) angle -= 2 * std::numbers::pi;
        // Within the sweep the nearest point lies on the circle; elsewhere it is one of the two
        // end points, which gives the round ends.
        if (angle <= sweep) return std::abs(length(dx, dy) - radius) - half;
        return std::min(length(p.x - first.x, p.y - first.y), length(p.x - last.x, p.y - last.y)) - half;
      },
      {centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer});
}

Region unite(const Region& first, const Region& second) {
  return Region([=](Point p) { return std::min(first.distance(p), second.distance(p)); },
                unionBox(first.bounds(), second.bounds()));
}

Region unite(const std::vector<Region>& regions) {
  // Handled apart because front() needs at least one region.
  if (regions.empty()) return Region([](Point) { return 1e30; }, {0, 0, 0, 0});
  Box bounds = regions.front().bounds();
  for (const Region& region : regions) bounds = unionBox(bounds, region.bounds());
  return Region(
      [regions](Point p) {
        double nearest = 1e30;
        for (const Region& region : regions) nearest = std::min(nearest, region.distance(p));
        return nearest;
      },
      bounds);
}

Region intersect(const Region& first, const Region& second) {
  return Region([=](Point p) { return std::max(first.distance(p), second.distance(p)); },
                intersectBox(first.bounds(), second.bounds()));
}

Region subtract(const Region& from, const Region& cut) {
  // Negating the cut's distance swaps its inside and outside, and max keeps what lies in both.
  // Cutting can't enlarge the shape, so the box of `from` still covers it.
  return Region([=](Point p) { return std::max(from.distance(p), -cut.distance(p)); }, from.bounds());
}

Region grow(const Region& region, double amount) {
  // Shrinking leaves the box as it was: larger than needed, but still covering the region.
  return Region([=](Point p) { return region.distance(p) - amount; }, region.bounds().inset(-std::max(amount, 0.0)));
}

Region translate(const Region& region, Point offset) {
  const Box& b = region.bounds();
  return Region([=](Point p) { return region.distance({p.x - offset.x, p.y - offset.y}); },
                {b.left + offset.x, b.top + offset.y, b.right + offset.x, b.bottom + offset.y});
}

Region rotate(const Region& region, double degrees, Point pivot) {
  if (degrees == 0) return region;
  const double c = std::cos(toRadians(degrees)), s = std::sin(toRadians(degrees));
  const Box& b = region.bounds();
  Box bounds{1e30, 1e30, -1e30, -1e30};
  // The new box surrounds the four turned corners of the old one, so it can be looser than the
  // turned shape itself.
  for (Point corner : {Point{b.left, b.top}, Point{b.right, b.top}, Point{b.left, b.bottom}, Point{b.right, b.bottom}}) {
    const double x = corner.x - pivot.x, y = corner.y - pivot.y;
    const Point turned{pivot.x + x * c - y * s, pivot.y + x * s + y * c};
    bounds = unionBox(bounds, {turned.x, turned.y, turned.x, turned.y});
  }
  return Region(
      [=](Point p) {
        // Turn the sample back by the same angle and ask the unturned region.
        const double x = p.x - pivot.x, y = p.y - pivot.y;
        return region.distance({pivot.x + x * c + y * s, pivot.y - x * s + y * c});
      },
      bounds);
}

Region place(const Region& unitRegion, Point centre, double scale) {
  const Box& b = unitRegion.bounds();
  // The sample goes into unit space and the answer comes back multiplied by scale, so distances
  // stay in pixels. `scale` must be above zero, as it divides the sample.
  return Region(
      [=](Point p) { return unitRegion.distance({(p.x - centre.x) / scale, (p.y - centre.y) / scale}) * scale; },
      {centre.x + b.left * scale, centre.y + b.top * scale, centre.x + b.right * scale, centre.y + b.bottom * scale});
}

}  // namespace artgen
