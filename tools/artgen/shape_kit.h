#pragma once
// Shared pieces of the shape painters: the entry's resolved colours and sizes, and the one way
// every solid thing is drawn (soft shadow, soft outline, fill, gentle gloss).
#include <optional>
#include <string>

#include "tools/artgen/canvas.h"
#include "tools/artgen/manifest.h"

namespace artgen {

struct Look {
  Color fill;
  Color outline;        // alpha 0: no outline
  Color second;
  Color labelInk;
  double outlineWidth = 0;  // pixels
  bool shadow = false;
  bool gloss = false;
  double shadowOffset = 0;  // pixels down
  double shadowSoftness = 0;
};

// Resolves the entry's optional fields against the shape's own defaults.
Look lookFor(const Entry& entry, const Color& defaultFill, const Color& defaultSecond, bool defaultShadow,
             bool defaultGloss);
// The part of the picture a shape may fill so that its outline and shadow stay inside the picture.
Box contentBox(const Canvas& canvas, const Look& look);
// Shadow, outline, fill and gloss of one solid region (the region is the outer edge of the outline).
void drawBody(Canvas& canvas, const Region& region, const Look& look);
// Only the drop shadow of a region.
void drawShadow(Canvas& canvas, const Region& region, const Look& look);
// Only the gloss: a light rim along the upper left, a soft shade along the lower right.
void drawGloss(Canvas& canvas, const Region& region, const Look& look);
// Places a unit-space region (drawn in [-1, 1]) as large as fits in `box`, centred.
Region fitInto(const Region& unitRegion, Box box);
// A small stable number from a text (file names seed the scattered details).
unsigned stableHash(const std::string& text);

// Symbols and figures drawn in unit space (icons.cpp).
// The symbol of an icon shape ("speaker", "home"...) or of "star", "heart", "arrow"; empty otherwise.
std::optional<Region> symbolFor(const std::string& shape);
// A pointing hand, finger towards `degrees` (270: up), fitted into `box`.
void drawHand(Canvas& canvas, Box box, const Look& look, double degrees);
// An open hand, fingers spread towards `degrees`, bare nails; skin `look.fill`, sleeve `look.second`.
void drawOpenHand(Canvas& canvas, Box box, const Look& look, double degrees);
// Only the five nails of drawOpenHand with the same box and direction, in `look.fill`.
void drawNails(Canvas& canvas, Box box, const Look& look, double degrees);
// A flat child figure fitted into `box`: shirt `look.fill`, hair `look.second`, skin `skin`.
void drawCharacter(Canvas& canvas, Box box, const Look& look, const Color& skin);

}  // namespace artgen
