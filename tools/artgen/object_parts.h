#pragma once
// The parts of the things objects.cpp draws: each thing is a few coloured regions in unit space
// (x and y in [-1, 1], y growing downwards), drawn in order.
#include <vector>

#include "tools/artgen/shape_kit.h"

namespace artgen::things {

// One coloured part of a thing; `outlined` false for details painted flat on top.
struct Part {
  Region region;
  Color fill;
  bool outlined = true;
};
using Parts = std::vector<Part>;

Region box(double left, double top, double right, double bottom, double radius = 0);
// A polygon with its corners rounded by `radius`.
Region softPolygon(std::vector<Point> points, double radius);
// A circle's rim `thickness` wide, inside `radius`.
Region ring(Point centre, double radius, double thickness);
// The grey of blades, screws and shower heads.
const Color& steel();

// Tools (things_tools.cpp).
Parts scissors(const Look& look);
Parts showerHead(const Look& look);
Parts comb(const Look& look);
Parts paintBrush(const Look& look);
Parts hammer(const Look& look);
Parts spanner(const Look& look);
Parts cloth(const Look& look);
Parts towel(const Look& look);
Parts sponge(const Look& look);
Parts broom(const Look& look);
Parts bin(const Look& look);
Parts needle(const Look& look);
Parts can(const Look& look);
Parts screws(const Look& look);
Parts pliers(const Look& look);
Parts toolBox(const Look& look);
Parts pump(const Look& look);
Parts bowl(const Look& look);
Parts steamer(const Look& look);
Parts dye(const Look& look);
Parts razor(const Look& look);
Parts foam(const Look& look);

// Food, drink, clothes and everyday things (things_everyday.cpp).
Parts bottle(const Look& look);
Parts milk(const Look& look);
Parts bread(const Look& look);
Parts apple(const Look& look);
Parts orange(const Look& look);
Parts lemon(const Look& look);
Parts banana(const Look& look);
Parts carrot(const Look& look);
Parts cheese(const Look& look);
Parts eggs(const Look& look);
Parts fish(const Look& look);
Parts cake(const Look& look);
Parts jar(const Look& look);
Parts cup(const Look& look);
Parts spoon(const Look& look);
Parts plate(const Look& look);
Parts ball(const Look& look);
Parts hat(const Look& look);
Parts book(const Look& look);
Parts teddy(const Look& look);
Parts drink(const Look& look);
Parts trolley(const Look& look);
Parts dress(const Look& look);
Parts suit(const Look& look);
Parts vest(const Look& look);
Parts purse(const Look& look);
Parts popcorn(const Look& look);
Parts glass(const Look& look);
Parts lips(const Look& look);
Parts eye(const Look& look);
Parts blush(const Look& look);
Parts watch(const Look& look);
Parts potLid(const Look& look);
Parts filmReel(const Look& look);
Parts closedEye(const Look& look);
Parts arm(const Look& look);
Parts forearm(const Look& look);

}  // namespace artgen::things
