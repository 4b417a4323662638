#pragma once
// Inside the software renderer: fills frame pixels from quads. Not for scene code.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/texture.h"

namespace engine {

class Rasteriser {
 public:
  // The texels of `texture` premultiplied by alpha, packed r | g << 8 | b << 16 | a << 24.
  // Made once per texture and kept while the texture lives; call on the main thread.
  const uint32_t* premultiplied(Texture& texture);
  // Drops the copies of textures that are gone.
  void forgetDeadTextures();

  // Draws one quad into the frame rows [firstRow, lastRow). `texels` is premultiplied(...) of
  // the quad's texture (null for a plain quad). Touches nothing but those rows, so bands of one
  // frame may be drawn at the same time.
  static void draw(const DrawQuad& quad, const uint32_t* texels, const Transform& designToPixels, Image& frame,
                   int firstRow, int lastRow);

 private:
  struct Copy {
    WeakRef<Texture> texture;
    std::vector<uint32_t> texels;
  };
  std::unordered_map<const Texture*, Copy> copies_;
};

}  // namespace engine
