#pragma once
// Level 4, dress-up: free play with two characters, one on stage at a time. The switch at the top
// brings the girl or the boy; each has three categories of six items on two pages of three (girl:
// dresses, hair clips, purses; boy: vests, seven-piece suits, ties). A chosen item flies to the
// character, changes the body parts of its category and the character reacts. The level never
// ends by itself: the player leaves with home (the level map) or next (level 5), and may take
// photos on the way.
#include <array>
#include <string>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "levels/grooming/free_play_level.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneDressUp : public grooming::FreePlayLevel {
 public:
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildSceneWithWorld<GamePlaySceneDressUp>(); }

  static constexpr int kCategoryCount = 3;
  static constexpr int kGirlOutfitPieces = 6;
  static constexpr int kSuitPieces = 7;

  GamePlaySceneDressUp();

  bool setUp() override;
  void entered() override;
  void enterTransitionFinished() override;

 private:
  // Flies item `item` (0..5) of `category`, picture `imagePath`, from `gridSprite` to the character
  // on stage (towards `target` for the girl, her base outfit; the boy's right sleeve for him) and
  // dresses the character with it.
  void updateTexture(int category, const std::string& imagePath, engine::Sprite* gridSprite, engine::Sprite* target,
                     int item);
  // The base-outfit piece items of `category` are flown towards (the girl's), or null.
  engine::Sprite* target(int category) const;
  void applyItem(int category, int item, engine::Sprite* thumbnail) override;
  // Touches (FreePlayLevel). After home and next, the boy's switch, the photo button and the
  // girl's switch, the first whose box holds the tap (free play: only while a photo may be taken).
  void pressFreePlayButton(engine::Point world) override;

  void showGirl();
  void showBoy();
  void findGirlParts();
  void findBoyParts();
  void hideGirlOutfit();
  void dressGirl(int category, const std::string& imagePath);
  void dressBoy(int category, int item);

  // Nodes of the tree, held weakly: null when the scene file lacks them or once they are gone.
  std::array<engine::WeakRef<engine::Sprite>, kGirlOutfitPieces> girlOutfit_{};
  // By category, as dress_up_stages.h lists them.
  std::array<engine::WeakRef<engine::Sprite>, kCategoryCount> girlPieces_{};
  std::array<engine::WeakRef<engine::Sprite>, kCategoryCount> girlHidden_{};
  std::array<std::array<engine::WeakRef<engine::Sprite>, kSuitPieces>, kCategoryCount> boyPieces_{};
};
