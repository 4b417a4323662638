#pragma once
// Level 7, the cinema counter. The player makes popcorn (three taps pull the kernels off a corn
// cob, then the salt, the lid and the machine's start), fills two glasses at the juice machine
// and hands them to the girl and the boy, gives the girl the popcorn box, picks two seats on the
// seat plan and confirms each on the code panel (a ticket is printed for each), and pays by
// dragging three bank notes into the money machine, which prints a receipt. Then the
// level-complete popup opens. Home and next answer in every stage.
//
// One chain of tap stages: a flag opens each, the previous stage's script sets it at its end
// together with a looping "...Ready" hint and sometimes a pointing hand. Only the notes are
// dragged. The flags and the stages are the tables of juice_stages.h; this class wires them to
// the touches.
#include "levels/kit/drag_pieces.h"
#include "levels/errands/errand_level.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneJuice : public errands::ErrandLevel {
 public:
  // A scene with a physics world holding the level's layer; null if the layer cannot be set up.
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildSceneWithWorld<GamePlaySceneJuice>(); }
  GamePlaySceneJuice();

  bool setUp() override;
  void entered() override;

 protected:
  void levelStep(int step) override;

 private:
  // Touches (LevelBase): the finger sparkle, home and next, then the stage tests; the notes
  // are carried.
  void fingerDown(TouchPoint touch) override { restartSparkle(touch.at); }
  bool stageTouchBegan(TouchPoint touch) override;

  engine::Ref<engine::Sprite> home_;
  engine::Ref<engine::Sprite> next_;
  kit::DragPieces notes_;
};
