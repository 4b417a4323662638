/*
 * Turns a level number into the factory that builds its scene, by position in a fixed array, so
 * the order of the entries is the order of the levels.
 */
#include "game/level_table.h"

#include <array>

#include "levels/01_collection/collection.h"
#include "levels/02_hair_style/hair_style.h"
#include "levels/03_make_up/make_up.h"
#include "levels/04_dress_up/dress_up.h"
#include "levels/05_boy_spa/boy_spa.h"
#include "levels/06_car_repair/car_repair.h"
#include "levels/07_juice/juice.h"
#include "levels/08_cleaning/cleaning.h"
#include "levels/09_shopping/shopping.h"
#include "levels/10_music_stage/music_stage.h"

namespace game {

toolkit::SceneFactory levelFactory(unsigned level) {
  static const std::array<toolkit::SceneFactory, 10> levels = {
      &GamePlaySceneCollection::createScene,   &GamePlaySceneHairStyle::createScene,
      &GamePlaySceneMakeUp::createScene,       &GamePlaySceneDressUp::createScene,
      &GamePlaySceneBoySpa::createScene,       &GamePlaySceneCarRepairing::createScene,
      &GamePlaySceneJuice::createScene,        &GamePlaySceneCleaning::createScene,
      &GamePlaySceneShopping::createScene,     &GamePlaySceneMusicStage::createScene,
  };
  // This test must come before the subtraction: level is unsigned, so 0 - 1 would wrap to a huge
  // index. Level 10 reads index 9, while 0 and 11 give null.
  if (level < 1 || level > levels.size()) return nullptr;
  return levels[level - 1];
}

}  // namespace game
