#pragma once
// Level 10, the music show. The player builds a show one step at a time: three decorations for
// the stage, two treats for the little drummer, three parts of a piano, a violin wiped clean and
// strung, four parts of a drum kit and a drum skin mended with the hammer; then a drum design and
// sunglasses for the girl and the boy from the item grid, seven songs into the song book, and a
// photo with the camera, which opens the photo scene. Only one step is ever ready; a piece let go
// anywhere but on its place goes home and its hint starts again.
//
// Tasks 0 to 15 are the tables of music_stage_tasks.h, the grid, the song book and the end those
// of music_stage_finale.h; this class wires them to the touches (music_stage.cpp) and runs the
// finale's own steps (music_stage_finale.cpp).
#include <array>
#include <string>

#include "engine/particles.h"
#include "engine/sprite.h"
#include "levels/errands/drag_pieces.h"
#include "levels/errands/errand_level.h"
#include "levels/grooming/item_grid.h"
#include "levels/grooming/rubbing.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneMusicStage : public errands::ErrandLevel {
 public:
  static constexpr int kTasks = 18;
  static constexpr int kDragTasks = 15;  // tasks 0 to 14 may be held (9 and 10 are taps)
  static constexpr int kSongs = 7;

  // A scene with a physics world holding the level's layer; null if the layer cannot be set up.
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildSceneWithWorld<GamePlaySceneMusicStage>(); }
  GamePlaySceneMusicStage();

  // Stage flags, all false at set-up: task k is ready with ready0 + k, its piece is under the
  // finger with held0 + k; song k likewise with songReady0 + k and songHeld0 + k.
  enum Flag : int {
    ready0, ready1, ready2, ready3, ready4, ready5, ready6, ready7, ready8, ready9,
    ready10, ready11, ready12, ready13, ready14, ready15, ready16, ready17,
    held0, held1, held2, held3, held4, held5, held6, held7, held8, held9,
    held10, held11, held12, held13, held14,
    songReady0, songReady1, songReady2, songReady3, songReady4, songReady5, songReady6,
    songHeld0, songHeld1, songHeld2, songHeld3, songHeld4, songHeld5, songHeld6,
    flagCount
  };

  // The level's own script steps (levels::call). dropIn + i drops in the i-th piece of
  // music::kDropInPieces.
  enum Step : int {
    reward,          // the burst and the three reward sounds
    mendSkin,        // the torn skin fades out over 3 s
    nextSong,        // the song index goes on; the next song's hint, or the finale
    enableCapture,   // the camera may take the photo
    photoFailedWayOut,  // after a failed photo: the controls come back for another try
    dropIn = 100,
  };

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
  void rubCloth(engine::Point world);
  void letGoCloth();
  void startPhoto();
  void photoWayOut();
  void startDropIn(engine::Node* piece);

  std::array<errands::DragPieces, 7> drags_;
  grooming::ItemGrid grid_;
  grooming::RubbingTool cloth_;
  engine::Ref<engine::Sprite> home_, camera_, frame_;
  engine::Ref<engine::ParticleEmitter> tinyExp_;
  int rubCount_ = 0;
  int songIndex_ = 0;
  bool captureEnabled_ = false;
  bool photoUnderWay_ = false;  // from the camera's tap until the controls come back
};
