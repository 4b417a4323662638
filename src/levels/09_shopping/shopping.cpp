/*
 * Sets up the shop and turns touches into the stages and goods of the tables. setUp finds the
 * nodes by name and loads the timelines, entered hides what must not show yet, and the intro
 * starts once the transition is over. From there the scripts drive the level and come back through
 * levelStep for the sparks, the arrow's shake and the count of placed goods.
 */
#include "levels/09_shopping/shopping.h"

#include <string>

#include "engine/particles.h"
#include "levels/09_shopping/shopping_stages.h"

using namespace engine;
using namespace shopping;

namespace {
constexpr float kShakeX = 10, kShakeY = 5, kShakeSeconds = 0.3f;

std::string spark(int k) { return "spark" + std::to_string(k); }
}  // namespace

GamePlaySceneShopping::GamePlaySceneShopping() : goods_(*this, kGoodSet) {
  static_assert(flagCount <= kMaxFlags);
  carry({&goods_});
}

bool GamePlaySceneShopping::setUp() {
  if (!setUpErrandLevel()) return false;
  // The flags and the count start cleared with the layer.

  playbackGroundMusic("sounds/bg.mp3");
  addSoundButton(840, 40, this);

  makeEffects("particles/explosion.plist", "particles/tinyExp.plist");

  loadRoot("shopping.csb");
  lookUp({"girl", "bg", "grid", "trali", "nextBtn", "backBtn", "home", "next"});
  setControls(node("home"), node("next"), 10);
  // The hand and the shelf copies are looked up under "bg", the node the arrows move, so they
  // scroll with the shelves.
  lookUp({"hand"}, "bg");
  lookUpNumbered("bgItem", 1, kGoodCount, "bg");
  lookUpNumbered("dummy", 1, kGoodCount);
  lookUpNumbered("item", 1, kGoodCount);
  lookUpNumbered("gridItem", 1, kGoodCount, "grid");
  lookUpNumbered("spark", 1, 4);
  // Needs the look-ups above, as the timelines are bound to nodes found there.
  loadTimeline(kHand, "handMove.csb", node("hand"));
  loadTimeline(kGirl, "girlForShopping.csb", node("girl"));
  loadTimeline(kScene, "shopping.csb", root());
  return true;
}

void GamePlaySceneShopping::entered() {
  ErrandLevel::entered();
  enterTreeLevel();

  if (Node* grid = node("grid")) grid->setVisible(false);
  for (int k = 1; k <= 4; ++k)
    if (ParticleEmitter* e = node<ParticleEmitter>(spark(k))) e->stop();
  for (const Good& good : shopping::kGoods)
    for (const char* hidden : {good.item, good.entry})
      if (Node* n = node(hidden)) n->setVisible(false);
}

void GamePlaySceneShopping::enterTransitionFinished() {
  ErrandLevel::enterTransitionFinished();
  stopAllEffect();
  runScript(this, kIntro);
}

void GamePlaySceneShopping::levelStep(int step) {
  if (step >= sparkOn1 && step <= sparkOn4) {
    // A step's distance from sparkOn1 gives the emitter: sparkOn3 is 2 further on, so "spark3"
    // restarts.
    if (ParticleEmitter* e = node<ParticleEmitter>(spark(step - sparkOn1 + 1))) e->reset();
    return;
  }
  if (step >= sparkOff1 && step <= sparkOff4) {
    if (ParticleEmitter* e = node<ParticleEmitter>(spark(step - sparkOff1 + 1))) e->stop();
    return;
  }
  switch (step) {
    case countPlaced:
      // Testing for equality lets the ending run just once, on the twelfth good.
      if (++placed_ == kGoodCount) performNow(kAllIn);
      return;
    case shakeForwardArrow:
      shakeNode(node("nextBtn"), kShakeX, kShakeY, kShakeSeconds);
      return;
    default:
      ErrandLevel::levelStep(step);
  }
}

bool GamePlaySceneShopping::stageTouchBegan(TouchPoint touch) {
  const Point at = touch.at;
  restartSparkle(at);

  // Every test is made, in this order; one that fires does not stop the others.
  tapStage(kForward, at);
  // A touch that fired kForward cannot scroll back here, since backAllowed is set only after the
  // scroll.
  tapStage(kBack, at);
  goods_.pickUp(at);
  return true;
}
