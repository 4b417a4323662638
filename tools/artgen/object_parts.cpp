/*
 * Builds the outlines that the individual things are assembled from by combining plain region
 * operations, and keeps one shared grey that is mixed once on first use.
 */
#include "tools/artgen/object_parts.h"

#include <algorithm>
#include <cmath>

namespace artgen::things {

Region box(double left, double top, double right, double bottom, double radius) {
  return roundedBox({left, top, right, bottom}, radius);
}

// A polygon with its corners rounded by `radius` (drawn slightly smaller, then grown back).
Region softPolygon(std::vector<Point> points, double radius) {
  Point middle{0, 0};
  for (const Point& p : points) middle.x += p.x / static_cast<double>(points.size()), middle.y += p.y / static_cast<double>(points.size());
  double extent = 0;
  for (const Point& p : points) extent = std::max(extent, std::hypot(p.x - middle.x, p.y - middle.y));
  // The farthest corner keeps its reach: with extent 1 and radius 0.1 it is pulled in to 0.9 and
  // grown back to 1. An edge 0.5 from the middle ends at 0.55, so sides swell a little.
  const double shrink = extent > 0 ? (extent - radius) / extent : 1;
  for (Point& p : points) p = {middle.x + (p.x - middle.x) * shrink, middle.y + (p.y - middle.y) * shrink};
  return grow(polygon(std::move(points)), radius);
}

Region ring(Point centre, double radius, double thickness) {
  return subtract(circle(centre, radius), circle(centre, radius - thickness));
}

const Color& steel() {
  static const Color colour = mix(paletteColor("grey"), paletteColor("white"), 0.35);
  return colour;
}

}  // namespace artgen::things
