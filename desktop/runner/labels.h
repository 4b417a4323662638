#pragma once
// Texts and boxes drawn into frames by the runner and the player (contact-sheet captions, the
// stand-in's ad strip and card), in the art tool's label font.
#include <cstdint>
#include <string_view>

#include "engine/texture.h"

namespace runner {

struct Colour {
  uint8_t red = 0, green = 0, blue = 0, alpha = 255;
};

// `text` fitted into at most `width` × `height` pixels (each at least 1): `height` high and only
// as wide as the letters need; outlined so that it reads on any background, transparent around.
engine::Image labelImage(std::string_view text, int width, int height, Colour ink);
// Draws `picture` over `onto` with its top left corner at (x, y), blending by the picture's
// alpha; what falls outside `onto` is left out.
void drawOver(engine::Image& onto, const engine::Image& picture, int x, int y);
// Fills a box of `onto` (clipped) with an opaque colour.
void fillBox(engine::Image& onto, int x, int y, int width, int height, Colour colour);
// An opaque image filled with one colour.
engine::Image filledImage(int width, int height, Colour colour);

}  // namespace runner
