/*
 * Judges whether a player could see a node at a given point, using the draw lists the nodes
 * themselves produce. drawnNodes records what each visited node draws, from back to front, and
 * alphaAt samples those quads at a world point. whyNotSeen tries the simple reasons first, then
 * looks for something nearly solid drawn after the node; an empty answer means it found no
 * obstacle. The results point at nodes, so they must not outlive the tree.
 */
#include "sight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/draw_order.h"
#include "engine/particles.h"

namespace harness {

namespace {

struct Visited {
  Drawn drawn;
  float globalZ = 0;
  std::size_t order = 0;
};

// A node counts as below itself.
bool isBelow(const engine::Node* node, const engine::Node* ancestor) {
  for (const engine::Node* n = node; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

std::string place(engine::Point at) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", at.x, at.y);
  return text;
}

}  // namespace

std::vector<Drawn> drawnNodes(const engine::Node& root) {
  std::vector<Visited> visited;
  // What the renderer would draw, keeping which node drew what.
  engine::visitInDrawOrder(root, engine::Transform::identity(), 255, engine::Color{},
                           [&visited](const engine::Node& node, const engine::Transform& toWorld, uint8_t opacity,
                                      engine::Color tint) {
                             // A fresh list per node keeps its quads apart from the others'; a
                             // visited node that draws nothing still gets an entry, without quads.
                             engine::DrawList list;
                             node.draw(list, toWorld, opacity, tint);
                             visited.push_back({{&node, list.quads()}, node.globalZOrder(), visited.size()});
                           });
  // Must be stable: equal globalZ keeps the visiting order. A, B, C with 0, 1, 0 become A, C, B,
  // so B is on top.
  std::stable_sort(visited.begin(), visited.end(),
                   [](const Visited& a, const Visited& b) { return a.globalZ < b.globalZ; });
  std::vector<Drawn> drawn;
  drawn.reserve(visited.size());
  for (Visited& v : visited) drawn.push_back(std::move(v.drawn));
  return drawn;
}

uint8_t alphaAt(const engine::DrawQuad& quad, engine::Point at) {
  // Additive quads only brighten what lies behind them, so they count as covering nothing.
  if (!quad.texture || quad.additive || quad.size.width <= 0 || quad.size.height <= 0) return 0;
  const engine::Transform& m = quad.toWorld;
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-6f) return 0;  // scaled to nothing: not drawn
  const engine::Point local = quad.toWorld.inverse().apply(at);
  const float u = (local.x - quad.offset.x) / quad.size.width;
  const float v = (local.y - quad.offset.y) / quad.size.height;
  // Written as a negation so that a NaN coordinate is rejected too.
  if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return 0;
  engine::Texture& texture = *quad.texture;
  const uint32_t* texels = texture.texels();
  if (!texels) return 0;
  // Image rows go top to bottom; the node's y goes up.
  const int x = std::clamp(static_cast<int>(quad.source.origin.x + u * quad.source.size.width), 0, texture.width() - 1);
  // With a 64-row source starting at 0, v = 0.25 reads row 48; v = 0 gives 64, which the clamp
  // brings back inside the texture.
  const int y = std::clamp(static_cast<int>(quad.source.origin.y + (1 - v) * quad.source.size.height), 0,
                           texture.height() - 1);
  const uint32_t texel = texels[static_cast<std::size_t>(y) * texture.width() + x];
  uint8_t bytes[4];
  std::copy_n(reinterpret_cast<const uint8_t*>(&texel), 4, bytes);
  // The quad's opacity counts as well, so a solid texel in a faded quad is see-through.
  return engine::multiplyBytes(bytes[3], quad.opacity);
}

uint8_t alphaAt(const Drawn& drawn, engine::Point at) {
  // Takes the strongest quad and does not add them up: two half-transparent layers still count as
  // half.
  uint8_t most = 0;
  for (const engine::DrawQuad& quad : drawn.quads) most = std::max(most, alphaAt(quad, at));
  return most;
}

std::string whyNotSeen(const engine::Node& node, engine::Point at) {
  // Goes upward from the node, so the nearest hidden or fully transparent one is named.
  for (const engine::Node* n = &node; n; n = n->parent()) {
    const std::string who = n == &node ? "it" : "its parent '" + n->name() + "'";
    if (!n->visible()) return who + " is hidden";
    if (n->opacity() == 0) return who + " has opacity 0";
  }
  const engine::Rect box = node.worldBoundingBox();
  if (box.size.width <= 0 || box.size.height <= 0) return "it has no size";
  if (!kDesignArea.contains(at)) return "it is off screen at " + place(at);
  // Starts from the topmost ancestor, so that nodes in other branches can be found covering this
  // one.
  const engine::Node* root = &node;
  while (root->parent()) root = root->parent();
  const std::vector<Drawn> drawn = drawnNodes(*root);
  bool above = false;
  for (const Drawn& d : drawn) {
    if (d.node == &node) {
      // An unseen tap zone stands for the picture drawn over it (a tie, a corn cob).
      if (alphaAt(d, at) == 0) return "";
      // Entries before this one lie beneath the node and cannot cover it.
      above = true;
      continue;
    }
    // Its own children (a glow, a label) are part of what the player sees of it.
    if (!above || isBelow(d.node, &node) || dynamic_cast<const engine::ParticleEmitter*>(d.node)) continue;
    // Alpha of 250 and up counts as cover, 249 does not. The first such node in drawing order is
    // named, which need not be the topmost.
    if (alphaAt(d, at) >= 250)
      return "it is under '" + d.node->name() + "' (" + (d.quads.empty() || !d.quads[0].texture ? std::string()
                                                          : d.quads[0].texture->name()) + ") at " + place(at);
  }
  return "";
}

}  // namespace harness
