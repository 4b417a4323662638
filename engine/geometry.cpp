/*
 * Composes, inverts and applies the affine transforms that carry points and boxes between
 * coordinate spaces.
 */
#include "engine/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Transform Transform::rotation(float degrees) {
  // Negated because y points up, where a positive angle turns counterclockwise: 90 degrees gives
  // cosine 0 and sine -1, so (1, 0) goes to (0, -1).
  const double radians = -degrees * std::numbers::pi / 180.0;
  const float cosine = static_cast<float>(std::cos(radians));
  const float sine = static_cast<float>(std::sin(radians));
  return {cosine, sine, -sine, cosine, 0, 0};
}

Transform Transform::operator*(const Transform& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Transform Transform::inverse() const {
  const float determinant = a * d - b * c;
  // A scale of 0 flattens the plane and cannot be undone; callers must not take the identity for a
  // real inverse.
  if (determinant == 0) return identity();
  const float i = 1.0f / determinant;
  return {d * i, -b * i, -c * i, a * i, (c * ty - d * tx) * i, (b * tx - a * ty) * i};
}

Rect Transform::apply(const Rect& r) const {
  // Once turned, any corner can be the extreme one.
  const Point corners[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                            apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Point& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {{minX, minY}, {maxX - minX, maxY - minY}};
}

}  // namespace engine
