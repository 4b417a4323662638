/*
 * Keeps a tree in which a parent holds references to its children and each child a plain pointer
 * back. Adding to a running node enters the child at once; removing a running one calls exited(),
 * then any clean-up, then unlinks it. Lifecycle calls walk down over copies of the child list,
 * since an override may change the tree. Sorting is put off: a change clears a flag, and
 * children() sorts when next asked.
 */
#include "engine/node.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {
// One counter serves all nodes, so a later arrival has the higher number; 0 is left for nodes not
// yet added or reordered.
uint64_t nextArrival = 1;
// By Keeper; a keeper not made yet keeps nothing. Plain pointers: nodes still alive at exit
// reach them from their destructors.
std::array<void (*)(Node*), static_cast<std::size_t>(Node::Keeper::Listeners) + 1> droppers{};
}  // namespace

void Node::setDropper(Keeper keeper, void (*drop)(Node* node)) { droppers[static_cast<std::size_t>(keeper)] = drop; }

void Node::dropKept() {
  for (auto* drop : droppers)
    if (drop) drop(this);
}

Node::Node() = default;

Node::~Node() {
  // A node that dies without its clean-up (its parent was simply dropped) must leave nothing
  // behind that could call into it.
  dropKept();
  // A child that someone else still references outlives this node and must not point to a dead
  // parent.
  for (auto& child : children_) child->parent_ = nullptr;
}

Ref<Node> Node::create() { return make<Node>(); }

void Node::setPosition(Point p) { position_ = p; }
void Node::setAnchor(Point anchor) { anchor_ = anchor; }
void Node::setContentSize(Size size) { contentSize_ = size; }
void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
}
void Node::setRotation(float degrees) { rotation_ = degrees; }

void Node::setZOrder(int z) {
  zOrder_ = z;
  // The new number puts the node last among siblings of equal z: with A, B, C all at 0, calling
  // setZOrder(0) on A gives B, C, A.
  arrival_ = nextArrival++;
  if (parent_) parent_->childrenSorted_ = false;
}

void Node::add(const Ref<Node>& child, int z) {
  // A child that already has a parent is left where it is, so moving one takes a removal first.
  if (!child || child.get() == this || child->parent_) return;
  child->parent_ = this;
  child->zOrder_ = z;
  child->arrival_ = nextArrival++;
  children_.push_back(child);
  childrenSorted_ = false;
  // The child is linked by now, so its entered() can reach the parent. One that joins after the
  // transition gets both calls, as its siblings did.
  if (running_) {
    child->entered();
    if (transitionFinished_) child->enterTransitionFinished();
  }
}

void Node::removeFromParent(bool cleanUp) {
  if (parent_) parent_->remove(this, cleanUp);
}

void Node::remove(Node* child, bool cleanUp) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const Ref<Node>& c) { return c.get() == child; });
  if (it == children_.end()) return;
  Ref<Node> keep = *it;  // alive until the end of the frame at least
  // Both calls run while parent_ is still set, so overrides can still reach the tree above.
  if (keep->running_) keep->exited();
  if (cleanUp) keep->cleanUp();
  // exited() of a subclass may already have moved the child elsewhere.
  auto again = std::find(children_.begin(), children_.end(), keep);
  if (again == children_.end()) return;
  keep->parent_ = nullptr;
  children_.erase(again);
}

void Node::removeAllChildren(bool cleanUp) {
  // With the list moved out first, a node that an exited() override adds here lands in the new
  // list and stays.
  auto old = std::move(children_);
  children_.clear();
  for (auto& child : old) {
    if (child->running_) child->exited();
    if (cleanUp) child->cleanUp();
    child->parent_ = nullptr;
  }
}

Node* Node::child(const std::string& name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::findPath(const std::string& path) const {
  const Node* at = this;
  std::size_t start = 0;
  // Empty steps are skipped, so "a//b" finds the same node as "a/b" and an empty path gives this
  // node. A step without a match makes `at` null and ends the walk.
  while (at && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!step.empty()) at = at->child(step);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Node*>(at);
}

void Node::sortChildren() const {
  if (childrenSorted_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
    if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
    return a->arrival_ < b->arrival_;
  });
  childrenSorted_ = true;
}

// Returns the live list, so adding or removing children while looping over it invalidates the
// iterators; copy it first.
const std::vector<Ref<Node>>& Node::children() const {
  sortChildren();
  return children_;
}

Node* Node::root() {
  Node* at = this;
  while (at->parent_) at = at->parent_;
  return at;
}

Transform Node::nodeToParentTransform() const {
  const Point anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  // Acts on a point from right to left: anchor to the origin, scale, rotate, then move. In a 100
  // by 50 node with anchor (0.5, 0.5), the local point (50, 25) lands on position_ whatever the
  // scale or rotation.
  return Transform::translation(position_.x, position_.y) * Transform::rotation(rotation_) *
         Transform::scaling(scaleX_, scaleY_) * Transform::translation(-anchorPoints.x, -anchorPoints.y);
}

Transform Node::nodeToWorldTransform() const {
  Transform t = nodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::boundingBox() const { return nodeToParentTransform().apply(Rect{{0, 0}, contentSize_}); }

Rect Node::worldBoundingBox() const { return nodeToWorldTransform().apply(Rect{{0, 0}, contentSize_}); }

void Node::entered() {
  running_ = true;
  // The checks skip a child that a sibling's entered() has removed, and one removed and added
  // back, which add() has already entered.
  auto copy = children_;
  for (auto& c : copy)
    if (c->parent_ == this && !c->running_) c->entered();
}

void Node::enterTransitionFinished() {
  transitionFinished_ = true;
  auto copy = children_;
  for (auto& c : copy)
    if (c->parent_ == this) c->enterTransitionFinished();
}

void Node::exitTransitionStarted() {
  auto copy = children_;
  for (auto& c : copy)
    if (c->parent_ == this) c->exitTransitionStarted();
}

void Node::exited() {
  running_ = false;
  transitionFinished_ = false;
  auto copy = children_;
  for (auto& c : copy)
    if (c->parent_ == this && c->running_) c->exited();
}

void Node::cleanUp() {
  dropKept();
  auto copy = children_;
  for (auto& c : copy) c->cleanUp();
}

void Node::draw(DrawList&, const Transform&, uint8_t, Color) const {}

// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// wins over the second child itself.
Node* findDescendant(const Node* node, const std::string& name) {
  if (!node) return nullptr;
  for (const auto& c : node->children()) {
    if (c->name() == name) return c.get();
    if (Node* found = findDescendant(c.get(), name)) return found;
  }
  return nullptr;
}

}  // namespace engine
