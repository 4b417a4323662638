#pragma once
// The photo scene at the end of level 10: the photo just taken ("GalleryImageName.png" in the
// writable folder) fills the screen, with a column of bouncing buttons at the left edge: home
// (a new main menu) and replay (level 10 from its beginning). A save button (the photo into the
// gallery again) is built with them but stays hidden. No music, no sound button, no banner
// squash; the exit panel handles the back key.
#include <string>

#include "engine/geometry.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "toolkit/load_ad.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneSnapShot : public loadAd {
 public:
  // Places of the buttons in the design area. Replay sits above home rather than below the
  // bottom edge, where no finger could reach it.
  static constexpr engine::Point kHomePlace{84, 220};
  static constexpr engine::Point kSavePlace{84, 80};
  static constexpr engine::Point kReplayPlace{84, 360};

  // Where the buttons lead, handed over by the scene order so that this scene knows no other.
  struct Exits {
    toolkit::SceneFactory mainMenu;
    toolkit::SceneFactory replay;  // level 10 from its beginning
  };

  explicit GamePlaySceneSnapShot(Exits exits) : exits_(exits) {}

  // A plain scene holding a new photo scene; null if it cannot be set up.
  static engine::Ref<engine::Scene> createScene(Exits exits);

  bool setUp() override;

  // The call-back of the three buttons: each stops the sound effects and clicks; home leaves for
  // the main menu (every listener removed first), replay for level 10 (the listeners kept), save
  // takes a new photo. Each button is disabled once pressed, so a second press does nothing.
  void eventHandler(engine::Object* sender);
  // The end of the save button's capture: "savePhoto" and the buttons back on success; on
  // failure the buttons come back too (save stays disabled), so home and replay still work.
  void onScreenShot(bool succeeded, const std::string& path);

 private:
  engine::Ref<engine::ImageMenuItem> makeItem(const char* name, const char* normal, const char* pressed,
                                              engine::Point place);
  void addPhoto();

  Exits exits_;
  engine::WeakRef<engine::ImageMenuItem> home_;
  engine::WeakRef<engine::ImageMenuItem> replay_;
  engine::WeakRef<engine::ImageMenuItem> save_;
  engine::WeakRef<engine::Menu> menu_;
  engine::WeakRef<engine::Sprite> photo_;
};
