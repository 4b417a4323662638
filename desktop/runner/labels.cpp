/*
 * Makes RGBA images of text and flat colour and combines them on the CPU. labelImage() lays the
 * text out and renders it on an artgen canvas, filledImage() makes a background through fillBox(),
 * and drawOver() blends one image onto another. Pixels lie row by row, 4 bytes each without
 * padding, and the two functions that draw into an existing image clip to it.
 */
#include "labels.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/canvas.h"
#include "tools/artgen/font.h"
#include "tools/artgen/label.h"

namespace runner {

engine::Image labelImage(std::string_view text, int width, int height, Colour ink) {
  width = std::max(1, width);
  height = std::max(1, height);
  // As wide as the fitted letters (and their outline) need, so that callers can place the text.
  const artgen::LabelLayout layout = artgen::fitLabel(text, width, height);
  int columns = 1;
  for (const auto& line : layout.lines) columns = std::max(columns, artgen::textColumns(line));
  // The widest line decides: 20 columns at a cell of 3 need ceil(21.2 × 3) + 2 = 66 pixels, but
  // never more than the width asked for.
  width = std::clamp(static_cast<int>(std::ceil((columns + 1.2) * layout.cell)) + 2, 1, width);
  artgen::Canvas canvas(width, height);
  const artgen::Color colour{ink.red / 255.0, ink.green / 255.0, ink.blue / 255.0, ink.alpha / 255.0};
  artgen::drawLabel(canvas, text, canvas.box(), colour, 1.0, canvas.box());
  engine::Image image;
  image.width = width;
  image.height = height;
  image.pixels = canvas.toRgba();
  return image;
}

void drawOver(engine::Image& onto, const engine::Image& picture, int x, int y) {
  if (onto.empty() || picture.empty()) return;
  // Clipping moves the start inside the target: at x = -5 the first column drawn is 0, read from
  // the picture's column 5.
  const int left = std::max(0, x), top = std::max(0, y);
  const int right = std::min(onto.width, x + picture.width), bottom = std::min(onto.height, y + picture.height);
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column < right; ++column) {
      const uint8_t* from = &picture.pixels[(std::size_t(row - y) * picture.width + (column - x)) * 4];
      uint8_t* to = &onto.pixels[(std::size_t(row) * onto.width + column) * 4];
      const unsigned alpha = from[3];
      if (alpha == 0) continue;
      // Adding 127 rounds the division to nearest: 200 over 100 at alpha 128 gives (25600 + 12700
      // + 127) / 255 = 150.
      for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>((from[c] * alpha + to[c] * (255 - alpha) + 127) / 255);
      // An opaque target stays opaque: at alpha 128 this is 128 + 127 = 255.
      to[3] = static_cast<uint8_t>(alpha + (to[3] * (255 - alpha) + 127) / 255);
    }
  }
}

// The colour's own alpha is ignored. A box wholly outside leaves the loops empty.
void fillBox(engine::Image& onto, int x, int y, int width, int height, Colour colour) {
  const int left = std::max(0, x), top = std::max(0, y);
  const int right = std::min(onto.width, x + width), bottom = std::min(onto.height, y + height);
  for (int row = top; row < bottom; ++row)
    for (int column = left; column < right; ++column) {
      uint8_t* to = &onto.pixels[(std::size_t(row) * onto.width + column) * 4];
      to[0] = colour.red;
      to[1] = colour.green;
      to[2] = colour.blue;
      to[3] = 255;
    }
}

engine::Image filledImage(int width, int height, Colour colour) {
  engine::Image image;
  image.width = std::max(1, width);
  image.height = std::max(1, height);
  // The buffer must have its full size first, since fillBox() writes into existing pixels.
  image.pixels.resize(std::size_t(image.width) * image.height * 4);
  fillBox(image, 0, 0, image.width, image.height, colour);
  return image;
}

}  // namespace runner
