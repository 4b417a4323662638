#pragma once
// Level 6, the car workshop. A bar of five job buttons offers, one after the other: the hammer
// (a watched script), the tools (dragged one by one onto their outlines on the car, then the
// tool box is tapped), the paint brushes (one rubbed over the car until its colour is fully
// on, kit::RubRows), the stickers (one chosen from a grid flies onto the car) and the air pump, after which
// the car drives to a red light and the player taps the girl so that she gets in. Then the
// level-complete popup opens. Home and next answer in every stage.
//
// Each job is a stage: a flag opens it, the previous stage's script sets that flag at its end
// together with a looping hint on the button bar. The flags and the stages are the tables of
// car_repair_stages.h; this class wires them to the touches.
#include "levels/kit/choice_flight.h"
#include "levels/kit/drag_pieces.h"
#include "levels/kit/rubbing.h"
#include "levels/errands/errand_level.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneCarRepairing : public errands::ErrandLevel {
 public:
  // A scene with a physics world holding the level's layer; null if the layer cannot be set up.
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildSceneWithWorld<GamePlaySceneCarRepairing>(); }
  GamePlaySceneCarRepairing();

  bool setUp() override;
  void entered() override;
  void enterTransitionFinished() override;

 private:
  // Touches (LevelBase): the stage tests, after home and next.
  bool stageTouchBegan(TouchPoint touch) override;

  // A brush rubbing: its colour comes to the front and its spray (may be null) runs.
  void paint(const kit::RubRow& brush, engine::ParticleEmitter* spray, bool rubbing);

  int stickerIndex_ = 0;
  kit::DragPieces tools_;
  kit::RubRows brushes_;
  kit::ChoiceFlight stickers_;
};
