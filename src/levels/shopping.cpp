/*
 * Runs the shopping level, where goods are dragged into place and two arrows are tapped. setUp
 * registers nodes and loads timelines, entered arranges and hides them, and
 * enterTransitionFinished starts the intro script. Touches go to the tap stages and to goods_, and
 * steps called by scripts come back through levelStep, which counts the placed goods.
 */
#include "levels/shopping.h"

#include <string>

#include "engine/particles.h"
#include "levels/shopping_stages.h"

using namespace engine;
using namespace shopping;

namespace {
constexpr float kEdgeNudge = 10;  // home and next sit this much further out than the file has them
constexpr float kShakeX = 10, kShakeY = 5, kShakeSeconds = 0.3f;

ParticleEmitter* emitterOf(Node* node) { return dynamic_cast<ParticleEmitter*>(node); }
std::string spark(int k) { return "spark" + std::to_string(k); }
}  // namespace

// The build stops if the stage flags outgrow the base's array, since setFlag would otherwise
// refuse the surplus ones at run time.
GamePlaySceneShopping::GamePlaySceneShopping() : goods_(*this, kGoodSet) { static_assert(flagCount <= kMaxFlags); }

bool GamePlaySceneShopping::setUp() {
  if (!setUpErrandLevel()) return false;
  // The flags and the count start cleared with the layer.

  playbackGroundMusic("sounds/bg.mp3");
  addSoundButton(840, 40, this);

  makeEffects("particles/explosion.plist", "particles/tinyExp.plist");

  loadRoot("shopping.csb");
  lookUp({"girl", "bg", "grid", "trali", "nextBtn", "backBtn", "home", "next"});
  // "bg" and "grid" have to be registered by the line above before they can serve as parents, and
  // the timelines below need "hand" and "girl" in the same way.
  lookUp({"hand"}, "bg");
  lookUpNumbered("bgItem", 1, kGoods, "bg");
  lookUpNumbered("dummy", 1, kGoods);
  lookUpNumbered("item", 1, kGoods);
  lookUpNumbered("gridItem", 1, kGoods, "grid");
  lookUpNumbered("spark", 1, 4);
  loadTimeline(kHand, "handMove.csb", node("hand"));
  loadTimeline(kGirl, "girlForShopping.csb", node("girl"));
  loadTimeline(kScene, "shopping.csb", root());
  return true;
}

void GamePlaySceneShopping::entered() {
  ErrandLevel::entered();
  loadInterAd(this, nullptr);

  if (root()) add(retained(root()), 0);
  if (Node* next = node("next")) next->setPosition(next->position() + Point{kEdgeNudge, 0});
  if (Node* home = node("home")) home->setPosition(home->position() - Point{kEdgeNudge, 0});
  placeEffects(5, 6);

  if (Node* grid = node("grid")) grid->setVisible(false);
  placeTimelines();
  // The sparks stay still until a sparkOn step resets them.
  for (int k = 1; k <= 4; ++k)
    if (ParticleEmitter* e = emitterOf(node(spark(k)))) e->stop();
  for (const Good& good : shopping::kGoods)
    for (const char* hidden : {good.item, good.entry})
      if (Node* n = node(hidden)) n->setVisible(false);

  toolkit::addBannerCover(this);
  toolkit::addExitPanel(this, 30, 10);
}

void GamePlaySceneShopping::enterTransitionFinished() {
  ErrandLevel::enterTransitionFinished();
  // Comes before the intro, or it would cut off the sounds the script starts.
  stopAllEffect();
  runScript(this, kIntro);
}

void GamePlaySceneShopping::levelStep(int step) {
  // The spark number is the distance from sparkOn1 plus 1, so sparkOn1 + 2 restarts "spark3". The
  // four values must stay consecutive, and likewise the sparkOff ones below.
  if (step >= sparkOn1 && step <= sparkOn4) {
    if (ParticleEmitter* e = emitterOf(node(spark(step - sparkOn1 + 1)))) e->reset();
    return;
  }
  if (step >= sparkOff1 && step <= sparkOff4) {
    if (ParticleEmitter* e = emitterOf(node(spark(step - sparkOff1 + 1)))) e->stop();
    return;
  }
  switch (step) {
    case countPlaced:
      // Equality makes kAllIn run once, on the count that reaches kGoods; a further count would
      // pass it by.
      if (++placed_ == kGoods) performNow(kAllIn);
      return;
    case shakeForwardArrow:
      shakeNode(node("nextBtn"), kShakeX, kShakeY, kShakeSeconds);
      return;
    default:
      ErrandLevel::levelStep(step);
  }
}

bool GamePlaySceneShopping::touchBegan(const Touch& touch) {
  if (!isSceneTouchEnable()) return false;
  const Point at = toNode(touch.location);

  // A touch that leaves the level ends here, so it neither moves the sparkle nor reaches the
  // stages and goods.
  if (leavesByHomeOrNext(at, 10)) return true;
  restartSparkle(at);

  // Every test is made, in this order; one that fires does not stop the others.
  tapStage(kForward, at);
  tapStage(kBack, at);
  goods_.pickUp(at);
  return true;
}

void GamePlaySceneShopping::touchMoved(const Touch& touch) {
  const Point at = toNode(touch.location);
  moveSparkle(at);
  goods_.drag(at);
}

void GamePlaySceneShopping::touchEnded(const Touch&) {
  stopSparkle();
  goods_.letGo();
}

// A cancelled touch lets go of the held good just as a lifted finger does, so none stays in hand.
void GamePlaySceneShopping::touchCancelled(const Touch& touch) { touchEnded(touch); }
