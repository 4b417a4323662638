#pragma once
// Inside the software renderer: fills frame pixels from quads. Not for scene code.
#include <cstdint>

#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/texture.h"

namespace engine {

// Frame pixels to draw into: rows top to bottom, r g b a bytes, `width` pixels a row.
struct PixelTarget {
  uint8_t* pixels;
  int width, height;
};

// Pixels [left, right) × [top, bottom) of a frame.
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return left >= right || top >= bottom; }
  PixelBox joined(const PixelBox& other) const;
  PixelBox within(const PixelBox& other) const;
};

class Rasteriser {
 public:
  // Draws one quad into the pixels of `clip` (inside the frame). `texels` is the quad's
  // texture's texels (premultiplied; null for a plain quad), fetched on the main thread.
  // Touches nothing outside `clip`, so bands of one frame may be drawn at the same time, and a
  // pixel gets the same bytes whatever the clip.
  static void draw(const DrawQuad& quad, const uint32_t* texels, const Transform& designToPixels,
                   const PixelTarget& frame, const PixelBox& clip);
  // The frame pixels the quad may touch (empty when it draws nothing).
  static PixelBox bounds(const DrawQuad& quad, const Transform& designToPixels, int width, int height);
  // The pixels the quad sets to an opaque colour of its own, whatever was there (empty when it
  // hides nothing): an opaque texture or a plain quad, full opacity, not additive, not turned.
  static PixelBox hides(const DrawQuad& quad, const uint32_t* texels, const Transform& designToPixels, int width,
                        int height);
  // Four pixels at a time (the default where the machine allows), or one at a time: the scalar
  // path is the reference, and both give the same bytes for premultiplied texels.
  static void setVectorised(bool vectorised);
  static bool vectorised();
};

}  // namespace engine
