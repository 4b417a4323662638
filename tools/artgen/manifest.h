#pragma once
// Art manifests: JSON files listing the images to draw (format in docs/art.md).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/color.h"

namespace artgen {

// One image to draw. Optional fields left empty get the shape's own defaults.
struct Entry {
  std::string file;    // relative path under the output folder, "misc/soundOn.png"
  int width = 0;       // pixels, 1..kLargestSide
  int height = 0;
  std::string shape;   // "button", "star"... unknown shapes draw a labelled rounded rectangle
  std::optional<Color> color;       // main fill
  std::optional<Color> color2;      // second colour: symbol, hair, track, gradient end...
  std::optional<Color> outline;     // alpha 0 ("none") for no outline
  std::optional<Color> labelColor;
  std::optional<Color> skin;        // "character" only
  std::string label;
  double labelScale = 1;            // multiplies the fitted label size
  std::optional<double> radius;     // corner radius, pixels
  std::optional<double> outlineWidth;  // pixels
  std::optional<double> border;     // "frame": border thickness, pixels
  std::optional<double> fill;       // "bar": filled share 0..1
  double alpha = 1;                 // opacity of the whole picture 0..1
  std::optional<double> direction;  // degrees clockwise from "right"
  std::optional<bool> shadow;
  std::optional<bool> gloss;
  std::string background;           // icons: "circle", "rounded", "none"
  std::string corners;              // "frame": "none", "dot", "star", "heart"
  std::string picture;              // "button": a thing or symbol drawn on the face, above the label
  std::optional<Color> pictureColor;  // its main colour
  std::vector<std::string> emoji;   // pictures of the picture set by name, side by side
  int dots = 0;                     // "gradient": soft bubbles scattered over it
  int copies = 1;                   // the shape drawn this many times side by side, 1..16
  double gap = 0;                   // pixels between the copies
  std::string source;               // the manifest file it came from, for log lines
};

constexpr int kLargestSide = 4096;

using LogLine = std::function<void(const std::string&)>;

// Reads one manifest file. A file that cannot be read or parsed logs one line and gives nullopt;
// an entry without a usable "file" or "size" logs and is left out; a bad optional field logs and
// keeps its default.
std::optional<std::vector<Entry>> readManifest(const std::string& path, const LogLine& log);
// The same from JSON text (`source` names it in log lines).
std::optional<std::vector<Entry>> parseManifest(const std::string& text, const std::string& source, const LogLine& log);
// True for a relative path of plain folder names ending in ".png" (no "..", no absolute paths,
// no backslashes), so that a manifest can only write inside the output folder.
bool isSafeImagePath(const std::string& file);

}  // namespace artgen
