// Food and drink, clothes, toys, the shopping trolley, a kettle lid and a film reel, and the
// figures' parts drawn as things (a closed eye, a hanging arm, a raised forearm).
#include "tools/artgen/object_parts.h"

#include <cmath>
#include <numbers>
#include <tuple>

namespace artgen::things {

// Coordinates are centred on (0, 0) with y growing downwards, and later parts lie over earlier
// ones. Neighbours overlap so that no gap shows: the neck reaches y -0.25 inside a body that
// starts at -0.35, and the cap ends at -0.68, below the neck's top at -0.72.
Parts bottle(const Look& look) {
  return {{box(-0.45, -0.35, 0.45, 0.98, 0.22), look.fill},
          {box(-0.2, -0.72, 0.2, -0.25, 0.06), look.fill},
          {box(-0.26, -0.98, 0.26, -0.68, 0.08), look.second},
          {box(-0.45, 0.12, 0.45, 0.58), look.second, false},
          {box(-0.3, -0.2, -0.18, 0.0, 0.06), withAlpha(paletteColor("white"), 0.6), false}};
}

// The gable's lower corners repeat the box's top corners at (-0.6, -0.3) and (0.6, -0.3), so move
// them together. In the drop, the triangle's base at y 0.38 is 0.14 to each side, about the
// circle's own half width there, which joins the two without a step.
Parts milk(const Look& look) {
  // A carton: box, gable top, and a blue band with a white drop on it.
  return {{box(-0.6, -0.3, 0.6, 0.98, 0.06), look.fill},
          {polygon({{-0.6, -0.3}, {-0.3, -0.78}, {0.3, -0.78}, {0.6, -0.3}}), look.fill},
          {box(-0.3, -0.98, 0.3, -0.76, 0.03), look.fill},
          {box(-0.6, 0.05, 0.6, 0.72), look.second, false},
          {unite(circle({0, 0.46}, 0.16), polygon({{-0.14, 0.38}, {0, 0.14}, {0.14, 0.38}})), paletteColor("white"), false}};
}

// Dome and base are united into one region before colouring, so the loaf is a single part with no
// seam. The dome's widest line and the box's top edge both lie at y -0.2.
Parts bread(const Look& look) {
  // A loaf: a domed top over a straight bottom, with three slashes in the crust.
  const Region loaf = unite(ellipse({-0.95, -0.7, 0.95, 0.3}), box(-0.9, -0.2, 0.9, 0.6, 0.18));
  Parts parts = {{loaf, look.fill}};
  for (double x : {-0.45, 0.0, 0.45})
    parts.push_back({capsule({x - 0.12, -0.3}, {x + 0.12, -0.02}, 0.05), darker(look.fill, 0.3), false});
  return parts;
}

Parts apple(const Look& look) {
  // Two overlapping circles give the apple its dips: at x 0 their outlines meet near y -0.42 and
  // 0.66, while the lobes reach -0.5 and 0.74. The stalk starts at y -0.45 to sit in the upper
  // dip.
  const Region body = unite(circle({-0.3, 0.12}, 0.62), circle({0.3, 0.12}, 0.62));
  return {{intersect(body, box(-1, -0.62, 1, 0.9)), look.fill},
          {capsule({0, -0.45}, {0.08, -0.82}, 0.06), paletteColor("brown")},
          {rotate(ellipse({0.1, -0.86, 0.55, -0.6}), -20, {0.1, -0.7}), paletteColor("green")},
          {ellipse({-0.55, -0.3, -0.3, 0.1}), withAlpha(paletteColor("white"), 0.55), false}};
}

Parts orange(const Look& look) {
  Parts parts = {{circle({0, 0.08}, 0.84), look.fill},
                 {rotate(ellipse({0.02, -0.98, 0.42, -0.7}), -25, {0.1, -0.8}), paletteColor("green")}};
  // The first element spells out Point because the list's type is deduced from it; the bare braces
  // after it then convert to Point.
  for (Point p : {Point{-0.3, -0.2}, {0.25, 0.1}, {-0.1, 0.42}, {0.4, -0.3}, {-0.45, 0.25}})
    parts.push_back({circle(p, 0.04), darker(look.fill, 0.2), false});
  return parts;
}

Parts lemon(const Look& look) {
  // Each tip is centred on an end of the main ellipse, at x -0.8 or 0.8, so half of it is buried
  // and half sticks out to the edge of the drawing.
  const Region body = unite({ellipse({-0.8, -0.55, 0.8, 0.55}), rotate(ellipse({-1.0, -0.16, -0.6, 0.16}), 0, {0, 0}),
                             ellipse({0.6, -0.16, 1.0, 0.16})});
  return {{body, look.fill}, {ellipse({-0.4, -0.35, 0.0, -0.12}), withAlpha(paletteColor("white"), 0.55), false}};
}

// The banana is a crescent, what remains of a big circle after a slightly smaller, higher one is
// taken away. At x 0.1 it runs from y 0.23 (-1.15 + 1.38) to 0.6 (-0.9 + 1.5).
Parts banana(const Look& look) {
  const Region outer = circle({0.1, -0.9}, 1.5);
  const Region inner = circle({0.1, -1.15}, 1.38);
  // The box cuts off the crescent's long horns at x -0.95 and 0.95. The right-hand cut spans about
  // y -0.06 to 0.34, which is where the brown end piece sits; moving either circle means moving
  // that piece too.
  const Region body = intersect(subtract(outer, inner), box(-0.95, -1, 0.95, 1));
  return {{body, look.fill}, {box(0.82, 0.05, 0.98, 0.3, 0.06), paletteColor("brown")}};
}

Parts carrot(const Look& look) {
  Parts parts = {{softPolygon({{-0.28, -0.5}, {0.28, -0.5}, {0.02, 0.98}}, 0.08), look.fill}};
  // The three leaves are one ellipse turned about (0, -0.5), the middle of the carrot's top edge,
  // so they fan out from a shared root.
  for (double angle : {-30.0, 0.0, 30.0})
    parts.push_back({rotate(ellipse({-0.1, -1.0, 0.1, -0.45}), angle, {0, -0.5}), paletteColor("green")});
  for (double y : {-0.1, 0.25, 0.55})
    parts.push_back({capsule({-0.15, y}, {0.02, y + 0.04}, 0.025), darker(look.fill, 0.3), false});
  return parts;
}

// The front and the top share the edge from (-0.95, 0) to (0.95, -0.2). Growing both by 0.04 makes
// them overlap along it, and the lighter top, coming second, covers the seam.
Parts cheese(const Look& look) {
  const Region wedge = polygon({{-0.95, 0.6}, {0.95, 0.6}, {0.95, -0.2}, {-0.95, 0.0}});
  const Region top = polygon({{-0.95, 0.0}, {0.95, -0.2}, {0.6, -0.62}});
  Parts parts = {{grow(wedge, 0.04), look.fill}, {grow(top, 0.04), lighter(look.fill, 0.3)}};
  // The first tuple fixes the element type for the whole list, so its numbers must stay doubles.
  // The holes are placed to lie within the front face, below its sloping upper edge.
  for (auto [x, y, r] : {std::tuple{-0.5, 0.3, 0.12}, {0.1, 0.2, 0.16}, {0.6, 0.4, 0.1}, {0.5, 0.05, 0.07}})
    parts.push_back({circle({x, y}, r), darker(look.fill, 0.18), false});
  return parts;
}

Parts eggs(const Look& look) {
  // Three eggs standing in a carton.
  Parts parts;
  // The eggs are 0.6 wide but 0.55 apart, so each later one overlaps its left neighbour by 0.05.
  for (double x : {-0.55, 0.0, 0.55}) parts.push_back({ellipse({x - 0.3, -0.75, x + 0.3, 0.2}), look.fill});
  // The carton has to come after the eggs: they reach down to y 0.2 and it starts at -0.05, which
  // hides their lower ends and makes them look set into it.
  parts.push_back({softPolygon({{-0.95, -0.05}, {0.95, -0.05}, {0.8, 0.7}, {-0.8, 0.7}}, 0.06), look.second});
  return parts;
}

// The fish faces left. The tail goes first so that the body, which ends at x 0.5, covers the
// tail's point at x 0.4.
Parts fish(const Look& look) {
  const Region body = ellipse({-0.9, -0.48, 0.5, 0.48});
  const Region tail = softPolygon({{0.4, 0}, {0.98, -0.5}, {0.98, 0.5}}, 0.06);
  return {{tail, darker(look.fill, 0.15)},
          {body, look.fill},
          {circle({-0.5, -0.1}, 0.09), paletteColor("ink"), false},
          {arc({-0.15, 0}, 0.3, -60, 60, 0.05), darker(look.fill, 0.3), false}};
}

// The icing is one region made of a band and three circles. The band ends at y -0.12 and the
// circles reach about 0.04 to 0.06, which leaves drips hanging over the cake's side.
Parts cake(const Look& look) {
  // A round cake with icing and a cherry on top.
  return {{box(-0.85, -0.2, 0.85, 0.75, 0.12), look.fill},
          {unite(box(-0.88, -0.42, 0.88, -0.12, 0.14),
                 unite({circle({-0.6, -0.08}, 0.12), circle({-0.1, -0.06}, 0.12), circle({0.45, -0.08}, 0.12)})),
           look.second},
          {circle({0, -0.64}, 0.2), paletteColor("red")},
          {box(-0.85, 0.22, 0.85, 0.32), darker(look.fill, 0.2), false}};
}

// The lid follows the body, overlaps its top by 0.03 and is 0.08 wider on each side. The label
// shares the body's x range, so change both widths together.
Parts jar(const Look& look) {
  // A jar (honey, rice, a mask cream): the lid, the glass, its label.
  return {{box(-0.62, -0.55, 0.62, 0.95, 0.2), look.fill},
          {box(-0.7, -0.9, 0.7, -0.52, 0.1), look.second},
          {box(-0.62, -0.05, 0.62, 0.5), lighter(look.fill, 0.45), false}};
}

// The handle is a full ring centred almost on the cup's right side, and the cup, coming next,
// hides its inner half. The saucer is centred at x -0.04 like the cup's bottom, and covers it.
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

// The stripe is cut with the ball's own circle, so its ends follow the curve; the plain box would
// stick out past the radius of 0.92.
Parts ball(const Look& look) {
  const Region all = circle({0, 0}, 0.92);
  return {{all, look.fill},
          {intersect(all, box(-1, -0.18, 1, 0.18)), look.second, false},
          {ellipse({-0.55, -0.6, -0.2, -0.3}), withAlpha(paletteColor("white"), 0.6), false}};
}

// The crown ends at y 0.45, the middle line of the brim's ellipse, so it seems to stand in the
// brim and not on its edge.
Parts hat(const Look& look) {
  return {{ellipse({-0.98, 0.2, 0.98, 0.7}), look.fill},
          {unite(ellipse({-0.55, -0.8, 0.55, -0.3}), box(-0.55, -0.55, 0.55, 0.45)), look.fill},
          {box(-0.55, 0.05, 0.55, 0.25), look.second, false}};
}

// The title block is centred at x 0.1, the middle of the cover that the spine strip leaves free
// (-0.5 to 0.7).
Parts book(const Look& look) {
  return {{box(-0.7, -0.9, 0.7, 0.9, 0.08), look.fill},
          {box(-0.7, -0.9, -0.5, 0.9, 0.04), darker(look.fill, 0.2), false},
          {box(-0.3, -0.5, 0.5, -0.2, 0.04), look.second, false}};
}

// The order builds the bear from back to front: the head covers the inner sides of the ears and
// the top of the body, and the face comes after the head. Muzzle and belly share one lighter shade
// of the fur.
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

// The straw goes first, so the box hides its lower end, which starts 0.05 below the box's top
// edge.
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
                 {softPolygon({{-0.78, -0.55}, {0.98, -0.55}, {0.82, 0.42}, {-0.58, 0.42}}, 0.06), look.fill},
                 {capsule({-0.55, 0.42}, {-0.6, 0.7}, 0.05), look.second},
                 {capsule({0.78, 0.42}, {0.72, 0.7}, 0.05), look.second},
                 {capsule({-0.66, 0.7}, {0.8, 0.7}, 0.05), look.second},
                 {circle({-0.5, 0.84}, 0.14), paletteColor("ink")},
                 {circle({0.66, 0.84}, 0.14), paletteColor("ink")}};
  const Color wire = withAlpha(darker(look.fill, 0.35), 0.8);
  // The upright wires share the basket's taper. Their ends are spaced evenly along the top (1.73
  // wide) and the bottom (1.37 wide); for i = 1 the wire runs from x -0.50 down to -0.35. Starting
  // at 1 and stopping at 6 keeps wires off the two sides.
  for (int i = 1; i < 7; ++i) {
    const double t = i / 7.0;
    parts.push_back({capsule({-0.75 + 1.73 * t, -0.5}, {-0.55 + 1.37 * t, 0.38}, 0.025), wire, false});
  }
  for (double y : {-0.22, 0.1}) {
    // The divisor 0.97 is the basket's height, from y -0.55 to 0.42, so the fraction says how far
    // down the wire lies and how much the sides have closed in. At y -0.22 it is 0.34, giving left
    // -0.68 and right 0.93 before the 0.04 inset. These constants repeat the basket's corners and
    // must change with them.
    const double left = -0.75 + (y + 0.55) / 0.97 * 0.2, right = 0.98 - (y + 0.55) / 0.97 * 0.16;
    parts.push_back({capsule({left + 0.04, y}, {right - 0.04, y}, 0.025), wire, false});
  }
  return parts;
}

Parts dress(const Look& look) {
  // Straps, a fitted top, a waistband and a wide skirt with a hem.
  const Region top = softPolygon({{-0.34, -0.62}, {0.34, -0.62}, {0.3, -0.05}, {-0.3, -0.05}}, 0.06);
  // The skirt starts at y -0.1, a little above the top's lower edge at -0.05, and the waistband
  // covers that join. Cutting the hem out of the skirt makes its ends follow the slanting sides.
  const Region skirt = softPolygon({{-0.34, -0.1}, {0.34, -0.1}, {0.92, 0.9}, {-0.92, 0.9}}, 0.08);
  return {{capsule({-0.26, -0.95}, {-0.28, -0.6}, 0.07), look.fill},
          {capsule({0.26, -0.95}, {0.28, -0.6}, 0.07), look.fill},
          {skirt, look.fill},
          {top, look.fill},
          {box(-0.34, -0.14, 0.34, 0.0, 0.04), look.second},
          {intersect(skirt, box(-1, 0.7, 1, 0.8)), look.second, false}};
}

// The order matters here: the body covers the inner edges of the sleeves, the tie lies on the
// shirt, and the lapels come last along the V to cover the shirt's edges. The buttons start below
// the V's point at y 0.2.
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
  // The neckline is part of the outline: the point (0, -0.2) between the two shoulders pulls the
  // top edge down into a V. The corners are listed in order around the shape, so a new one must go
  // between its neighbours.
  const Region body = softPolygon({{-0.55, -0.9}, {-0.2, -0.9}, {0, -0.2}, {0.2, -0.9}, {0.55, -0.9},
                                   {0.75, 0.9}, {-0.75, 0.9}},
                                  0.07);
  return {{body, look.fill},
          {circle({-0.16, 0.2}, 0.06), look.second, false},
          {circle({-0.16, 0.5}, 0.06), look.second, false},
          {capsule({0, -0.1}, {0, 0.88}, 0.025), darker(look.fill, 0.3), false}};
}

// Angles 180 to 360 give the upper half of the circle, as y grows downwards. The strap's ends land
// on the bag's top edge at y -0.2, and the bag, coming next, covers them.
Parts purse(const Look& look) {
  return {{arc({0, -0.2}, 0.5, 180, 360, 0.1), look.second},
          {softPolygon({{-0.9, -0.2}, {0.9, -0.2}, {0.75, 0.85}, {-0.75, 0.85}}, 0.1), look.fill},
          {box(-0.18, -0.1, 0.18, 0.14, 0.05), look.second}};
}

Parts popcorn(const Look& look) {
  // A striped box, narrower at the bottom, heaped with puffs of popcorn.
  Parts parts;
  // The puffs come before the box so that its front hides their lower parts; the outer ones reach
  // y -0.19 while the box starts at -0.35.
  for (auto [x, y, r] : {std::tuple{-0.45, -0.45, 0.26}, {0.0, -0.62, 0.3}, {0.45, -0.45, 0.26},
                         {-0.22, -0.78, 0.22}, {0.25, -0.82, 0.2}})
    parts.push_back({circle({x, y}, r), look.second});
  const Region body = polygon({{-0.7, -0.35}, {0.7, -0.35}, {0.5, 0.95}, {-0.5, 0.95}});
  parts.push_back({grow(body, 0.03), paletteColor("white")});
  // Stripes are cut from the body before growing, which leaves a thin white rim around them. The
  // cut also makes the outer stripes follow the slanting sides: the left one starts at x -0.54,
  // but the body is only 0.5 wide to each side at the bottom.
  for (double x : {-0.42, 0.0, 0.42})
    parts.push_back({intersect(body, box(x - 0.12, -0.4, x + 0.12, 1.0)), look.fill, false});
  return parts;
}

// The juice is the tumbler's shape shrunk by 0.06, so glass shows around it, and cut off above y
// -0.45. The lighter ellipse is centred on that line and turns the straight cut into a round
// surface; to change the level, move both.
Parts glass(const Look& look) {
  // A tumbler of juice: the glass, the juice in its lower part and a shine.
  const Region tumbler = polygon({{-0.62, -0.95}, {0.62, -0.95}, {0.48, 0.95}, {-0.48, 0.95}});
  return {{grow(tumbler, 0.04), withAlpha(paletteColor("white"), 0.85)},
          {intersect(grow(tumbler, -0.06), box(-1, -0.45, 1, 1)), look.fill, false},
          {ellipse({-0.6, -0.55, 0.6, -0.35}), lighter(look.fill, 0.3), false},
          {capsule({-0.38, -0.75}, {-0.3, 0.6}, 0.05), withAlpha(paletteColor("white"), 0.7), false}};
}

Parts lips(const Look& look) {
  // A smiling mouth: the upper lip's two bows over a rounder lower lip.
  const Region upper = unite({ellipse({-0.9, -0.45, 0.05, 0.1}), ellipse({-0.05, -0.45, 0.9, 0.1})});
  // The box gives the lower lip a flat top at y -0.05, which the upper lip then covers. The dark
  // line comes last, to mark where the two meet.
  const Region lower = intersect(ellipse({-0.85, -0.35, 0.85, 0.6}), box(-1, -0.05, 1, 1));
  return {{lower, look.fill}, {upper, look.fill}, {capsule({-0.7, -0.02}, {0.7, -0.02}, 0.035), darker(look.fill, 0.35), false}};
}

Parts eye(const Look& look) {
  // An open eye with lashes; the iris in the main colour.
  const Region white = intersect(circle({0, 0.55}, 1.0), circle({0, -0.55}, 1.0));
  Parts parts = {{white, paletteColor("white")},
                 {circle({0, 0}, 0.36), look.fill},
                 {circle({0, 0}, 0.17), paletteColor("ink"), false},
                 {circle({0.1, -0.1}, 0.07), paletteColor("white"), false}};
  // Multiplying x by 1.3 spreads the tips: the outer lashes go from 0.45 to 0.585 on their side,
  // and the middle one stays upright.
  for (double x : {-0.45, 0.0, 0.45})
    parts.push_back({capsule({x, -0.42}, {x * 1.3, -0.72}, 0.05), paletteColor("ink"), false});
  return parts;
}

// The powder shares the case's centre and leaves a rim of 0.2. The brush's tuft comes after the
// handle and covers its lower end.
Parts blush(const Look& look) {
  // A compact of blush: the open case and its round powder, with a soft brush.
  return {{circle({-0.25, 0.2}, 0.72), look.second},
          {circle({-0.25, 0.2}, 0.52), look.fill},
          {capsule({0.45, -0.2}, {0.9, -0.85}, 0.09), paletteColor("wood")},
          {ellipse({0.2, -0.35, 0.65, 0.15}), lighter(look.fill, 0.25)}};
}

// The strap is one long piece behind the watch, so the case splits it into two halves. Both hands
// start at the centre and stay within the white face's radius of 0.44.
Parts watch(const Look& look) {
  return {{box(-0.3, -0.98, 0.3, 0.98, 0.12), look.second},
          {circle({0, 0}, 0.58), look.fill},
          {circle({0, 0}, 0.44), paletteColor("white")},
          {capsule({0, 0}, {0, -0.3}, 0.05), paletteColor("ink"), false},
          {capsule({0, 0}, {0.22, 0.06}, 0.05), paletteColor("ink"), false}};
}

Parts potLid(const Look& look) {
  // A kettle's lid, wide and low: a dome on a rim, a knob on top and a shine.
  const Region dome = intersect(ellipse({-0.88, -0.22, 0.88, 0.56}), box(-1, -0.22, 1, 0.18));
  return {{box(-1.0, 0.12, 1.0, 0.32, 0.09), look.second},
          {dome, look.fill},
          {box(-0.07, -0.3, 0.07, -0.16, 0.03), look.second},
          {ellipse({-0.2, -0.4, 0.2, -0.25}), look.second},
          {capsule({-0.58, 0.04}, {-0.34, -0.1}, 0.04), withAlpha(paletteColor("white"), 0.6), false}};
}

Parts filmReel(const Look& look) {
  // A film reel: a disc with five round holes round its hub, and a tail of film.
  Region disc = circle({0, 0}, 0.92);
  for (int i = 0; i < 5; ++i) {
    const double angle = (i * 72 - 90) * std::numbers::pi / 180;
    disc = subtract(disc, circle({0.52 * std::cos(angle), 0.52 * std::sin(angle)}, 0.22));
  }
  return {{box(0.3, 0.62, 1.0, 0.92, 0.04), look.second},
          {disc, look.fill},
          {circle({0, 0}, 0.16), look.second},
          {circle({0, 0}, 0.06), darker(look.fill, 0.4), false}};
}

Parts closedEye(const Look& look) {
  // A closed eye: the lid in skin, a lash line curving down and four short lashes below it.
  const Color ink = paletteColor("ink");
  Parts parts = {{ellipse({-0.98, -0.78, 0.98, 0.78}), look.fill},
                 {arc({0, -0.42}, 0.72, 25, 155, 0.07), ink, false}};
  for (double degrees : {45.0, 72.0, 98.0, 125.0}) {
    const double a = degrees * std::numbers::pi / 180;
    const Point from{0.72 * std::cos(a), -0.42 + 0.72 * std::sin(a)};
    const Point to{from.x * 1.28, -0.42 + (from.y + 0.42) * 1.32};
    parts.push_back({capsule(from, to, 0.045), ink, false});
  }
  return parts;
}

Parts arm(const Look& look) {
  // A hanging arm, narrow and long: the arm from the shoulder and a round hand at its end.
  return {{box(-0.13, -1.0, 0.13, 0.78, 0.1), look.fill},
          {circle({0, 0.8}, 0.2), look.fill}};
}

Parts forearm(const Look& look) {
  // A forearm held up, a little narrower at the wrist on top, where a hand picture joins it.
  return {{softPolygon({{-0.26, -1.0}, {0.26, -1.0}, {0.33, 1.0}, {-0.33, 1.0}}, 0.12), look.fill}};
}

}  // namespace artgen::things
