#pragma once
// The level map: water, birds, ships, cars and fish play a long show while ten level buttons
// wait on it; a button starts its level, the home item goes back to the main menu. Every level
// is open at any time (no progress is kept). A pointing hand shows on the first visit of each
// launch.
#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "toolkit/load_ad.h"

class GamePlaySceneSelection : public loadAd {
 public:
  // Which timeline a step of the show plays on; ArmButtons plays nothing and arms the buttons.
  enum class ShowTrack { Map, Birds, SecondBirds, Ships, ArmButtons };
  struct ShowStep {
    ShowTrack track;
    const char* animation;
    bool loop;
    double wait;  // seconds before the next step
  };
  // The map's show, about 63 s, played once from the end of the entering transition.
  static const std::vector<ShowStep>& show();

  // A plain scene (no physics) holding a new map; null if it cannot be set up.
  static engine::Ref<engine::Scene> createScene();

  bool setUp() override;
  void enterTransitionFinished() override;
  // The home item's call-back: back to the main menu when `sender` is the home item.
  void eventHandler(engine::Object* sender);

 private:
  void runShow();
  void armButtons();
  // A touch event of level button `level` (1..10).
  void levelTouched(unsigned level);

  engine::Ref<engine::Node> root_;
  engine::Ref<engine::Timeline> mapTimeline_;
  engine::Ref<engine::Timeline> birdTimeline_;
  engine::Ref<engine::Timeline> secondBirdTimeline_;
  engine::Ref<engine::Timeline> shipTimeline_;
  engine::WeakRef<engine::Menu> menu_;
  engine::WeakRef<engine::ImageMenuItem> home_;
  engine::WeakRef<engine::Sprite> hand_;
  bool leaving_ = false;
  bool armed_ = false;
  int chosenLevel_ = 0;
};
