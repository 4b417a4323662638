#pragma once
// Level 1, item collection. The boy phones the girl; after the call she thinks of the things she
// needs and the player drags each one into a basket: four from the shelf (one right item out of
// four look-alikes per group) into basket 1, then seven, one at a time, into basket 2. The first
// finger movement after the seventh of those counts ends the level with the level-complete popup.
// Home leaves for the level map, next for level 2, at any moment before the end.
//
// Each step is a stage: a flag opens it and the previous stage's script sets it at its end. The
// flags and the stages are the tables of collection_stages.h; this class wires them to the
// touches, and the items move by the one drag of the kit (kit/drag.h).
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "levels/level_base.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneCollection : public levels::LevelBase {
 public:
  GamePlaySceneCollection() : LevelBase("sounds/selection.mp3") {}
  // The level in a scene with a physics world (unused here); null if it cannot be set up.
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildScene<GamePlaySceneCollection>(true); }

  bool setUp() override;
  void entered() override;

 protected:
  // Taps hit a node's box in its parent's space at the world point of the touch.
  bool stageHit(const engine::Node* node, engine::Point world) const override;
  void burst() override;

 private:
  // A finished level takes no touch; any other touch is claimed.
  bool takesTouches() const override;
  void fingerDown(TouchPoint touch) override;
  bool stageTouchBegan(TouchPoint touch) override;
  void stageTouchMoved(TouchPoint touch) override;
  void stageTouchEnded(TouchPoint touch) override;

  void findNodes();
  // Stage tests of touch began, in their fixed order.
  void testShelf(engine::Point world);
  void testSecondBasket(engine::Point world);
  void finishLevel();

  bool laidOut_ = false;
  engine::Ref<engine::Sprite> home_;
  engine::Ref<engine::Sprite> next_;
  engine::Ref<engine::ParticleEmitter> burst_;
  engine::Ref<engine::ParticleEmitter> sparkle_;
  engine::Ref<engine::Node> root_;
};
