/*
 * Joins the scenes through factories and one set of exits. Each scene function sets the exits
 * before it builds, so a scene can be entered from any of them.
 */
#include "game/scene_order.h"

#include "app/level_up.h"
#include "app/main_menu.h"
#include "app/map_scene.h"
#include "engine/action.h"
#include "game/level_table.h"
#include "photo/snap_shot.h"
#include "toolkit/scene_exits.h"

using namespace engine;

namespace game {
namespace {
Layer* openLevelUp(Layer& host, unsigned level, double showAfter, std::function<void()> whenShown) {
  Ref<LevelUp> popup = LevelUp::createLevelUp(nullptr, &host, level);
  if (!popup) return nullptr;
  host.add(popup, 20);
  LevelUp* shown = popup.get();
  // The popup's own action runs this callback, so it captures a plain pointer; a Ref would make
  // the popup hold itself. An empty whenShown is skipped, since calling it would throw.
  popup->run(actions::sequence({actions::delay(showAfter), actions::callback([shown, whenShown] {
                                  shown->showLevel();
                                  if (whenShown) whenShown();
                                })}));
  return shown;
}
}  // namespace

void setSceneExits() {
  // Only addresses are passed, so no scene is built here and homeScene can call this without
  // recursion.
  toolkit::setSceneExits({.home = &homeScene,
                          .mainMenu = &mainMenuScene,
                          .photo = &photoScene,
                          .level = &levelFactory,
                          .levelUp = &openLevelUp});
}

Ref<Scene> homeScene() {
  setSceneExits();
  return GamePlaySceneSelection::createScene();
}

Ref<Scene> mainMenuScene() {
  setSceneExits();
  return MainMenu::createScene();
}

Ref<Scene> photoScene() {
  setSceneExits();
  return GamePlaySceneSnapShot::createScene({&mainMenuScene, levelFactory(10)});
}

Ref<Scene> buildLevelScene(unsigned level) {
  setSceneExits();
  toolkit::SceneFactory factory = levelFactory(level);
  // For level 11, say, the factory is null and must not be called.
  return factory ? factory() : nullptr;
}

}  // namespace game
