#pragma once
// The composition root's scene order: the factories of the scenes that are not levels, and the
// exits (toolkit/scene_exits.h) it hands every scene: home, the main menu, the photo scene, level
// n (the level table) and the level-complete popup. Only this layer knows every scene.
#include "engine/scene.h"

namespace game {

// Factories of the scenes that are not levels. Each sets the scene exits first, as launch does.
engine::Ref<engine::Scene> homeScene();
engine::Ref<engine::Scene> mainMenuScene();
engine::Ref<engine::Scene> photoScene();
// The scene of `level` (1..10), or null for any other number.
engine::Ref<engine::Scene> buildLevelScene(unsigned level);

// Hands the scenes their exits (toolkit::setSceneExits); any of the game's entry points does it
// before it builds a scene.
void setSceneExits();

}  // namespace game
