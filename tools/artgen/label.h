#pragma once
// Labels: short texts in the built-in font, fitted into a box, centred, with a contrasting
// outline so that they read on any colour.
#include <string>
#include <string_view>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

// Where the letters of a label go: `cell` pixels per font column and row.
struct LabelLayout {
  std::vector<std::u32string> lines;
  double cell = 0;
};

// Below this many pixels per font column a label is no longer readable.
constexpr double kSmallestReadableCell = 1.5;

// The largest layout of `text` that fits `width` x `height` pixels, wrapping at spaces (and at
// "\n") into as many as four lines when that makes the letters bigger.
LabelLayout fitLabel(std::string_view text, double width, double height);
// Draws `text` in `ink` centred in `box`, fitted as above and then scaled by `scale` (letters
// never grow past `limit`, usually the whole picture). Returns the cell size used (0: nothing drawn).
double drawLabel(Canvas& canvas, std::string_view text, Box box, const Color& ink, double scale, Box limit);

}  // namespace artgen
