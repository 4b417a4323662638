#pragma once
// Where a scene may go next: home (the level map), the main menu, the photo scene, level n and
// the level-complete popup. The composition root (src/game/) fills them in before the first scene
// is built; every scene below it names another scene only through here, so that no layer below
// the game knows the scenes above it.
#include <functional>

#include "engine/scene.h"
#include "toolkit/load_ad.h"
#include "toolkit/scene_entry.h"

namespace toolkit {

struct SceneExits {
  SceneFactory home = nullptr;
  SceneFactory mainMenu = nullptr;
  SceneFactory photo = nullptr;
  // Level `level`'s factory (1..10), or null for any other number.
  SceneFactory (*level)(unsigned level) = nullptr;
  // The level-complete popup for `level` over `host` at z-order 20; after `showAfter` seconds it
  // shows its stars and `whenShown` runs. The popup, or null when it could not be made.
  engine::Layer* (*levelUp)(engine::Layer& host, unsigned level, double showAfter, std::function<void()> whenShown) = nullptr;

  // Level `n`'s factory, or null (also before the exits are set).
  SceneFactory levelFactory(unsigned n) const { return level ? level(n) : nullptr; }
};

// The exits the composition root set; every one null before.
const SceneExits& sceneExits();
void setSceneExits(const SceneExits& exits);

// Leaves `from` for level `level` (1..10), or home, with the touch gate closed and `sound` played
// (toolkit::leaveScene). Nothing happens after the call that the leaving scene would start.
void leaveToLevel(loadAd& from, const char* sound, unsigned level);
void leaveHome(loadAd& from, const char* sound);
// The level-complete popup (SceneExits::levelUp), or null (logged) when there is none.
engine::Layer* openLevelUp(engine::Layer& host, unsigned level, double showAfter, std::function<void()> whenShown);

}  // namespace toolkit
