#pragma once
// Small helpers for tests about what gets drawn.
#include <vector>

#include "engine/draw_list.h"
#include "engine/node.h"

namespace tovarin::testing {

// A node that fills its content size with its (inherited) tint.
class ColourQuad : public engine::Node {
 public:
  void draw(engine::DrawList& list, const engine::Transform& toWorld, uint8_t opacity,
            engine::Color tint) const override;
};

// A `size` quad of `colour` with its bottom left corner at `position`.
engine::Ref<ColourQuad> colourQuad(engine::Color colour, engine::Size size, engine::Point position);

// The quads `node` itself draws where it stands (its children left out).
std::vector<engine::DrawQuad> drawnQuads(const engine::Node& node);

}  // namespace tovarin::testing
