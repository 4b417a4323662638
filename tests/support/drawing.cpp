/*
 * Gives tests a plain node to draw and collects the quads one node emits into a fresh list, so
 * drawing can be checked without a renderer.
 */
#include "support/drawing.h"

namespace tovarin::testing {

void ColourQuad::draw(engine::DrawList& list, const engine::Transform& toWorld, uint8_t opacity,
                      engine::Color tint) const {
  engine::DrawQuad quad;
  quad.size = contentSize();
  quad.toWorld = toWorld;
  quad.opacity = opacity;
  quad.tint = tint;
  list.add(std::move(quad));
}

engine::Ref<ColourQuad> colourQuad(engine::Color colour, engine::Size size, engine::Point position) {
  engine::Ref<ColourQuad> quad = engine::make<ColourQuad>();
  quad->setColor(colour);
  quad->setContentSize(size);
  quad->setPosition(position);
  return quad;
}

std::vector<engine::DrawQuad> drawnQuads(const engine::Node& node) {
  engine::DrawList list;
  // Starts at full opacity with a default tint, so nothing inherited from the parents shows except
  // their transform.
  node.draw(list, node.nodeToWorldTransform(), 255, engine::Color{});
  return list.quads();
}

}  // namespace tovarin::testing
