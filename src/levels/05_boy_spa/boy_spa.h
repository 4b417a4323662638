#pragma once
// Level 5, the boy's spa: shaving foam, a shaver, a face mask rubbed on with the mask hand, a
// shower, a towel that rubs the face dry, one of three hairstyles combed in, a watch from the
// item grid, three taps that knot a tie and a tie pattern from the grid; then the
// level-complete popup. Home, next and a hidden photo button work throughout.
#include <string>

#include "levels/grooming/stage_level.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneBoySpa : public grooming::StageLevel {
 public:
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildSceneWithWorld<GamePlaySceneBoySpa>(); }

  GamePlaySceneBoySpa();

  bool setUp() override;
  void entered() override;
  // Flies item `imagePath` of `category` from `gridSprite` onto `target` and applies it there.
  void updateTexture(int category, const std::string& imagePath, engine::Sprite* gridSprite, engine::Sprite* target);

 private:
  // Touches (LevelBase): the stage tests, after home, next and the photo button; moves and lifts
  // go to the held tools.
  bool stageTouchBegan(TouchPoint touch) override;

  void levelStep(int step) override;
  // The comb's rub for the chosen hairstyle: it in, every other hair node out.
  kit::RubEffect combEffect() const;
  void playOn(engine::Timeline* timeline, const std::string& animation) const;
  void endLevel();

  int hairChoice_ = 0;  // the hairstyle chosen last: 0 none yet, 1..3
  bool laidOut_ = false;
  kit::RubbingTool mask_;
  kit::RubbingTool towel_;
  kit::RubbingTool comb_;
};
