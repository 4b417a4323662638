#pragma once
// The order a tree is drawn in, and what each node inherits on the way: children of negative
// z-order first, then the node itself, then the rest; opacity and tint multiply down the tree, and
// nothing under a hidden or fully transparent node is visited. The renderer draws through it, and
// whatever must know what the renderer would draw (a test's view of the screen) walks the same.
#include <cstdint>

#include "engine/node.h"

namespace engine {

// round(a * b / 255) for a, b in 0..255, exactly, without a division.
inline uint8_t multiplyBytes(uint32_t a, uint32_t b) {
  const uint32_t t = a * b + 128;
  return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// Calls `each(node, toWorld, opacity, tint)` for `node` and every node below it that shows, in
// drawing order (before global z-order sorts the quads).
template <typename Each>
void visitInDrawOrder(const Node& node, const Transform& parentToWorld, uint8_t parentOpacity, Color parentTint,
                      Each&& each) {
  if (!node.visible()) return;
  const uint8_t opacity = multiplyBytes(parentOpacity, node.opacity());
  // Nothing under a fully transparent node can show: opacities only multiply down.
  if (opacity == 0) return;
  const Color own = node.color();
  const Color tint{multiplyBytes(parentTint.r, own.r), multiplyBytes(parentTint.g, own.g),
                   multiplyBytes(parentTint.b, own.b)};
  const Transform toWorld = parentToWorld * node.nodeToParentTransform();
  const auto& children = node.children();
  std::size_t next = 0;
  for (; next < children.size() && children[next]->zOrder() < 0; ++next)
    visitInDrawOrder(*children[next], toWorld, opacity, tint, each);
  each(node, toWorld, opacity, tint);
  for (; next < children.size(); ++next) visitInDrawOrder(*children[next], toWorld, opacity, tint, each);
}

}  // namespace engine
