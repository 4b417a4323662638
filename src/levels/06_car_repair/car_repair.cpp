#include "levels/06_car_repair/car_repair.h"

#include "engine/particles.h"
#include "levels/06_car_repair/car_repair_stages.h"
#include "levels/kit/drag.h"
#include "levels/kit/rubbed_look.h"

using namespace engine;
using namespace car_repair;

namespace {
constexpr const char* kBrushSound = "sounds/car-making/towel.mp3";
constexpr const char* kColourDoneVoice = "sounds/car-making/speaking/colorodne.mp3";

ParticleEmitter* emitterOf(Node* node) { return dynamic_cast<ParticleEmitter*>(node); }
}  // namespace

GamePlaySceneCarRepairing::GamePlaySceneCarRepairing()
    : tools_(*this, kToolSet), stickers_(*this, kStickerChoices, stickerIndex_) {
  static_assert(flagCount <= kMaxFlags);
  carry({&tools_});
}

bool GamePlaySceneCarRepairing::setUp() {
  if (!setUpErrandLevel()) return false;
  // The stage flags and the sticker index start cleared with the layer.

  playbackGroundMusic("sounds/bg.mp3");
  addSoundButton(460, 530, this);

  makeEffects("particles/explosion.plist", "particles/tinyExp.plist");

  loadRoot("carRepairing.csb");
  lookUp({"home", "next", "boy", "btns", "box", "girl", "car", "dummy2", "yellow", "pink", "red", "tickBtn", "pump",
          "parrot", "selecSteaker"});
  lookUpNumbered("btn", 1, 5, "btns");
  lookUpNumbered("tool", 1, 4);
  lookUpNumbered("shadow", 1, 4);
  lookUp({"car1", "car2", "car3", "steaker"}, "car");
  lookUpNumbered("brush", 1, 3);
  lookUpNumbered("steaker", 1, 6);
  setControls(node("home"), node("next"), 7);
  loadTimeline(kBoy, "boyForCar.csb", node("boy"));
  loadTimeline(kScene, "carRepairing.csb", root());
  loadTimeline(kButtons, "carBtns.csb", node("btns"));
  loadTimeline(kParrot, "parrotMove_0.csb", node("parrot"));

  for (const char* spray : {"yellow", "red", "pink"})
    if (ParticleEmitter* emitter = emitterOf(node(spray))) emitter->stop();
  makeHand();
  return true;
}

void GamePlaySceneCarRepairing::entered() {
  ErrandLevel::entered();
  enterTreeLevel();

  for (const char* hidden : {"shadow1", "shadow2", "shadow3", "shadow4", "tickBtn", "steaker", "selecSteaker"})
    if (Node* n = node(hidden)) n->setVisible(false);
  if (Node* sticker = node("steaker")) sticker->setZOrder(2);
  for (const Brush& brush : kBrushTable)
    if (Node* colour = node(brush.colourLayer)) colour->setOpacity(0);
}

void GamePlaySceneCarRepairing::enterTransitionFinished() {
  ErrandLevel::enterTransitionFinished();
  stopAllEffect();
  runScript(this, kEntryScript);
  runForever(this, kBoyIdle);
}

bool GamePlaySceneCarRepairing::stageTouchBegan(TouchPoint touch) {
  const Point at = touch.at;
  restartSparkle(at);

  // Every live target is tested, in this order; one that fires does not stop the others.
  tapStage(kHammer, at);
  tapStage(kTools, at);
  tools_.pickUp(at);
  tapStage(kBox, at);
  tapStage(kBrushes, at);
  pickUpBrush(at);
  tapStage(kPaintingDone, at);
  tapStage(kStickers, at);
  stickers_.choose(at);
  if (Node* tick = node("tickBtn"); tick && tick->visible()) tapStage(kStickerDone, at);
  tapStage(kPump, at);
  tapStage(kDrive, at);
  tapStage(kEnding, at);
  return true;
}

void GamePlaySceneCarRepairing::stageTouchMoved(TouchPoint touch) {
  ErrandLevel::stageTouchMoved(touch);
  paint(touch.world);
}

void GamePlaySceneCarRepairing::stageTouchEnded(TouchPoint touch) {
  ErrandLevel::stageTouchEnded(touch);
  putBrushesDown();
}

// --- Painting ----------------------------------------------------------------------------------

void GamePlaySceneCarRepairing::pickUpBrush(Point at) {
  for (std::size_t j = 0; j < std::size(kBrushTable); ++j) {
    const Brush& brush = kBrushTable[j];
    Node* held = node(brush.node);
    if (!flag(brush.enabled) || !inside(held, at)) continue;
    playEffect(errands::kSelectSound, false);
    // Grabbed again on its way back: the flight must not shrink it or free the other brushes.
    held->stopAllActions();
    if (Timeline* scene = timeline(kScene)) scene->goToFrameAndPause(kBrushesResting);
    if (Node* tick = node("tickBtn")) tick->stopAllActions();
    setFlag(paintTickEnabled, false);
    for (std::size_t other = 0; other < std::size(kBrushTable); ++other)
      if (other != j) setFlag(kBrushTable[other].enabled, false);
    setFlag(brush.painting, true);
    held->setScale(kHeldBrushScale);
  }
}

// One touch-moved event: the held brush follows the finger; over the car it is one stroke, and
// each stroke counts its colour one step of 255 further. The stroke that finds the count full
// completes the colour, so a colour takes 256 strokes from nothing; the colour is drawn by the
// count, whole only at the end.
void GamePlaySceneCarRepairing::paint(Point world) {
  static_assert(std::size(kBrushTable) == std::size(decltype(strokes_){}), "one count a brush");
  for (std::size_t j = 0; j < std::size(kBrushTable); ++j) {
    const Brush& brush = kBrushTable[j];
    if (!flag(brush.enabled) || !flag(brush.painting)) continue;
    Node* held = node(brush.node);
    if (!held) continue;
    stopSparkle();
    if (!kit::follow(held, world, node("dummy2"))) continue;

    Node* colour = node(brush.colourLayer);
    if (colour) colour->setZOrder(1);
    if (!flag(paintSoundOn)) {
      setFlag(paintSoundOn, true);
      playEffect(kBrushSound, true);
    }
    if (ParticleEmitter* spray = emitterOf(node(brush.spray)); spray && !spray->active()) spray->start();
    if (!colour) continue;
    int& strokes = strokes_[j];
    if (strokes < 0) strokes = colour->opacity();
    if (strokes < 255) {
      strokes += 1;
      colour->setOpacity(kit::rubbedOpacity(0, 255, strokes, 256));  // whole on the 256th, which completes
      continue;
    }
    completeColour(j);
  }
}

void GamePlaySceneCarRepairing::completeColour(std::size_t j) {
  const Brush& brush = kBrushTable[j];
  stopAllEffect();
  setFlag(paintSoundOn, false);
  // Only the last finished colour stays on the car.
  for (std::size_t k = 0; k < std::size(kBrushTable); ++k) {
    strokes_[k] = k == j ? 255 : 0;
    if (Node* colour = node(kBrushTable[k].colourLayer)) colour->setOpacity(static_cast<uint8_t>(strokes_[k]));
  }
  if (ParticleEmitter* spray = emitterOf(node(brush.spray))) spray->stop();
  playEffect(kCompletion, false);
  playEffect(kColourDoneVoice, false);
  burst();
  setFlag(brush.enabled, false);
  setFlag(brush.painting, false);
  Node* held = node(brush.node);
  if (!held) return;
  const float restScale = brush.restScale;
  held->run(actions::sequence({actions::moveTo(kBrushFlyBack, brush.rest),
                               actions::callback([held, restScale] { held->setScale(restScale); }),
                               scriptAction(kColourDoneThen)}));
}

// The finger was lifted: a held brush flies back; the colour keeps the opacity it has reached.
void GamePlaySceneCarRepairing::putBrushesDown() {
  for (std::size_t j = 0; j < std::size(kBrushTable); ++j) {
    const Brush& brush = kBrushTable[j];
    if (!flag(brush.painting)) continue;
    stopAllEffect();
    setFlag(paintSoundOn, false);
    setFlag(brush.painting, false);
    if (ParticleEmitter* spray = emitterOf(node(brush.spray))) spray->stop();
    Node* held = node(brush.node);
    if (!held) continue;
    const float restScale = brush.restScale;
    held->run(actions::sequence({actions::moveTo(kBrushFlyBack, brush.rest),
                                 actions::callback([held, restScale] { held->setScale(restScale); }),
                                 scriptAction(kBrushDownThen)}));
  }
}
