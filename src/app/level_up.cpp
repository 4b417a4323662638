#include "app/level_up.h"

#include "app/level_table.h"

void LevelUp::runSceneNumber(unsigned level) {
  engine::Ref<engine::Scene> scene = game::buildLevelScene(level);
  if (scene) runScene(scene);
}
