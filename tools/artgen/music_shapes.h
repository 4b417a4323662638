#pragma once
// The music show's shapes ("piano", "violin", "drumKit", "sunglasses", "book"...).
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/manifest.h"

namespace artgen {

// Draws `entry` when its shape is one of the music show's; false (nothing drawn) otherwise.
bool drawMusicShape(Canvas& canvas, const Entry& entry);
// Their names.
std::vector<std::string> musicShapeNames();

}  // namespace artgen
