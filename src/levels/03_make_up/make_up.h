#pragma once
// Level 3, make-up: free play on the girl's face. Four category buttons open an item panel of
// twelve items each (cheek blush, eye shadow, lip colour, eye lenses) on four pages of three; a
// chosen item flies onto her face, she reacts, and the panel closes. Her eyes follow the finger.
// The level never ends by itself: the player leaves with home (the level map) or next (level 4),
// and may take photos on the way.
#include <array>
#include <string>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "levels/grooming/free_play_level.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneMakeUp : public grooming::FreePlayLevel {
 public:
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildSceneWithWorld<GamePlaySceneMakeUp>(); }

  static constexpr int kCategoryCount = 4;
  static constexpr float kEyeRange = 2.0f;

  GamePlaySceneMakeUp();

  bool setUp() override;
  void entered() override;
  void enterTransitionFinished() override;

 private:
  // Flies item `imagePath` of `category` from `gridSprite` onto `target` and applies it there.
  void updateTexture(int category, const std::string& imagePath, engine::Sprite* gridSprite, engine::Sprite* target);
  // Puts the eyes back where they were when the scene was entered.
  void resetEyesPosition() override;
  // The face node items of `category` (0..3) land on, or null.
  engine::Sprite* target(int category) const;
  void applyItem(int category, int item, engine::Sprite* thumbnail) override;
  // Touches (FreePlayLevel): the eyes follow the finger while the touch gate is open.
  bool stageTouchBegan(TouchPoint touch) override;
  void stageTouchMoved(TouchPoint touch) override;
  void moveEyes(engine::Point towards);

  // The lenses' category: its face node is the eyes.
  static constexpr int kEyes = 3;

  // Nodes of the tree, held weakly: null when the scene file lacks them or once they are gone.
  std::array<engine::WeakRef<engine::Sprite>, kCategoryCount> targets_{};
  engine::Point eyesRest_;
};
