#pragma once
// Where a scene goes next, in one place: a level by its number (the level table), home (the
// level map), the main menu and the photo scene after the show, and the level-complete popup
// that offers the next level. Levels name other scenes only through here, so that none of them
// knows another.
#include <functional>

#include "engine/scene.h"
#include "toolkit/load_ad.h"
#include "toolkit/scene_entry.h"

namespace game {

// Factories of the scenes that are not levels.
engine::Ref<engine::Scene> homeScene();
engine::Ref<engine::Scene> mainMenuScene();
engine::Ref<engine::Scene> photoScene();

// Leaves `from` for the scene `next` builds: the touch gate closed, every listener removed, the
// actions and sound effects stopped, `sound` played, then the fade. Nothing happens after the
// call that the leaving scene would start.
void leaveTo(loadAd& from, const char* sound, toolkit::SceneFactory next);
// The same for level `level` (1..10) and for home.
void leaveToLevel(loadAd& from, const char* sound, unsigned level);
void leaveHome(loadAd& from, const char* sound);

// The level-complete popup for `level` over `host` at z-order 20; after `showAfter` seconds it
// shows its stars and `whenShown` runs (the level hides its own home and next). The popup, or
// null when it could not be made.
engine::Layer* openLevelUp(engine::Layer& host, unsigned level, double showAfter, std::function<void()> whenShown);

}  // namespace game
