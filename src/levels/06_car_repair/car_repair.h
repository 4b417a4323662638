#pragma once
// Level 6, the car workshop. A bar of five job buttons offers, one after the other: the hammer
// (a watched script), the tools (dragged one by one onto their outlines on the car, then the
// tool box is tapped), the paint brushes (one rubbed over the car until its colour is fully
// on), the stickers (one chosen from a grid flies onto the car) and the air pump, after which
// the car drives to a red light and the player taps the girl so that she gets in. Then the
// level-complete popup opens. Home and next answer in every stage.
//
// Each job is a stage: a flag opens it, the previous stage's script sets that flag at its end
// together with a looping hint on the button bar. The flags and the stages are the tables of
// car_repair_stages.h; this class wires them to the touches.
#include "levels/kit/choice_flight.h"
#include "levels/kit/drag_pieces.h"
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
  void stageTouchMoved(TouchPoint touch) override;
  void stageTouchEnded(TouchPoint touch) override;

  void pickUpBrush(engine::Point at);
  void paint(engine::Point world);
  void completeColour(std::size_t brush);
  void putBrushesDown();

  int stickerIndex_ = 0;
  // Strokes of each brush's colour, 0..255 (its opacity by the count; -1: not yet read from
  // the layer). What is drawn follows it (levels/kit/rubbed_look.h).
  int strokes_[3] = {-1, -1, -1};
  kit::DragPieces tools_;
  kit::ChoiceFlight stickers_;
};
