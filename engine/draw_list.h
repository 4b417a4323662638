#pragma once
// What nodes hand to the renderer: textured or plain quads in world space.
#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "engine/texture.h"

namespace engine {

struct DrawQuad {
  Ref<Texture> texture;      // null: a plain quad in `tint`
  Rect source;               // texture pixels, origin top left of the image
  Size size;                 // the quad in the node's own space, from (0, 0)
  Point offset;              // where the quad starts in the node's own space
  Transform toWorld;         // node space to world (design) space
  uint8_t opacity = 255;
  Color tint;
  bool additive = false;     // particles may glow
  float globalZOrder = 0;
  uint64_t order = 0;        // drawing order within the same global z-order
};

class DrawList {
 public:
  // Quads get their order in the order they are added.
  void add(DrawQuad quad) {
    quad.order = next_++;
    quad.globalZOrder = currentGlobalZ_;
    quads_.push_back(std::move(quad));
  }
  // The renderer sets this while it visits a node.
  void setCurrentGlobalZOrder(float z) { currentGlobalZ_ = z; }
  const std::vector<DrawQuad>& quads() const { return quads_; }
  std::vector<DrawQuad>& quads() { return quads_; }
  void clear() { quads_.clear(); next_ = 0; }

 private:
  std::vector<DrawQuad> quads_;
  uint64_t next_ = 0;
  float currentGlobalZ_ = 0;
};

}  // namespace engine
