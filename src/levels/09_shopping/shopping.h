#pragma once
// Level 9, the shop. The girl comes in pushing a trolley; shelves of twelve goods fill a
// background two screens wide that the arrows scroll between its halves. The list beside the
// shelves shows four goods at a time; each listed good dragged into the trolley is ticked off
// and the next one is listed. Twelve goods in: the level-complete popup. Nothing can go wrong: a
// good dropped anywhere but on the trolley goes back to its shelf. Home and next answer always.
//
// The goods and their scripts are the tables of shopping_stages.h; this class wires them to the
// touches.
#include "levels/errands/drag_pieces.h"
#include "levels/errands/errand_level.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneShopping : public errands::ErrandLevel {
 public:
  static constexpr int kGoods = 12;

  // A scene with a physics world holding the level's layer; null if the layer cannot be set up.
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildSceneWithWorld<GamePlaySceneShopping>(); }
  GamePlaySceneShopping();

  // Flags, all false at set-up. Good i may be picked up (it is on the list) with available1 + i - 1,
  // and is in the finger with held1 + i - 1.
  enum Flag : int {
    available1, available2, available3, available4, available5, available6,
    available7, available8, available9, available10, available11, available12,
    held1, held2, held3, held4, held5, held6, held7, held8, held9, held10, held11, held12,
    forwardAllowed,  // the left half shows, at rest: its goods and the forward arrow answer
    backAllowed,     // the right half shows, at rest: its goods and the back arrow answer
    flagCount
  };

  // The level's own script steps (levels::call).
  enum Step : int {
    countPlaced,       // one more good in the trolley; the twelfth opens the popup
    shakeForwardArrow, // the forward arrow invites with a shake
    sparkOn1, sparkOn2, sparkOn3, sparkOn4,
    sparkOff1, sparkOff2, sparkOff3, sparkOff4,
  };

  bool setUp() override;
  void entered() override;
  void enterTransitionFinished() override;

 protected:
  void levelStep(int step) override;

 private:
  // Touches (LevelBase): the stage tests, after home and next; the goods are carried.
  bool stageTouchBegan(TouchPoint touch) override;
  int placed_ = 0;
  errands::DragPieces goods_;
};
