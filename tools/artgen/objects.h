#pragma once
// Everyday things drawn as pictures (objects.cpp): scissors, a shower head, a comb, a hammer,
// fruit, a milk carton, a dress... so that a child who cannot read can tell them apart.
#include <string>
#include <vector>

#include "tools/artgen/shape_kit.h"

namespace artgen {

// Whether `shape` names one of these things.
bool isObjectShape(const std::string& shape);
// Their shape names, for the docs and the sample sheet.
std::vector<std::string> objectShapeNames();
// The thing's own main and second colours (left alone for a shape that is not a thing).
void defaultObjectColours(const std::string& shape, Color& fill, Color& second);
// Draws the thing as large as fits in `box`, centred: each part in its colour with a soft
// outline, one shadow under them all when `look.shadow`. `look.fill` and `look.second` colour it.
void drawObject(Canvas& canvas, const std::string& shape, Box box, const Look& look);

}  // namespace artgen
