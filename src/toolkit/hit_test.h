#pragma once
// The one hit test of the game's scenes: no area, no hit. A button scaled to 0 (as the
// level-complete popup leaves home and next) is not there to be tapped.
#include "engine/geometry.h"
#include "engine/node.h"

namespace toolkit {

// True when `rect` has an area and holds `point` (engine::Rect::holds).
bool rectHolds(const engine::Rect& rect, engine::Point point);
// True when the bounding box of `node` (in its parent's space), shown or not, holds the world
// point `touch`.
bool boxHolds(const engine::Node* node, engine::Point touch);
// The world point `touch` in the space of `node`'s parent (the space its bounding box is in).
engine::Point inParentSpace(const engine::Node* node, engine::Point touch);

}  // namespace toolkit
