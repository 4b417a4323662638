#pragma once
// Level 2, the girl's spa and hair style: nine tools one after another (scissors, shower,
// steamer, three hair dyes of which the right one is rubbed on, a hair flower from the item
// grid, a bowl of liquid, a flower tool, a jelly mask that is rubbed on, a nail colour from the
// grid), then the level-complete popup. Home, next and a hidden photo button work throughout.
#include <string>
#include <vector>

#include "levels/grooming/stage_level.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneHairStyle : public grooming::StageLevel {
 public:
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildSceneWithWorld<GamePlaySceneHairStyle>(); }

  GamePlaySceneHairStyle();

  bool setUp() override;
  void entered() override;
  // Flies item `imagePath` of `category` from `gridSprite` onto `target` and applies it there.
  void updateTexture(int category, const std::string& imagePath, engine::Sprite* gridSprite, engine::Sprite* target);

 private:
  // Touches (LevelBase): the stage tests, after home, next and the photo button; moves and lifts
  // go to the held tools.
  bool stageTouchBegan(TouchPoint touch) override;

  void layOutNodes();
  void pickUp(kit::RubbingTool& tool, const std::string& animation, int dragging);
  void endLevel();
  kit::RubbingTool dye_;
  kit::RubbingTool mask_;
};
