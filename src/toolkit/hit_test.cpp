#include "toolkit/hit_test.h"

using namespace engine;

namespace toolkit {

bool rectHolds(const Rect& rect, Point point) {
  return rect.size.width > 0 && rect.size.height > 0 && rect.contains(point);
}

Point inParentSpace(const Node* node, Point touch) {
  if (!node || !node->parent()) return touch;
  return node->parent()->toNode(touch);
}

bool boxHolds(const Node* node, Point touch) {
  return node && rectHolds(node->boundingBox(), inParentSpace(node, touch));
}

}  // namespace toolkit
