#pragma once
// Pictures from the open picture set (SVG files, one a picture), rasterised by a command-line
// tool, and laid into our own art with our outline and shadow.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/color.h"

namespace artgen {

// Where the set's SVGs are and what turns one into a PNG.
struct PictureSet {
  std::string folder;                       // holds NAME.svg for every picture
  std::string rasteriser = "rsvg-convert";  // called as: TOOL -w SIDE -h SIDE -o OUT.png IN.svg
};

// Pictures already rasterised, by name, each square at kPictureSide (scaled down when drawn).
using PictureBook = std::map<std::string, Canvas>;
constexpr int kPictureSide = 512;

// True for a name a manifest may give: lower-case letters, digits and '-' ("1f9c2", "1f468-200d-1f373").
bool isPictureName(const std::string& name);
// Rasterises NAME.svg of `set` at `side` pixels square; nullopt with `error` saying why (no such
// picture, no folder, the tool missing or failing).
std::optional<Canvas> rasterise(const PictureSet& set, const std::string& name, int side, std::string& error);

// Draws `picture` as large as fits in `box`, centred, with a soft outline `outlineWidth` pixels
// wide around its silhouette and, when `shadowOffset` > 0, a soft shadow below it.
void drawSetPicture(Canvas& canvas, const Canvas& picture, Box box, const Color& outline, double outlineWidth,
                    double shadowOffset);

}  // namespace artgen
