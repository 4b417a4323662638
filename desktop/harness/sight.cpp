#include "sight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/particles.h"

namespace harness {

namespace {

uint8_t multiply255(uint32_t a, uint32_t b) {
  const uint32_t t = a * b + 128;
  return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

struct Visited {
  Drawn drawn;
  float globalZ = 0;
  std::size_t order = 0;
};

// The renderer's visit (engine/renderer.cpp), keeping which node drew what.
void visit(const engine::Node& node, const engine::Transform& parentToWorld, uint8_t parentOpacity,
           engine::Color parentTint, std::vector<Visited>& out) {
  if (!node.visible()) return;
  const uint8_t opacity = multiply255(parentOpacity, node.opacity());
  if (opacity == 0) return;
  const engine::Color own = node.color();
  const engine::Color tint{multiply255(parentTint.r, own.r), multiply255(parentTint.g, own.g),
                           multiply255(parentTint.b, own.b)};
  const engine::Transform toWorld = parentToWorld * node.nodeToParentTransform();
  const auto& children = node.children();
  std::size_t next = 0;
  for (; next < children.size() && children[next]->zOrder() < 0; ++next)
    visit(*children[next], toWorld, opacity, tint, out);
  engine::DrawList list;
  node.draw(list, toWorld, opacity, tint);
  out.push_back({{&node, list.quads()}, node.globalZOrder(), out.size()});
  for (; next < children.size(); ++next) visit(*children[next], toWorld, opacity, tint, out);
}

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
  visit(root, engine::Transform::identity(), 255, engine::Color{}, visited);
  std::stable_sort(visited.begin(), visited.end(),
                   [](const Visited& a, const Visited& b) { return a.globalZ < b.globalZ; });
  std::vector<Drawn> drawn;
  drawn.reserve(visited.size());
  for (Visited& v : visited) drawn.push_back(std::move(v.drawn));
  return drawn;
}

uint8_t alphaAt(const engine::DrawQuad& quad, engine::Point at) {
  if (!quad.texture || quad.additive || quad.size.width <= 0 || quad.size.height <= 0) return 0;
  const engine::Transform& m = quad.toWorld;
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-6f) return 0;  // scaled to nothing: not drawn
  const engine::Point local = quad.toWorld.inverse().apply(at);
  const float u = (local.x - quad.offset.x) / quad.size.width;
  const float v = (local.y - quad.offset.y) / quad.size.height;
  if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return 0;
  engine::Texture& texture = *quad.texture;
  const uint32_t* texels = texture.texels();
  if (!texels) return 0;
  // Image rows go top to bottom; the node's y goes up.
  const int x = std::clamp(static_cast<int>(quad.source.origin.x + u * quad.source.size.width), 0, texture.width() - 1);
  const int y = std::clamp(static_cast<int>(quad.source.origin.y + (1 - v) * quad.source.size.height), 0,
                           texture.height() - 1);
  const uint32_t texel = texels[static_cast<std::size_t>(y) * texture.width() + x];
  uint8_t bytes[4];
  std::copy_n(reinterpret_cast<const uint8_t*>(&texel), 4, bytes);
  return multiply255(bytes[3], quad.opacity);
}

uint8_t alphaAt(const Drawn& drawn, engine::Point at) {
  uint8_t most = 0;
  for (const engine::DrawQuad& quad : drawn.quads) most = std::max(most, alphaAt(quad, at));
  return most;
}

std::string whyNotSeen(const engine::Node& node, engine::Point at) {
  for (const engine::Node* n = &node; n; n = n->parent()) {
    const std::string who = n == &node ? "it" : "its parent '" + n->name() + "'";
    if (!n->visible()) return who + " is hidden";
    if (n->opacity() == 0) return who + " has opacity 0";
  }
  const engine::Rect box = node.worldBoundingBox();
  if (box.size.width <= 0 || box.size.height <= 0) return "it has no size";
  if (!kDesignArea.contains(at)) return "it is off screen at " + place(at);
  const engine::Node* root = &node;
  while (root->parent()) root = root->parent();
  const std::vector<Drawn> drawn = drawnNodes(*root);
  bool above = false;
  for (const Drawn& d : drawn) {
    if (d.node == &node) {
      // An unseen tap zone stands for the picture drawn over it (a tie, a corn cob).
      if (alphaAt(d, at) == 0) return "";
      above = true;
      continue;
    }
    // Its own children (a glow, a label) are part of what the player sees of it.
    if (!above || isBelow(d.node, &node) || dynamic_cast<const engine::ParticleEmitter*>(d.node)) continue;
    if (alphaAt(d, at) >= 250)
      return "it is under '" + d.node->name() + "' (" + (d.quads.empty() || !d.quads[0].texture ? std::string()
                                                          : d.quads[0].texture->name()) + ") at " + place(at);
  }
  return "";
}

}  // namespace harness
