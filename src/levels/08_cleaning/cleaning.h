#pragma once
// Level 8, the living-room cinema. A waiter brings popcorn for the girl and juice for the boy;
// the player drags five pieces together into 3D glasses for the boy, taps ten stars and lamps
// onto the projector screen, mounts two film reels and takes a photo with the camera; then
// chooses a picture for the frame, throws three pieces of rubbish into the bin, sweeps the
// floor, snips the sofa's hole with the scissors, chooses a patch for it and sews it on with
// the needle. Then the level-complete popup opens. Home and next answer in every stage.
//
// Each step is a stage: a flag opens it and the previous stage's script sets it at its end,
// usually with a looping hint on the scene timeline. The flags and the stages are the tables of
// cleaning_stages.h; this class wires them to the touches.
#include "levels/kit/choice_flight.h"
#include "levels/kit/drag_pieces.h"
#include "levels/kit/rubbing.h"
#include "levels/errands/errand_level.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneCleaning : public errands::ErrandLevel {
 public:
  // A scene with a physics world holding the level's layer; null if the layer cannot be set up.
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildSceneWithWorld<GamePlaySceneCleaning>(); }
  GamePlaySceneCleaning();

  bool setUp() override;
  void entered() override;
  void enterTransitionFinished() override;

  // The two mounted reels spin, 180 degrees each 0.6 s, until the scene goes.
  void rotate();

 protected:
  void levelStep(int step) override;

 private:
  // Touches (LevelBase): the stage tests, after home and next.
  bool stageTouchBegan(TouchPoint touch) override;

  // The floor brush sweeping: its dust (may be null) flies.
  static void flyDust(engine::ParticleEmitter* dust, bool sweeping);

  int choiceIndex_ = 0;
  kit::DragPieces glasses_;
  kit::DragPieces items_;
  kit::RubRows sweep_;
  kit::ChoiceFlight pictures_;
  kit::ChoiceFlight patches_;
};
