#pragma once
// Level 9, the shop. The girl comes in pushing a trolley; shelves of twelve goods fill a
// background two screens wide that the arrows scroll between its halves. The list beside the
// shelves shows four goods at a time; each listed good dragged into the trolley is ticked off
// and the next one is listed. Twelve goods in: the level-complete popup. Nothing can go wrong: a
// good dropped anywhere but on the trolley goes back to its shelf. Home and next answer always.
//
// The flags, the goods and their scripts are the tables of shopping_stages.h; this class wires
// them to the touches.
#include "levels/kit/drag_pieces.h"
#include "levels/errands/errand_level.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneShopping : public errands::ErrandLevel {
 public:
  // A scene with a physics world holding the level's layer; null if the layer cannot be set up.
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildSceneWithWorld<GamePlaySceneShopping>(); }
  GamePlaySceneShopping();

  bool setUp() override;
  void entered() override;
  void enterTransitionFinished() override;

 protected:
  void levelStep(int step) override;

 private:
  // Touches (LevelBase): the stage tests, after home and next; the goods are carried.
  bool stageTouchBegan(TouchPoint touch) override;
  int placed_ = 0;
  kit::DragPieces goods_;
};
