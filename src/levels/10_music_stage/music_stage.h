#pragma once
// Level 10, the music show. The player builds a show one step at a time: three decorations for
// the stage, two treats for the little drummer, three parts of a piano, a violin wiped clean and
// strung, four parts of a drum kit and a drum skin mended with the hammer; then a drum design and
// sunglasses for the girl and the boy from the item grid, seven songs into the song book, and a
// photo with the camera, which opens the photo scene. Only one step is ever ready; a piece let go
// anywhere but on its place goes home and its hint starts again.
//
// The flags and tasks 0 to 15 are the tables of music_stage_stages.h, the grid, the song book and
// the end those of music_stage_finale_stages.h; this class wires them to the touches
// (music_stage.cpp) and runs the finale's own steps (music_stage_finale.cpp).
#include <array>
#include <string>

#include "engine/particles.h"
#include "engine/sprite.h"
#include "levels/kit/drag_pieces.h"
#include "levels/errands/errand_level.h"
#include "levels/kit/item_grid.h"
#include "levels/kit/rubbing.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneMusicStage : public errands::ErrandLevel {
 public:
  // A scene with a physics world holding the level's layer; null if the layer cannot be set up.
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildSceneWithWorld<GamePlaySceneMusicStage>(); }
  GamePlaySceneMusicStage();

  bool setUp() override;
  void entered() override;

  // The grid (its current page of its current category; all hidden), and applying an item:
  // a copy flies from `gridSprite` to `target` and lands there.
  void gridFun() { grid_.gridFun(); }
  void gridFunOut() { grid_.gridFunOut(); }
  void updateTexture(int category, const std::string& imagePath, engine::Sprite* gridSprite, engine::Sprite* target);
  // The capture's completion: on success every listener goes and the photo scene comes.
  void onScreenShot(bool succeeded, const std::string& path);

 protected:
  void levelStep(int step) override;

 private:
  // Set-up and entry pieces.
  void lookUpLayers();
  void lookUpPieces();
  void prepareGrid();
  void buildGridSprites();
  void startIntro();

  // Touches (LevelBase): the finger sparkle, home, then the stage tests (the camera first).
  // None from the camera's tap until the controls come back: home, hidden for the photo, would
  // still leave before the capture's answer brings the photo scene.
  bool takesTouches() const override { return !photoUnderWay_; }
  void fingerDown(TouchPoint touch) override { restartSparkle(touch.at); }
  bool stageTouchBegan(TouchPoint touch) override;
  void stageTouchMoved(TouchPoint touch) override;
  void stageTouchEnded(TouchPoint touch) override;
  // Touch tests, in the order touch began makes them; true when the touch was handled.
  bool pressTask(engine::Point at);
  bool pressCloth(engine::Point at);
  bool touchFinale(engine::Point at);
  bool touchGrid(engine::Point world, bool closeOnChoice);
  void tapFirstTick();
  void tapSecondTick();
  void startPhoto();
  void photoWayOut();
  void startDropIn(engine::Node* piece);

  // Each decoration has its own drop area, so each is a set of one.
  std::array<kit::DragPieces, 3> decorations_;
  kit::DragPieces treats_, pianoParts_, drumParts_, songs_;
  kit::ItemGrid grid_;
  kit::RubbingTool cloth_;
  kit::HeldTools held_;  // the cloth
  engine::Ref<engine::Sprite> home_, camera_, frame_;
  engine::Ref<engine::ParticleEmitter> tinyExp_;
  int songIndex_ = 0;
  bool captureEnabled_ = false;
  bool photoUnderWay_ = false;  // from the camera's tap until the controls come back
};
