/*
 * Joins the scene classes together: each destination is a plain factory function, and departures
 * go through leaveTo, for which leaveToLevel and leaveHome only choose the factory. openLevelUp
 * works differently, laying a popup over a scene that stays.
 */
#include "app/scene_order.h"

#include "app/level_table.h"
#include "app/level_up.h"
#include "app/main_menu.h"
#include "app/map_scene.h"
#include "engine/action.h"
#include "photo/snap_shot.h"
#include "toolkit/leaving.h"

using namespace engine;

namespace game {

Ref<Scene> homeScene() { return GamePlaySceneSelection::createScene(); }
Ref<Scene> mainMenuScene() { return MainMenu::createScene(); }
Ref<Scene> photoScene() { return GamePlaySceneSnapShot::createScene({&mainMenuScene, levelFactory(10)}); }

void leaveTo(loadAd& from, const char* sound, toolkit::SceneFactory next) {
  toolkit::Leaving how;
  how.closeGate = true;
  // A null sound leaves the list empty, so no sound is asked for.
  if (sound) how.sounds.emplace_back(sound);
  toolkit::leaveScene(from, next, how);
}

void leaveToLevel(loadAd& from, const char* sound, unsigned level) { leaveTo(from, sound, levelFactory(level)); }

void leaveHome(loadAd& from, const char* sound) { leaveTo(from, sound, &homeScene); }

Layer* openLevelUp(Layer& host, unsigned level, double showAfter, std::function<void()> whenShown) {
  Ref<LevelUp> popup = LevelUp::createLevelUp(nullptr, &host, level);
  if (!popup) return nullptr;
  host.add(popup, 20);
  // The callback captures a plain pointer because the popup runs the action itself: a Ref held
  // there would make the popup keep itself alive.
  LevelUp* shown = popup.get();
  popup->run(actions::sequence({actions::delay(showAfter), actions::callback([shown, whenShown] {
                                  shown->showLevel();
                                  if (whenShown) whenShown();
                                })}));
  return shown;
}

}  // namespace game
