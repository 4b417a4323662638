#pragma once
// What a player can see: the pictures of the running scene in the order the renderer draws
// them, and whether a node the player is asked to touch is in sight.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/node.h"

namespace harness {

// The design area every scene is laid out in, points.
inline constexpr engine::Rect kDesignArea{{0, 0}, {960, 640}};

struct Drawn {
  const engine::Node* node = nullptr;
  std::vector<engine::DrawQuad> quads;  // what the node itself adds (none for a plain node)
};

// Every node the renderer visits under `root` (shown, not fully transparent), bottom first:
// the renderer's visiting order, then global z-order.
std::vector<Drawn> drawnNodes(const engine::Node& root);

// The alpha (0..255) a quad's picture has at world point `at`, its opacity included; 0 outside
// the quad, for an additive quad and for a plain quad.
uint8_t alphaAt(const engine::DrawQuad& quad, engine::Point at);

// The largest alpha any of a node's quads has at `at`.
uint8_t alphaAt(const Drawn& drawn, engine::Point at);

// Why a player cannot see `node` to touch it at `at` (world space): a hidden ancestor, opacity
// 0 somewhere up the tree, no size, off the design area, or an opaque picture drawn above it
// there (for a node that shows a picture there; an unseen tap zone stands for what is drawn
// over it). Empty when the node is in sight.
std::string whyNotSeen(const engine::Node& node, engine::Point at);

}  // namespace harness
