#pragma once
// Inside the software renderer: fills frame pixels from quads. Not for scene code.
#include <cstdint>

#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/texture.h"

namespace engine {

class Rasteriser {
 public:
  // Draws one quad into the frame rows [firstRow, lastRow). `texels` is the quad's texture's
  // texels (premultiplied; null for a plain quad), fetched on the main thread. Touches nothing
  // but those rows, so bands of one frame may be drawn at the same time.
  static void draw(const DrawQuad& quad, const uint32_t* texels, const Transform& designToPixels, Image& frame,
                   int firstRow, int lastRow);
  // True when the quad sets every pixel of a `width` × `height` frame to an opaque colour of its
  // own, whatever was there: an opaque texture, full opacity, not additive, not turned, and
  // covering the whole frame. What was drawn before it cannot show.
  // Four pixels at a time (the default where the machine allows), or one at a time: the scalar
  // path is the reference, and both give the same bytes for premultiplied texels.
  static void setVectorised(bool vectorised);
  static bool vectorised();
  static bool coversFrame(const DrawQuad& quad, const Transform& designToPixels, int width, int height);
};

}  // namespace engine
