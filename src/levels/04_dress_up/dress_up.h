#pragma once
// Level 4, dress-up: free play with two characters, one on stage at a time. The switch at the top
// brings the girl or the boy; each has three categories of six items on two pages of three (girl:
// dresses, hair clips, purses; boy: vests, seven-piece suits, ties). A chosen item flies to the
// character, changes the body parts of its category and the character reacts. The level never
// ends by itself: the player leaves with home (the level map) or next (level 5), and may take
// photos on the way.
#include <array>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "levels/kit/item_grid.h"
#include "levels/grooming/grooming_level.h"
#include "photo/photo_capture.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneDressUp : public grooming::GroomingLevel {
 public:
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildSceneWithWorld<GamePlaySceneDressUp>(); }

  static constexpr int kCategoryCount = 3;
  static constexpr int kGirlOutfitPieces = 6;
  static constexpr int kSuitPieces = 7;

  GamePlaySceneDressUp();

  bool setUp() override;
  void entered() override;
  void enterTransitionFinished() override;

  // Flies item `item` (0..5) of `category`, picture `imagePath`, from `gridSprite` to the character
  // on stage (towards `target` for the girl, her base outfit; the boy's right sleeve for him) and
  // dresses the character with it.
  void updateTexture(int category, const std::string& imagePath, engine::Sprite* gridSprite, engine::Sprite* target,
                     int item);
  // Nothing to do here: these characters' eyes do not follow the finger.
  void resetEyesPosition() {}

 protected:
  bool& captureFlag() override { return captureEnabled_; }

 private:
  // The base-outfit piece items of `category` are flown towards (the girl's), or null.
  engine::Sprite* target(int category) const;
  // Touches (LevelBase). After home and next, the boy's switch, the photo button and the girl's
  // switch, the first whose box holds the tap (free play: only while a photo may be taken).
  void pressFreePlayButton(engine::Point world) override;
  bool stageTouchBegan(TouchPoint touch) override;
  void stageTouchMoved(TouchPoint touch) override;
  void stageTouchEnded(TouchPoint touch) override;

  struct Reaction;  // how a character answers an item
  static const Reaction kGirlReaction, kBoyReaction;
  void playIntro();
  void showGirl();
  void showBoy();
  // The grid and the photo set follow the character on stage: folders, category buttons, thumbnails.
  void takeGridOf(bool girl);
  void findGirlParts();
  void findBoyParts();
  void hideGirlOutfit();
  // The grid's part of a touch; false when the touch ends there (a category button or an arrow).
  bool gridTouch(engine::Point touch);
  void dressGirl(int category, const std::string& imagePath);
  void dressBoy(int category, int item);
  // The character holds `reaction`'s pose, answers, reacts and rests again.
  void react(engine::Timeline* timeline, const Reaction& reaction, int category);

  bool girlMode_ = true;
  bool boyMode_ = true;
  bool captureEnabled_ = false;
  engine::Ref<engine::Timeline> sceneTimeline_, charactersTimeline_, girlTimeline_, boyTimeline_, switchTimeline_,
      lanternTimeline_;
  // Nodes of root_'s tree, held weakly: null when the scene file lacks them or once they are gone.
  engine::WeakRef<engine::Node> characters_;
  engine::WeakRef<engine::Node> girl_;
  engine::WeakRef<engine::Node> boy_;
  engine::WeakRef<engine::Node> switch_;
  engine::WeakRef<engine::Node> girlButton_;
  engine::WeakRef<engine::Node> boyButton_;
  engine::WeakRef<engine::Node> girlPanel_;
  engine::WeakRef<engine::Node> boyPanel_;
  std::array<engine::WeakRef<engine::Sprite>, kGirlOutfitPieces> girlOutfit_{};
  engine::WeakRef<engine::Sprite> girlDress_;
  engine::WeakRef<engine::Sprite> girlFullDress_;
  engine::WeakRef<engine::Sprite> girlHairClip_;
  engine::WeakRef<engine::Sprite> girlPurse_;
  engine::WeakRef<engine::Sprite> boyVest_;
  std::array<engine::WeakRef<engine::Sprite>, kSuitPieces> boySuit_{};
  engine::WeakRef<engine::Sprite> boyTie_;
};
