// Tools for grooming, cleaning and the car workshop, as a child knows them.
#include "tools/artgen/object_parts.h"

#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace artgen::things {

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

namespace {

// The bristles of a brush: a rounded tuft with a point.
Region bristles() {
  return unite(box(-0.3, -0.65, 0.3, -0.1, 0.08), softPolygon({{-0.3, -0.6}, {0.3, -0.6}, {0.0, -0.98}}, 0.1));
}

}  // namespace

Parts paintBrush(const Look& look) {
  // Upright: the wooden handle below, the metal band, the bristles dipped in paint on top.
  return {{capsule({0, 0.2}, {0, 0.95}, 0.14), look.second},
          {box(-0.3, -0.12, 0.3, 0.26, 0.06), steel()},
          {bristles(), look.fill},
          {box(-0.3, 0.02, 0.3, 0.07), darker(steel(), 0.2), false}};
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

Parts cloth(const Look& look) {
  // A folded cloth: a soft square with a turned-down corner and two stripes.
  const Region body = polygon({{-0.9, -0.7}, {0.9, -0.82}, {0.82, 0.8}, {-0.86, 0.86}});
  const Region corner = polygon({{0.3, -0.78}, {0.9, -0.82}, {0.86, -0.2}});
  return {{grow(body, 0.06), look.fill},
          {box(-0.86, 0.36, 0.84, 0.5), look.second, false},
          {box(-0.86, 0.58, 0.84, 0.66), look.second, false},
          {grow(corner, 0.03), darker(look.fill, 0.12)}};
}

Parts towel(const Look& look) {
  return cloth(look);
}

Parts sponge(const Look& look) {
  Parts parts = {{box(-0.95, -0.55, 0.95, 0.55, 0.22), look.fill}};
  for (auto [x, y] : {std::pair{-0.5, -0.2}, {0.1, 0.2}, {0.55, -0.25}, {-0.2, 0.3}, {0.6, 0.3}})
    parts.push_back({circle({x, y}, 0.08), darker(look.fill, 0.18), false});
  return parts;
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

Parts bin(const Look& look) {
  // A waste bin with its lid and ribs.
  Parts parts = {{softPolygon({{-0.7, -0.55}, {0.7, -0.55}, {0.55, 0.95}, {-0.55, 0.95}}, 0.06), look.fill},
                 {box(-0.85, -0.78, 0.85, -0.52, 0.08), look.fill},
                 {box(-0.2, -0.95, 0.2, -0.75, 0.06), look.fill}};
  for (double x : {-0.3, 0.0, 0.3})
    parts.push_back({capsule({x, -0.35}, {x * 0.85, 0.75}, 0.04), darker(look.fill, 0.3), false});
  return parts;
}

Parts needle(const Look& look) {
  // A sewing needle with a loop of thread through its eye.
  const Region shaft = softPolygon({{-0.05, -0.95}, {0.05, -0.95}, {0.04, 0.6}, {0, 0.98}, {-0.04, 0.6}}, 0.02);
  return {{subtract(grow(shaft, 0.04), ellipse({-0.03, -0.85, 0.03, -0.6})), steel()},
          {arc({-0.4, -0.55}, 0.4, 200, 520, 0.05), look.fill}};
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

}  // namespace artgen::things
