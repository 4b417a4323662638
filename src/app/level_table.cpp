/*
 * Maps level numbers to scene factories through one fixed table. levelFactory does the look-up and
 * buildLevelScene calls what it finds, so a scene is created only on request.
 */
#include "app/level_table.h"

#include <array>

#include "levels/collection.h"
#include "levels/hair_style.h"
#include "levels/make_up.h"
#include "levels/dress_up.h"
#include "levels/boy_spa.h"
#include "levels/car_repairing.h"
#include "levels/juice.h"
#include "levels/cleaning.h"
#include "levels/shopping.h"
#include "levels/music_stage.h"

namespace game {

toolkit::SceneFactory levelFactory(unsigned level) {
  // Order is the numbering: level 1 is entry 0, Collection, and level 10 is entry 9, MusicStage.
  static const std::array<toolkit::SceneFactory, 10> levels = {
      &GamePlaySceneCollection::createScene,   &GamePlaySceneHairStyle::createScene,
      &GamePlaySceneMakeUp::createScene,       &GamePlaySceneDressUp::createScene,
      &GamePlaySceneBoySpa::createScene,       &GamePlaySceneCarRepairing::createScene,
      &GamePlaySceneJuice::createScene,        &GamePlaySceneCleaning::createScene,
      &GamePlaySceneShopping::createScene,     &GamePlaySceneMusicStage::createScene,
  };
  // Zero must be refused, as level - 1 would wrap to a huge index.
  if (level < 1 || level > levels.size()) return nullptr;
  return levels[level - 1];
}

engine::Ref<engine::Scene> buildLevelScene(unsigned level) {
  toolkit::SceneFactory factory = levelFactory(level);
  return factory ? factory() : nullptr;
}

}  // namespace game
