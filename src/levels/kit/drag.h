#pragma once
// The one drag of the levels: a held node follows the finger, and it has reached what it is
// dragged onto when the two world bounding boxes meet (so nodes of different parents compare,
// and a layer squashed by a banner maps both alike). The pieces, the rubbing tools, the brushes
// and level 1's items all move this way. The kit's pieces, choices and brushes are picked up by
// `inside`, from a point of the level's layer; level 1's taps and the grooming tools' take the
// world point to toolkit::boxHolds instead.
#include "engine/geometry.h"
#include "engine/node.h"

namespace kit {

// Whether the layer point `at` is in `node`'s bounding box; a box without an area holds nothing
// (toolkit::rectHolds).
bool inside(const engine::Node& layer, const engine::Node* node, engine::Point at);
// Whether the world bounding boxes of `a` and `b` intersect; false when either is null.
bool overlaps(const engine::Node* a, const engine::Node* b);
// `held` (null: nothing) goes under the finger at the world point `world`, in its parent's
// space, and the answer is whether it now overlaps `target`.
bool follow(engine::Node* held, engine::Point world, const engine::Node* target);

}  // namespace kit
