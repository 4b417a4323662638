// Everyday things a child knows by their outline (scissors, a comb, a hammer, a bottle, bread,
// a dress...), each drawn in unit space as a few coloured parts and fitted into the picture.
#include "tools/artgen/objects.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <utility>

namespace artgen {
namespace {

// One coloured part of a thing; `outlined` false for details painted flat on top.
struct Part {
  Region region;
  Color fill;
  bool outlined = true;
};
using Parts = std::vector<Part>;

Region box(double left, double top, double right, double bottom, double radius = 0) {
  return roundedBox({left, top, right, bottom}, radius);
}

// A polygon with its corners rounded by `radius` (drawn slightly smaller, then grown back).
Region softPolygon(std::vector<Point> points, double radius) {
  Point middle{0, 0};
  for (const Point& p : points) middle.x += p.x / points.size(), middle.y += p.y / points.size();
  double extent = 0;
  for (const Point& p : points) extent = std::max(extent, std::hypot(p.x - middle.x, p.y - middle.y));
  const double shrink = extent > 0 ? (extent - radius) / extent : 1;
  for (Point& p : points) p = {middle.x + (p.x - middle.x) * shrink, middle.y + (p.y - middle.y) * shrink};
  return grow(polygon(std::move(points)), radius);
}

// The bristles of a brush: a rounded tuft with a point.
Region bristles() {
  return unite(box(-0.3, -0.65, 0.3, -0.1, 0.08), softPolygon({{-0.3, -0.6}, {0.3, -0.6}, {0.0, -0.98}}, 0.1));
}

Region ring(Point centre, double radius, double thickness) {
  return subtract(circle(centre, radius), circle(centre, radius - thickness));
}

const Color& steel() {
  static const Color colour = mix(paletteColor("grey"), paletteColor("white"), 0.35);
  return colour;
}

Parts scissors(const Look& look) {
  // Closed blades pointing up, crossing at the screw, two round finger holes below.
  const Region bladeA = polygon({{-0.2, 0.12}, {0.02, -0.98}, {0.14, -0.92}, {0.06, 0.12}});
  const Region bladeB = polygon({{0.2, 0.12}, {-0.02, -0.98}, {-0.14, -0.92}, {-0.06, 0.12}});
  return {{grow(bladeA, 0.03), steel()},
          {grow(bladeB, 0.03), steel()},
          {ring({-0.34, 0.6}, 0.34, 0.13), look.fill},
          {ring({0.34, 0.6}, 0.34, 0.13), look.fill},
          {capsule({-0.14, 0.2}, {-0.24, 0.32}, 0.1), look.fill},
          {capsule({0.14, 0.2}, {0.24, 0.32}, 0.1), look.fill},
          {circle({0, 0.1}, 0.08), paletteColor("ink"), false}};
}

Parts showerHead(const Look& look) {
  // A hand shower: the handle, the round head with its holes, and water falling from it.
  Parts parts = {{capsule({0.55, 0.85}, {0.1, -0.05}, 0.13), look.fill},
                 {circle({-0.15, -0.4}, 0.48), steel()},
                 {circle({-0.15, -0.4}, 0.36), look.fill}};
  for (int i = 0; i < 7; ++i) {
    const double angle = i * 2 * std::numbers::pi / 7;
    parts.push_back({circle({-0.15 + 0.2 * std::cos(angle), -0.4 + 0.2 * std::sin(angle)}, 0.045),
                     paletteColor("navy"), false});
  }
  parts.push_back({circle({-0.15, -0.4}, 0.045), paletteColor("navy"), false});
  for (double x : {-0.55, -0.35, -0.15})
    parts.push_back({capsule({x - 0.12, 0.2}, {x - 0.3, 0.6}, 0.05), look.second});
  return parts;
}

Parts comb(const Look& look) {
  Parts parts = {{box(-0.95, -0.5, 0.95, -0.1, 0.12), look.fill}};
  for (int i = 0; i < 13; ++i) {
    const double x = -0.85 + i * 0.1417;
    parts.push_back({box(x - 0.04, -0.2, x + 0.04, 0.48, 0.04), look.fill});
  }
  return parts;
}

Parts hammer(const Look& look) {
  return {{box(-0.12, -0.35, 0.12, 0.98, 0.1), look.second},
          {box(-0.75, -0.8, 0.65, -0.32, 0.08), look.fill},
          {polygon({{0.6, -0.78}, {0.95, -0.98}, {0.95, -0.14}, {0.6, -0.34}}), look.fill},
          {box(-0.16, -0.3, 0.16, -0.14, 0.04), darker(look.second, 0.2)}};
}

Parts spanner(const Look& look) {
  // An open-ended spanner lying diagonally: the shaft and a jaw at each end.
  const Region upperJaw = subtract(circle({-0.6, -0.6}, 0.36), rotate(box(-0.76, -1.1, -0.44, -0.55), -45, {-0.6, -0.6}));
  const Region lowerJaw = subtract(circle({0.6, 0.6}, 0.32), rotate(box(0.46, 0.55, 0.74, 1.05), -45, {0.6, 0.6}));
  return {{unite({capsule({-0.45, -0.45}, {0.45, 0.45}, 0.14), upperJaw, lowerJaw}), look.fill}};
}

Parts paintBrush(const Look& look) {
  // Upright: the wooden handle below, the metal band, the bristles dipped in paint on top.
  return {{capsule({0, 0.2}, {0, 0.95}, 0.14), look.second},
          {box(-0.3, -0.12, 0.3, 0.26, 0.06), steel()},
          {bristles(), look.fill},
          {box(-0.3, 0.02, 0.3, 0.07), darker(steel(), 0.2), false}};
}

Parts cloth(const Look& look) {
  // A folded cloth: a soft square with a turned-down corner and two stripes.
  const Region body = polygon({{-0.9, -0.7}, {0.9, -0.82}, {0.82, 0.8}, {-0.86, 0.86}});
  const Region corner = polygon({{0.3, -0.78}, {0.9, -0.82}, {0.86, -0.2}});
  return {{grow(body, 0.06), look.fill},
          {box(-0.86, 0.36, 0.84, 0.5), look.second, false},
          {box(-0.86, 0.58, 0.84, 0.66), look.second, false},
          {grow(corner, 0.03), darker(look.fill, 0.12)}};
}

Parts bottle(const Look& look) {
  return {{box(-0.45, -0.35, 0.45, 0.98, 0.22), look.fill},
          {box(-0.2, -0.72, 0.2, -0.25, 0.06), look.fill},
          {box(-0.26, -0.98, 0.26, -0.68, 0.08), look.second},
          {box(-0.45, 0.12, 0.45, 0.58), look.second, false},
          {box(-0.3, -0.2, -0.18, 0.0, 0.06), withAlpha(paletteColor("white"), 0.6), false}};
}

Parts milk(const Look& look) {
  // A carton: box, gable top, and a blue band with a white drop on it.
  return {{box(-0.6, -0.3, 0.6, 0.98, 0.06), look.fill},
          {polygon({{-0.6, -0.3}, {-0.3, -0.78}, {0.3, -0.78}, {0.6, -0.3}}), look.fill},
          {box(-0.3, -0.98, 0.3, -0.76, 0.03), look.fill},
          {box(-0.6, 0.05, 0.6, 0.72), look.second, false},
          {unite(circle({0, 0.46}, 0.16), polygon({{-0.14, 0.38}, {0, 0.14}, {0.14, 0.38}})), paletteColor("white"), false}};
}

Parts bread(const Look& look) {
  // A loaf: a domed top over a straight bottom, with three slashes in the crust.
  const Region loaf = unite(ellipse({-0.95, -0.7, 0.95, 0.3}), box(-0.9, -0.2, 0.9, 0.6, 0.18));
  Parts parts = {{loaf, look.fill}};
  for (double x : {-0.45, 0.0, 0.45})
    parts.push_back({capsule({x - 0.12, -0.3}, {x + 0.12, -0.02}, 0.05), darker(look.fill, 0.3), false});
  return parts;
}

Parts apple(const Look& look) {
  const Region body = unite(circle({-0.3, 0.12}, 0.62), circle({0.3, 0.12}, 0.62));
  return {{intersect(body, box(-1, -0.62, 1, 0.9)), look.fill},
          {capsule({0, -0.45}, {0.08, -0.82}, 0.06), paletteColor("brown")},
          {rotate(ellipse({0.1, -0.86, 0.55, -0.6}), -20, {0.1, -0.7}), paletteColor("green")},
          {ellipse({-0.55, -0.3, -0.3, 0.1}), withAlpha(paletteColor("white"), 0.55), false}};
}

Parts orange(const Look& look) {
  Parts parts = {{circle({0, 0.08}, 0.84), look.fill},
                 {rotate(ellipse({0.02, -0.98, 0.42, -0.7}), -25, {0.1, -0.8}), paletteColor("green")}};
  for (Point p : {Point{-0.3, -0.2}, {0.25, 0.1}, {-0.1, 0.42}, {0.4, -0.3}, {-0.45, 0.25}})
    parts.push_back({circle(p, 0.04), darker(look.fill, 0.2), false});
  return parts;
}

Parts lemon(const Look& look) {
  const Region body = unite({ellipse({-0.8, -0.55, 0.8, 0.55}), rotate(ellipse({-1.0, -0.16, -0.6, 0.16}), 0, {0, 0}),
                             ellipse({0.6, -0.16, 1.0, 0.16})});
  return {{body, look.fill}, {ellipse({-0.4, -0.35, 0.0, -0.12}), withAlpha(paletteColor("white"), 0.55), false}};
}

Parts banana(const Look& look) {
  const Region outer = circle({0.1, -0.9}, 1.5);
  const Region inner = circle({0.1, -1.15}, 1.38);
  const Region body = intersect(subtract(outer, inner), box(-0.95, -1, 0.95, 1));
  return {{body, look.fill}, {box(0.82, 0.05, 0.98, 0.3, 0.06), paletteColor("brown")}};
}

Parts carrot(const Look& look) {
  Parts parts = {{softPolygon({{-0.28, -0.5}, {0.28, -0.5}, {0.02, 0.98}}, 0.08), look.fill}};
  for (double angle : {-30.0, 0.0, 30.0})
    parts.push_back({rotate(ellipse({-0.1, -1.0, 0.1, -0.45}), angle, {0, -0.5}), paletteColor("green")});
  for (double y : {-0.1, 0.25, 0.55})
    parts.push_back({capsule({-0.15, y}, {0.02, y + 0.04}, 0.025), darker(look.fill, 0.3), false});
  return parts;
}

Parts cheese(const Look& look) {
  const Region wedge = polygon({{-0.95, 0.6}, {0.95, 0.6}, {0.95, -0.2}, {-0.95, 0.0}});
  const Region top = polygon({{-0.95, 0.0}, {0.95, -0.2}, {0.6, -0.62}});
  Parts parts = {{grow(wedge, 0.04), look.fill}, {grow(top, 0.04), lighter(look.fill, 0.3)}};
  for (auto [x, y, r] : {std::tuple{-0.5, 0.3, 0.12}, {0.1, 0.2, 0.16}, {0.6, 0.4, 0.1}, {0.5, 0.05, 0.07}})
    parts.push_back({circle({x, y}, r), darker(look.fill, 0.18), false});
  return parts;
}

Parts eggs(const Look& look) {
  // Three eggs standing in a carton.
  Parts parts;
  for (double x : {-0.55, 0.0, 0.55}) parts.push_back({ellipse({x - 0.3, -0.75, x + 0.3, 0.2}), look.fill});
  parts.push_back({softPolygon({{-0.95, -0.05}, {0.95, -0.05}, {0.8, 0.7}, {-0.8, 0.7}}, 0.06), look.second});
  return parts;
}

Parts fish(const Look& look) {
  const Region body = ellipse({-0.9, -0.48, 0.5, 0.48});
  const Region tail = softPolygon({{0.4, 0}, {0.98, -0.5}, {0.98, 0.5}}, 0.06);
  return {{tail, darker(look.fill, 0.15)},
          {body, look.fill},
          {circle({-0.5, -0.1}, 0.09), paletteColor("ink"), false},
          {arc({-0.15, 0}, 0.3, -60, 60, 0.05), darker(look.fill, 0.3), false}};
}

Parts cake(const Look& look) {
  // A round cake with icing and a cherry on top.
  return {{box(-0.85, -0.2, 0.85, 0.75, 0.12), look.fill},
          {unite(box(-0.88, -0.42, 0.88, -0.12, 0.14),
                 unite({circle({-0.6, -0.08}, 0.12), circle({-0.1, -0.06}, 0.12), circle({0.45, -0.08}, 0.12)})),
           look.second},
          {circle({0, -0.64}, 0.2), paletteColor("red")},
          {box(-0.85, 0.22, 0.85, 0.32), darker(look.fill, 0.2), false}};
}

Parts jar(const Look& look) {
  // A jar (honey, rice, a mask cream): the lid, the glass, its label.
  return {{box(-0.62, -0.55, 0.62, 0.95, 0.2), look.fill},
          {box(-0.7, -0.9, 0.7, -0.52, 0.1), look.second},
          {box(-0.62, -0.05, 0.62, 0.5), lighter(look.fill, 0.45), false}};
}

Parts cup(const Look& look) {
  return {{ring({0.62, 0.0}, 0.34, 0.12), look.fill},
          {softPolygon({{-0.8, -0.5}, {0.72, -0.5}, {0.5, 0.7}, {-0.58, 0.7}}, 0.08), look.fill},
          {ellipse({-0.9, 0.62, 0.82, 0.88}), look.second}};
}

Parts spoon(const Look& look) {
  return {{capsule({0.0, -0.1}, {0.0, 0.95}, 0.1), look.fill}, {ellipse({-0.34, -0.95, 0.34, -0.05}), look.fill}};
}

Parts plate(const Look& look) {
  return {{circle({0, 0}, 0.95), look.fill}, {circle({0, 0}, 0.6), look.second}};
}

Parts ball(const Look& look) {
  const Region all = circle({0, 0}, 0.92);
  return {{all, look.fill},
          {intersect(all, box(-1, -0.18, 1, 0.18)), look.second, false},
          {ellipse({-0.55, -0.6, -0.2, -0.3}), withAlpha(paletteColor("white"), 0.6), false}};
}

Parts hat(const Look& look) {
  return {{ellipse({-0.98, 0.2, 0.98, 0.7}), look.fill},
          {unite(ellipse({-0.55, -0.8, 0.55, -0.3}), box(-0.55, -0.55, 0.55, 0.45)), look.fill},
          {box(-0.55, 0.05, 0.55, 0.25), look.second, false}};
}

Parts book(const Look& look) {
  return {{box(-0.7, -0.9, 0.7, 0.9, 0.08), look.fill},
          {box(-0.7, -0.9, -0.5, 0.9, 0.04), darker(look.fill, 0.2), false},
          {box(-0.3, -0.5, 0.5, -0.2, 0.04), look.second, false}};
}

Parts teddy(const Look& look) {
  const Color snout = lighter(look.fill, 0.45);
  return {{circle({-0.5, -0.72}, 0.22), look.fill},
          {circle({0.5, -0.72}, 0.22), look.fill},
          {ellipse({-0.6, 0.0, 0.6, 0.98}), look.fill},
          {circle({0, -0.35}, 0.5), look.fill},
          {ellipse({-0.22, -0.3, 0.22, 0.0}), snout},
          {circle({-0.2, -0.48}, 0.06), paletteColor("ink"), false},
          {circle({0.2, -0.48}, 0.06), paletteColor("ink"), false},
          {circle({0, -0.2}, 0.07), paletteColor("ink"), false},
          {ellipse({-0.3, 0.3, 0.3, 0.8}), snout, false}};
}

Parts drink(const Look& look) {
  // A juice box with its straw.
  return {{capsule({0.3, -0.55}, {0.5, -0.98}, 0.05), paletteColor("white")},
          {box(-0.6, -0.6, 0.6, 0.98, 0.1), look.fill},
          {circle({0, 0.28}, 0.32), look.second, false},
          {rotate(ellipse({0.05, -0.18, 0.3, 0.0}), -30, {0.15, -0.1}), paletteColor("green"), false}};
}

Parts trolley(const Look& look) {
  // A shopping trolley: a deep wire basket, its handle on the left, a frame and two wheels.
  Parts parts = {{capsule({-0.98, -0.78}, {-0.78, -0.78}, 0.06), look.second},
                 {capsule({-0.8, -0.78}, {-0.72, -0.5}, 0.05), look.second},
                 {softPolygon({{-0.75, -0.55}, {0.98, -0.55}, {0.82, 0.42}, {-0.55, 0.42}}, 0.06), look.fill},
                 {capsule({-0.55, 0.42}, {-0.6, 0.7}, 0.05), look.second},
                 {capsule({0.78, 0.42}, {0.72, 0.7}, 0.05), look.second},
                 {capsule({-0.66, 0.7}, {0.8, 0.7}, 0.05), look.second},
                 {circle({-0.5, 0.84}, 0.14), paletteColor("ink")},
                 {circle({0.66, 0.84}, 0.14), paletteColor("ink")}};
  const Color wire = withAlpha(darker(look.fill, 0.35), 0.8);
  for (int i = 1; i < 7; ++i) {
    const double t = i / 7.0;
    parts.push_back({capsule({-0.75 + 1.73 * t, -0.5}, {-0.55 + 1.37 * t, 0.38}, 0.025), wire, false});
  }
  for (double y : {-0.22, 0.1}) {
    const double left = -0.75 + (y + 0.55) / 0.97 * 0.2, right = 0.98 - (y + 0.55) / 0.97 * 0.16;
    parts.push_back({capsule({left + 0.04, y}, {right - 0.04, y}, 0.025), wire, false});
  }
  return parts;
}

Parts dress(const Look& look) {
  // Straps, a fitted top, a waistband and a wide skirt with a hem.
  const Region top = softPolygon({{-0.34, -0.62}, {0.34, -0.62}, {0.3, -0.05}, {-0.3, -0.05}}, 0.06);
  const Region skirt = softPolygon({{-0.34, -0.1}, {0.34, -0.1}, {0.92, 0.9}, {-0.92, 0.9}}, 0.08);
  return {{capsule({-0.26, -0.95}, {-0.28, -0.6}, 0.07), look.fill},
          {capsule({0.26, -0.95}, {0.28, -0.6}, 0.07), look.fill},
          {skirt, look.fill},
          {top, look.fill},
          {box(-0.34, -0.14, 0.34, 0.0, 0.04), look.second},
          {intersect(skirt, box(-1, 0.7, 1, 0.8)), look.second, false}};
}

Parts suit(const Look& look) {
  // A jacket: shoulders and sleeves, the shirt and tie showing in the V, lapels and buttons.
  const Region body = softPolygon({{-0.62, -0.75}, {0.62, -0.75}, {0.66, 0.95}, {-0.66, 0.95}}, 0.08);
  const Region sleeves = unite(softPolygon({{-0.62, -0.75}, {-0.95, 0.8}, {-0.68, 0.85}, {-0.5, -0.2}}, 0.06),
                               softPolygon({{0.62, -0.75}, {0.95, 0.8}, {0.68, 0.85}, {0.5, -0.2}}, 0.06));
  const Region shirt = polygon({{-0.3, -0.78}, {0.3, -0.78}, {0.0, 0.2}});
  return {{sleeves, look.fill},
          {body, look.fill},
          {shirt, paletteColor("white")},
          {polygon({{-0.07, -0.7}, {0.07, -0.7}, {0.09, 0.0}, {0, 0.12}, {-0.09, 0.0}}), look.second},
          {polygon({{-0.3, -0.78}, {-0.02, 0.18}, {-0.4, -0.2}}), darker(look.fill, 0.2)},
          {polygon({{0.3, -0.78}, {0.02, 0.18}, {0.4, -0.2}}), darker(look.fill, 0.2)},
          {circle({0, 0.42}, 0.06), paletteColor("ink"), false},
          {circle({0, 0.68}, 0.06), paletteColor("ink"), false}};
}

Parts vest(const Look& look) {
  const Region body = softPolygon({{-0.55, -0.9}, {-0.2, -0.9}, {0, -0.2}, {0.2, -0.9}, {0.55, -0.9},
                                   {0.75, 0.9}, {-0.75, 0.9}},
                                  0.07);
  return {{body, look.fill},
          {circle({-0.16, 0.2}, 0.06), look.second, false},
          {circle({-0.16, 0.5}, 0.06), look.second, false},
          {capsule({0, -0.1}, {0, 0.88}, 0.025), darker(look.fill, 0.3), false}};
}

Parts purse(const Look& look) {
  return {{arc({0, -0.2}, 0.5, 180, 360, 0.1), look.second},
          {softPolygon({{-0.9, -0.2}, {0.9, -0.2}, {0.75, 0.85}, {-0.75, 0.85}}, 0.1), look.fill},
          {box(-0.18, -0.1, 0.18, 0.14, 0.05), look.second}};
}

Parts sponge(const Look& look) {
  Parts parts = {{box(-0.95, -0.55, 0.95, 0.55, 0.22), look.fill}};
  for (auto [x, y] : {std::pair{-0.5, -0.2}, {0.1, 0.2}, {0.55, -0.25}, {-0.2, 0.3}, {0.6, 0.3}})
    parts.push_back({circle({x, y}, 0.08), darker(look.fill, 0.18), false});
  return parts;
}

Parts can(const Look& look) {
  // An oil can: the body, its long spout and a handle.
  return {{ring({-0.45, -0.05}, 0.35, 0.1), look.second},
          {capsule({0.3, -0.2}, {0.95, -0.85}, 0.06), look.second},
          {softPolygon({{-0.6, -0.25}, {0.45, -0.25}, {0.55, 0.9}, {-0.7, 0.9}}, 0.08), look.fill},
          {box(-0.6, 0.2, 0.5, 0.45), look.second, false}};
}

Parts screws(const Look& look) {
  Parts parts;
  for (double x : {-0.5, 0.0, 0.5}) {
    parts.push_back({box(x - 0.08, -0.35, x + 0.08, 0.9, 0.04), look.fill});
    parts.push_back({box(x - 0.25, -0.6, x + 0.25, -0.32, 0.1), look.fill});
    parts.push_back({box(x - 0.13, -0.5, x + 0.13, -0.44), darker(look.fill, 0.4), false});
    for (double y : {0.0, 0.3, 0.6})
      parts.push_back({capsule({x - 0.1, y}, {x + 0.1, y + 0.08}, 0.02), darker(look.fill, 0.35), false});
  }
  return parts;
}

Parts pliers(const Look& look) {
  return {{capsule({-0.05, 0.0}, {-0.5, 0.95}, 0.12), look.second},
          {capsule({0.05, 0.0}, {0.5, 0.95}, 0.12), look.second},
          {softPolygon({{-0.2, 0.05}, {-0.1, -0.98}, {0.0, 0.0}}, 0.04), steel()},
          {softPolygon({{0.2, 0.05}, {0.1, -0.98}, {0.0, 0.0}}, 0.04), steel()},
          {circle({0, 0.02}, 0.1), darker(steel(), 0.3)}};
}

Parts toolBox(const Look& look) {
  return {{arc({0, -0.35}, 0.32, 180, 360, 0.1), look.second},
          {box(-0.95, -0.35, 0.95, 0.85, 0.1), look.fill},
          {box(-0.95, -0.05, 0.95, 0.05), darker(look.fill, 0.3), false},
          {box(-0.14, -0.12, 0.14, 0.12, 0.03), look.second}};
}

Parts pump(const Look& look) {
  // A floor pump: the barrel, its T handle and the hose.
  return {{capsule({-0.7, -0.9}, {0.1, -0.9}, 0.07), look.second},
          {box(-0.34, -0.85, -0.26, -0.4), look.second},
          {box(-0.5, -0.45, -0.1, 0.8, 0.08), look.fill},
          {box(-0.75, 0.78, 0.15, 0.95, 0.05), look.second},
          {arc({0.25, 0.2}, 0.45, 180, 420, 0.08), paletteColor("ink")}};
}

Parts bowl(const Look& look) {
  return {{intersect(circle({0, -0.35}, 0.95), box(-1, -0.35, 1, 0.7)), look.fill},
          {ellipse({-0.95, -0.5, 0.95, -0.2}), look.second},
          {box(-0.35, 0.55, 0.35, 0.75, 0.06), look.fill}};
}

Parts steamer(const Look& look) {
  // A salon hood dryer on its stand, with puffs of steam.
  return {{capsule({0.0, 0.2}, {0.0, 0.85}, 0.08), steel()},
          {ellipse({-0.55, 0.78, 0.55, 0.98}), steel()},
          {unite(circle({0, -0.2}, 0.7), box(-0.7, -0.2, 0.7, 0.28, 0.2)), look.fill},
          {ellipse({-0.55, 0.05, 0.55, 0.32}), darker(look.fill, 0.3), false},
          {circle({-0.75, -0.85}, 0.13), look.second},
          {circle({-0.55, -0.95}, 0.1), look.second}};
}

Parts dye(const Look& look) {
  // A squeeze bottle of hair colour: the nozzle, the bottle and a wave of hair on its label.
  return {{softPolygon({{-0.12, -0.98}, {0.12, -0.98}, {0.22, -0.6}, {-0.22, -0.6}}, 0.04), steel()},
          {box(-0.55, -0.65, 0.55, 0.95, 0.25), look.fill},
          {box(-0.4, -0.1, 0.4, 0.55, 0.1), paletteColor("white"), false},
          {unite(circle({0, 0.3}, 0.17), polygon({{-0.15, 0.22}, {0, -0.02}, {0.15, 0.22}})), look.fill, false}};
}

Parts broom(const Look& look) {
  // A hand brush: a long handle and a fan of bristles below it.
  Parts parts = {{capsule({0.55, -0.95}, {0.05, -0.1}, 0.08), look.second},
                 {softPolygon({{-0.25, -0.2}, {0.3, 0.05}, {0.1, 0.95}, {-0.85, 0.55}}, 0.08), look.fill}};
  for (double t : {0.25, 0.5, 0.75})
    parts.push_back({capsule({-0.2 + 0.5 * t, -0.05 + 0.2 * t}, {-0.8 + 0.85 * t, 0.55 + 0.35 * t}, 0.025),
                     darker(look.fill, 0.3), false});
  return parts;
}

Parts popcorn(const Look& look) {
  // A striped box, narrower at the bottom, heaped with puffs of popcorn.
  Parts parts;
  for (auto [x, y, r] : {std::tuple{-0.45, -0.45, 0.26}, {0.0, -0.62, 0.3}, {0.45, -0.45, 0.26},
                         {-0.22, -0.78, 0.22}, {0.25, -0.82, 0.2}})
    parts.push_back({circle({x, y}, r), look.second});
  const Region body = polygon({{-0.7, -0.35}, {0.7, -0.35}, {0.5, 0.95}, {-0.5, 0.95}});
  parts.push_back({grow(body, 0.03), paletteColor("white")});
  for (double x : {-0.42, 0.0, 0.42})
    parts.push_back({intersect(body, box(x - 0.12, -0.4, x + 0.12, 1.0)), look.fill, false});
  return parts;
}

Parts glass(const Look& look) {
  // A tumbler of juice: the glass, the juice in its lower part and a shine.
  const Region tumbler = polygon({{-0.62, -0.95}, {0.62, -0.95}, {0.48, 0.95}, {-0.48, 0.95}});
  return {{grow(tumbler, 0.04), withAlpha(paletteColor("white"), 0.85)},
          {intersect(grow(tumbler, -0.06), box(-1, -0.45, 1, 1)), look.fill, false},
          {ellipse({-0.6, -0.55, 0.6, -0.35}), lighter(look.fill, 0.3), false},
          {capsule({-0.38, -0.75}, {-0.3, 0.6}, 0.05), withAlpha(paletteColor("white"), 0.7), false}};
}

Parts towel(const Look& look) {
  return cloth(look);
}

Parts razor(const Look& look) {
  return {{capsule({0.0, -0.3}, {0.0, 0.95}, 0.12), look.fill},
          {box(-0.7, -0.72, 0.7, -0.32, 0.1), look.second},
          {box(-0.62, -0.72, 0.62, -0.62), steel(), false}};
}

Parts foam(const Look& look) {
  // A can of shaving foam with a cloud of foam on its cap.
  return {{box(-0.45, -0.4, 0.45, 0.95, 0.15), look.fill},
          {box(-0.3, -0.55, 0.3, -0.38, 0.04), steel()},
          {unite({circle({-0.2, -0.72}, 0.22), circle({0.12, -0.78}, 0.24), circle({0.35, -0.62}, 0.16)}),
           paletteColor("white")},
          {box(-0.45, 0.1, 0.45, 0.4), look.second, false}};
}

using Maker = Parts (*)(const Look&);

struct Kind {
  Maker make;
  const char* fill;    // default colour names
  const char* second;
};

const std::map<std::string, Kind>& kinds() {
  static const std::map<std::string, Kind> all = {
      {"scissors", {scissors, "coral", "white"}},   {"showerHead", {showerHead, "sky", "water"}},
      {"comb", {comb, "orange", "white"}},          {"hammer", {hammer, "grey", "wood"}},
      {"spanner", {spanner, "grey", "white"}},      {"paintBrush", {paintBrush, "red", "wood"}},
      {"cloth", {cloth, "peach", "white"}},         {"towel", {towel, "peach", "white"}},
      {"bottle", {bottle, "orange", "white"}},      {"milk", {milk, "white", "sky"}},
      {"bread", {bread, "sand", "white"}},          {"apple", {apple, "red", "white"}},
      {"orange", {orange, "orange", "white"}},      {"lemon", {lemon, "lemon", "white"}},
      {"banana", {banana, "sun", "white"}},         {"carrot", {carrot, "orange", "white"}},
      {"cheese", {cheese, "sun", "white"}},         {"eggs", {eggs, "snow", "sand"}},
      {"fish", {fish, "sky", "white"}},             {"cake", {cake, "pink", "white"}},
      {"jar", {jar, "sun", "red"}},                 {"cup", {cup, "sky", "white"}},
      {"spoon", {spoon, "grey", "white"}},          {"plate", {plate, "white", "snow"}},
      {"ball", {ball, "coral", "white"}},           {"hat", {hat, "sun", "red"}},
      {"book", {book, "teal", "white"}},            {"teddy", {teddy, "wood", "white"}},
      {"drink", {drink, "orange", "white"}},        {"trolley", {trolley, "snow", "grey"}},
      {"dress", {dress, "pink", "white"}},          {"suit", {suit, "navy", "red"}},
      {"vest", {vest, "sky", "white"}},             {"purse", {purse, "orange", "brown"}},
      {"sponge", {sponge, "sun", "white"}},         {"oilCan", {can, "purple", "grey"}},
      {"screws", {screws, "grey", "white"}},        {"pliers", {pliers, "grey", "blue"}},
      {"toolBox", {toolBox, "red", "grey"}},        {"pump", {pump, "sky", "grey"}},
      {"bowl", {bowl, "peach", "mint"}},            {"steamer", {steamer, "snow", "white"}},
      {"dye", {dye, "pink", "white"}},              {"razor", {razor, "lilac", "grey"}},
      {"foam", {foam, "sky", "white"}},          {"broom", {broom, "sun", "wood"}},
      {"popcorn", {popcorn, "red", "cream"}},    {"glass", {glass, "orange", "white"}},
  };
  return all;
}

}  // namespace

bool isObjectShape(const std::string& shape) { return kinds().count(shape) > 0; }

std::vector<std::string> objectShapeNames() {
  std::vector<std::string> names;
  for (const auto& [name, kind] : kinds()) names.push_back(name);
  return names;
}

void defaultObjectColours(const std::string& shape, Color& fill, Color& second) {
  const auto found = kinds().find(shape);
  if (found == kinds().end()) return;
  fill = paletteColor(found->second.fill);
  second = paletteColor(found->second.second);
}

void drawObject(Canvas& canvas, const std::string& shape, Box target, const Look& look) {
  const auto found = kinds().find(shape);
  if (found == kinds().end()) return;
  const Parts parts = found->second.make(look);
  Box bounds{1e30, 1e30, -1e30, -1e30};
  for (const Part& part : parts) {
    const Box& b = part.region.bounds();
    bounds = {std::min(bounds.left, b.left), std::min(bounds.top, b.top), std::max(bounds.right, b.right),
              std::max(bounds.bottom, b.bottom)};
  }
  const double scale = std::min(target.width() / bounds.width(), target.height() / bounds.height());
  const Point middle = bounds.centre(), centre = target.centre();
  auto placed = [&](const Region& unit) {
    return place(translate(unit, {-middle.x, -middle.y}), centre, scale);
  };
  std::vector<Region> solid;
  for (const Part& part : parts)
    if (part.outlined) solid.push_back(placed(part.region));
  if (look.shadow && !solid.empty()) drawShadow(canvas, unite(solid), look);
  for (const Part& part : parts) {
    Look partLook = look;
    partLook.shadow = false;
    partLook.fill = part.fill;
    partLook.outline = withAlpha(darker(part.fill, 0.5), 0.9);
    if (look.outline.alpha > 0 && luminance(part.fill) > 0.8) partLook.outline = withAlpha(paletteColor("ink"), 0.55);
    if (!part.outlined) {
      canvas.paint(placed(part.region), part.fill);
      continue;
    }
    drawBody(canvas, placed(part.region), partLook);
  }
}

}  // namespace artgen
