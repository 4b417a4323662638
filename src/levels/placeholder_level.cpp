/*
 * Builds the card and home button in setUp; touchBegan leaves for the level map when a touch lands
 * on home. A picture that cannot be made is skipped, and without a home button touchBegan gives
 * false.
 */
#include "levels/placeholder_level.h"

#include "app/map_scene.h"
#include "engine/texture.h"

using namespace engine;

bool UnbuiltLevel::setUp() {
  if (!Layer::setUp()) return false;
  TextureCache::instance().removeAll();
  toolkit::addSceneTouchListener(this);
  playbackGroundMusic("sounds/bg.mp3");
  if (auto card = Sprite::create("comingSoon.png")) {
    card->setPosition(480, 320);
    add(card, 1);
  }
  if (auto home = Sprite::create("home.png")) {
    home->setName("home");
    home->setPosition(70, 570);
    add(home, 2);
    home_ = home.get();
  }
  toolkit::addExitPanel(this, 100);
  return true;
}

bool UnbuiltLevel::touchBegan(const Touch& touch) {
  if (leaving_ || !isSceneTouchEnable()) return false;
  Sprite* home = home_.get();
  if (!home || !home->boundingBox().contains(toNode(touch.location))) return false;
  // Set before the scene change and never cleared, so a second tap cannot start another.
  leaving_ = true;
  toolkit::prepareToLeave(this);
  playEffect("sounds/selection.mp3", false);
  runWithInterScene(GamePlaySceneSelection::createScene());
  return true;
}
