#pragma once
// Colours of the placeholder art: one friendly flat palette shared by every image.
#include <optional>
#include <string>
#include <vector>

namespace artgen {

// Straight (not premultiplied) colour, each channel 0..1.
struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;
};

// The colour of a palette name ("sky", "mint"...) or of "#rrggbb" / "#rrggbbaa"; empty when unknown.
// "none" and "transparent" give a colour with alpha 0.
std::optional<Color> parseColor(const std::string& text);
// Every palette name, in palette order (for the docs and the sample sheet).
std::vector<std::string> paletteNames();
// The palette colour of a name the code knows exists; ink on a typo so that it shows.
Color paletteColor(const std::string& name);

// Linear mix: 0 gives `from`, 1 gives `to`; alpha mixes too.
Color mix(const Color& from, const Color& to, double amount);
// Towards white by `amount` (0..1), alpha kept.
Color lighter(const Color& color, double amount);
// Towards the palette's ink by `amount` (0..1), alpha kept: soft outlines and bevels.
Color darker(const Color& color, double amount);
Color withAlpha(const Color& color, double alpha);
// Perceived brightness 0 (black) .. 1 (white), ignoring alpha.
double luminance(const Color& color);
// White or ink, whichever reads better on `background`.
Color contrastingInk(const Color& background);

}  // namespace artgen
