#pragma once
// What every level scene has, whichever family it is of: the scene's physics world (nothing in a
// level has a body, but the world's edge box is kept), home and next, the sound of leaving, and
// the level-complete popup that shrinks home and next away. Where a level goes is the scene
// order's (app/scene_order.h); how it leaves is the one rule of toolkit::prepareToLeave.
#include "engine/node.h"
#include "engine/scene.h"
#include "toolkit/load_ad.h"

namespace levels {

class LevelBase : public loadAd {
 public:
  // Handed the scene's world before set-up (toolkit::buildSceneWithWorld).
  void setPhysicsWorld(engine::PhysicsWorld* world) { world_ = world; }

 protected:
  explicit LevelBase(const char* leaveSound) : leaveSound_(leaveSound) {}

  engine::PhysicsWorld* physicsWorld() const { return world_; }
  // The world's edge box of the visible size, `extraHeight` points taller, on a centred node
  // "edgeBox" at z-order 0.
  void addEdgeBox(float extraHeight = 0);
  // Home and next, for the popup to shrink away; either may be null.
  void setControls(engine::Node* home, engine::Node* next);

  // Leaves for level `level` (1..10), or home to the level map, with the level's leave sound.
  void leaveToLevel(unsigned level);
  void leaveHome();
  // The level-complete popup for `level` at z-order 20; after `showAfter` seconds it shows its
  // stars and home and next shrink to nothing. False when the popup could not be made.
  bool openLevelUp(unsigned level, double showAfter);

 private:
  engine::PhysicsWorld* world_ = nullptr;
  const char* leaveSound_;
  engine::WeakRef<engine::Node> homeControl_, nextControl_;
};

}  // namespace levels
