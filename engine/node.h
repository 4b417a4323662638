#pragma once
// The scene graph's node.
//
// Life of a node: created (make / a create function) → set up (its class's own set-up) →
// added to a parent → entered (when its scene starts running; `running()` becomes true and
// its actions, timers and timelines start advancing) → entering transition finished →
// exited (its scene stopped running, or it was removed) → cleaned up (actions, timers and
// event listeners dropped for good, so no closure outlives it) → released.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/object.h"

namespace engine {

class Action;
class DrawList;

class Node : public Object {
 public:
  static Ref<Node> create();
  ~Node() override;

  // Identity.
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // Placement in the parent's space (points). Anchor is a fraction of the content size.
  Point position() const { return position_; }
  void setPosition(Point p);
  void setPosition(float x, float y) { setPosition(Point{x, y}); }
  Point anchor() const { return anchor_; }
  void setAnchor(Point anchor);
  Size contentSize() const { return contentSize_; }
  virtual void setContentSize(Size size);
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  // Both axes; scale() reads the x scale.
  float scale() const { return scaleX_; }
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy);
  void setScaleX(float sx) { setScale(sx, scaleY_); }
  void setScaleY(float sy) { setScale(scaleX_, sy); }
  // Degrees, clockwise.
  float rotation() const { return rotation_; }
  void setRotation(float degrees);

  // Appearance. Opacity 0..255 and tint are inherited down the tree (multiplied).
  uint8_t opacity() const { return opacity_; }
  void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }

  // Drawing order: siblings by z-order, then by the order they were added; the global
  // z-order, when not 0, sorts across the whole scene (higher on top).
  int zOrder() const { return zOrder_; }
  void setZOrder(int z);
  float globalZOrder() const { return globalZOrder_; }
  void setGlobalZOrder(float z) { globalZOrder_ = z; }
  // Arrival order among siblings (set by add, and by setZOrder).
  uint64_t arrival() const { return arrival_; }

  // Tree. The parent owns its children.
  Node* parent() const { return parent_; }
  void add(const Ref<Node>& child, int z);
  void add(const Ref<Node>& child) { add(child, child ? child->zOrder() : 0); }
  // Removes this node from its parent; with cleanUp its actions, timers and listeners go too.
  void removeFromParent(bool cleanUp = true);
  void remove(Node* child, bool cleanUp = true);
  void removeAllChildren(bool cleanUp = true);
  // The first direct child with this name, or null. Does not record a missing event.
  Node* child(const std::string& name) const;
  // A child found by path ("a/b/c", each step a direct child), or null.
  Node* findPath(const std::string& path) const;
  // Direct children, sorted by drawing order.
  const std::vector<Ref<Node>>& children() const;
  std::size_t childCount() const { return children_.size(); }
  // The scene this node is in (the root of its tree), or null.
  Node* root();

  // Space conversions.
  Transform nodeToParentTransform() const;
  Transform nodeToWorldTransform() const;
  Transform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Point toWorld(Point local) const { return nodeToWorldTransform().apply(local); }
  Point toNode(Point world) const { return worldToNodeTransform().apply(world); }
  // (0, 0, content size) in the parent's space.
  Rect boundingBox() const;
  // The bounding box mapped into world space.
  Rect worldBoundingBox() const;

  // Actions (see action.h; defined in action.cpp, with the runner they hand to). Run on a node
  // that is not running, an action starts when the node is entered.
  void run(const Ref<Action>& action);
  void stopAllActions();
  // Stops the actions of this node and of every node below it: what a scene that is leaving
  // does, so that nothing it started speaks during the fade or into the next scene.
  void stopActionsOfTree();
  void stopAction(Action* action);
  void stopActionsByTag(int tag);
  std::size_t runningActionCount() const;

  // Timers keyed by name (see scheduler.h; defined in scheduler.cpp); a timer of a node that is
  // not running waits.
  void scheduleOnce(const std::string& key, double delay, std::function<void()> callback);
  // Every `interval` seconds (0: every frame; at most once a frame), with the seconds since the
  // interval it fires for began.
  void scheduleRepeating(const std::string& key, double interval, std::function<void(double)> callback);
  void unschedule(const std::string& key);
  void unscheduleAll();
  // Called every frame while running, before actions; one per node.
  void scheduleUpdate(std::function<void(double)> update);

  // Lifecycle, see the top of this file. Overrides must call the base.
  virtual void entered();
  virtual void enterTransitionFinished();
  virtual void exitTransitionStarted();
  virtual void exited();
  // Stops actions, timers and listeners of this node and its subtree for good.
  virtual void cleanUp();
  // The game is about to end with this node's scene up (SceneController::end): the scene is never
  // left, so what it still owes outside the game it hands over here. Called on the running scene
  // and its direct children; no base call needed.
  virtual void gameEnding() {}
  bool running() const { return running_; }

  // What keeps work for nodes (the action runner, the scheduler, the event dispatcher) sits above
  // the node: each hands in, when it is made, how to drop what it keeps for one node, and a
  // node's clean-up and its destructor call them, in this order.
  enum class Keeper { Actions, Timers, Listeners };
  static void setDropper(Keeper keeper, void (*drop)(Node* node));

  // Drawing: adds this node's own picture (not its children's) to the list.
  // `toWorld` is this node's node-to-world transform; opacity and tint are the inherited ones.
  virtual void draw(DrawList& list, const Transform& toWorld, uint8_t opacity, Color tint) const;

 public:
  Node();

 private:
  void sortChildren() const;
  // Every keeper drops what it keeps for this node.
  void dropKept();

  std::string name_;
  int tag_ = -1;
  Point position_;
  Point anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  uint8_t opacity_ = 255;
  Color color_;
  bool visible_ = true;
  int zOrder_ = 0;
  float globalZOrder_ = 0;
  uint64_t arrival_ = 0;
  Node* parent_ = nullptr;
  mutable std::vector<Ref<Node>> children_;
  mutable bool childrenSorted_ = true;
  bool running_ = false;
  bool transitionFinished_ = false;
};

// Finds a descendant by name anywhere below `node` (depth first), or null.
Node* findDescendant(const Node* node, const std::string& name);

}  // namespace engine
