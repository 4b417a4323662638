#pragma once
// Drawing one manifest entry into a picture.
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/manifest.h"
#include "tools/artgen/pictures.h"

namespace artgen {

// Draws `entry` at its size. Never fails: an unknown shape draws a rounded rectangle labelled with
// the entry's label (or its file name) and logs one line; a label too long to read logs one line.
// The entry's "emoji" pictures come from `book`; one not in it logs and is left out.
Canvas drawEntry(const Entry& entry, const LogLine& log, const PictureBook* book = nullptr);
// Every shape name drawEntry knows, for the docs and the sample sheet.
std::vector<std::string> shapeNames();

}  // namespace artgen
