#include "levels/kit/drag.h"

#include "toolkit/hit_test.h"

using namespace engine;

namespace kit {
namespace {
// The layer point `at` in the space of `node`'s parent, where its bounding box is; a child of the
// layer takes it as it is.
Point inParentOf(const Node& layer, const Node* node, Point at) {
  const Node* parent = node ? node->parent() : nullptr;
  if (!parent || parent == &layer) return at;
  return parent->toNode(layer.toWorld(at));
}
}  // namespace

bool inside(const Node& layer, const Node* node, Point at) {
  return node && toolkit::rectHolds(node->boundingBox(), inParentOf(layer, node, at));
}

bool overlaps(const Node* a, const Node* b) {
  return a && b && a->worldBoundingBox().intersects(b->worldBoundingBox());
}

bool follow(Node* held, Point world, const Node* target) {
  if (!held) return false;
  held->setPosition(toolkit::inParentSpace(held, world));
  return overlaps(held, target);
}

}  // namespace kit
