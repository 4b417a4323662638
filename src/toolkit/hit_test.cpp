/*
 * Answers touch tests: a null node is never hit, and a node without a parent is tested against the
 * unchanged touch.
 */
#include "toolkit/hit_test.h"

using namespace engine;

namespace toolkit {

bool rectHolds(const Rect& rect, Point point) {
  return rect.holds(point);
}

Point inParentSpace(const Node* node, Point touch) {
  if (!node || !node->parent()) return touch;
  return node->parent()->toNode(touch);
}

bool boxHolds(const Node* node, Point touch) {
  return node && rectHolds(node->boundingBox(), inParentSpace(node, touch));
}

}  // namespace toolkit
