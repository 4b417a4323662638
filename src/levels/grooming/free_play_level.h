#pragma once
// The free-play grooming levels (make-up, dress-up): no stage to pass, a panel of items on the
// right whose category buttons open it, a chosen item that flies to the character and closes
// the panel, and the control bar at the top. The level never ends by itself: the player leaves
// with home or next, and may take photos on the way. Home, next and the level's buttons answer
// only while a photo may be taken, one per tap, and a tap that finds the touch gate closed is
// spent.

#include "levels/grooming/grooming_level.h"

namespace grooming {

// The free-play intro's script step (Cue::call) that starts the greeting (FreePlayLevel::Intro).
inline constexpr int kGreeting = 0;

class FreePlayLevel : public GroomingLevel {
 protected:
  explicit FreePlayLevel(Setting setting) : GroomingLevel(setting) {}

  // Puts the character's eyes back where they were when the scene was entered (none by default:
  // only some characters' eyes follow the finger).
  virtual void resetEyesPosition() {}

  // The set-up, in three pieces around the level's loadTree (which the levels place apart):
  // openFreePlay: the layer, an emptied texture cache, the item grid with `layout`, an edge box
  // 200 points taller than the screen (nothing in the level collides or uses a contact), the
  // quiet tilt listener and the touch listener; false when the layer failed.
  bool openFreePlay(kit::ItemGrid::Layout layout);
  // setUpControls: home, next, photo and sound at `bar`'s places at z-order 2, each drawn 60
  // points wide (a small finger's size; the pictures are 70), photos allowed, then the
  // background music "sounds/bg.mp3".
  struct Bar {
    engine::Point home, next, photo, sound;
  };
  void setUpControls(const Bar& bar);
  // closeFreePlay: the tree at the origin, the finger sparkle "tinyExp.plist", the burst, the
  // frame, the item panel "grid_right" of the tree with its arrows, the interstitial and the exit
  // panel at z-order 25. Without its tree (reported) the level stays empty.
  void closeFreePlay();
  // The entry: the sparkle and the burst stopped at z-order 5, the tree at z-order 1, the sound
  // button shown, the frame, the photo set with the free-play shutter and completion sounds; then
  // the category buttons "btn_<c>" of the registered node `categoryButtonsIn` ("" : the tree) and
  // the item panel hidden at z-order 2 with its thumbnails. False when there is no tree.
  bool enterFreePlay(const char* categoryButtonsIn);
  // The category buttons "btn_0" ... of `parent` open the grid's categories and hide for a photo.
  void takeCategoryButtons(engine::Node* parent);

  // Touches (LevelBase). After home and next, pressFreePlayButton; a control that has closed the
  // touch gate gets the "not now" sound after its own, and the touch is spent.
  bool touchControls(TouchPoint touch) override;
  // A tap that missed home and next, at `world`: the photo button by default.
  virtual void pressFreePlayButton(engine::Point world);
  // The grid's part of a touch: a chosen item goes to applyItem, then the photo button is put at
  // its size and the panel closes. False when the touch ends there (a category button or an
  // arrow). Every hit stops the sparkle and puts the eyes back.
  bool stageTouchBegan(TouchPoint touch) override;
  // The sparkle follows the finger, and stops when it lifts; the eyes go back.
  void stageTouchMoved(TouchPoint touch) override;
  void stageTouchEnded(TouchPoint touch) override;
  // Item `item` of `category`, chosen at `thumbnail`: the level's updateTexture.
  virtual void applyItem(int category, int item, engine::Sprite* thumbnail) = 0;
  // The landing sounds of a chosen look: "success_" + (lrand48() % 3), "mu_" + (lrand48() % 4),
  // "treatment_board.mp3", then the compliment "nEx_" + (lrand48() % 5).
  void playChoiceLandingSounds();

  // The level's start after its entering transition: every effect stops and `script` runs on
  // the layer (it opens the touch gate). Its step call(kGreeting) runs `greetingNow` at once and
  // `greeting` on the layer beside the script.
  struct Intro {
    levels::Cues script, greetingNow, greeting;
  };
  void playIntro(Intro intro);
  void levelStep(int step) override;

 private:
  Intro intro_;
};

}  // namespace grooming
