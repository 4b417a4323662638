/*
 * Connects the stage tables to the scene's nodes and passes a touch through the stages in job
 * order. setUp() loads the tree, its names and timelines, entered() hides what later jobs reveal,
 * and the entry script starts once the transition is over. Dragging the tools, rubbing with the
 * brushes and flying the stickers are left to three helper members, which work on this level's
 * nodes and flags.
 */
#include "levels/06_car_repair/car_repair.h"

#include "engine/particles.h"
#include "levels/06_car_repair/car_repair_stages.h"

using namespace engine;
using namespace car_repair;

// stickerIndex_ is declared before the helpers in the class, so it is already 0 when stickers_
// receives it.
GamePlaySceneCarRepairing::GamePlaySceneCarRepairing()
    : tools_(*this, kToolSet),
      brushes_(*this, kBrushSet,
               [this](const kit::RubRow& brush, ParticleEmitter* spray, bool on) { paint(brush, spray, on); }),
      stickers_(*this, kStickerChoices, stickerIndex_) {
  // Stops the build if the flag table outgrows the room for flags.
  static_assert(flagCount <= kMaxFlags);
  // stickers_ is not carried: a sticker is chosen by a tap and flies by itself.
  carry({&tools_}, {&brushes_});
}

bool GamePlaySceneCarRepairing::setUp() {
  if (!setUpErrandLevel()) return false;
  // The stage flags and the sticker index start cleared with the layer.

  playbackGroundMusic("sounds/bg.mp3");
  addSoundButton(460, 530, this);

  makeEffects("particles/explosion.plist", "particles/tinyExp.plist");

  loadRoot("carRepairing.csb");
  // The names come before the controls and timelines below, which fetch their nodes by them.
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

  // Keeps the sprays off until paint() starts one.
  for (const char* spray : {"yellow", "red", "pink"})
    if (ParticleEmitter* emitter = node<ParticleEmitter>(spray)) emitter->stop();
  makeHand();
  return true;
}

void GamePlaySceneCarRepairing::entered() {
  ErrandLevel::entered();
  enterTreeLevel();

  for (const char* hidden : {"shadow1", "shadow2", "shadow3", "shadow4", "tickBtn", "steaker", "selecSteaker"})
    if (Node* n = node(hidden)) n->setVisible(false);
  if (Node* sticker = node("steaker")) sticker->setZOrder(2);
  // The colours start transparent because rubbing is what brings them in.
  for (const kit::RubRow& brush : kBrushRows)
    if (Node* colour = node(brush.layer)) colour->setOpacity(0);
}

void GamePlaySceneCarRepairing::enterTransitionFinished() {
  ErrandLevel::enterTransitionFinished();
  // Done before the entry script, so that no sound started by it is cut off.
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
  brushes_.pickUp(at);
  tapStage(kPaintingDone, at);
  tapStage(kStickers, at);
  stickers_.choose(at);
  // The tick is hidden on entry, so a tap on its place cannot finish the sticker job before it is
  // shown.
  if (Node* tick = node("tickBtn"); tick && tick->visible()) tapStage(kStickerDone, at);
  tapStage(kPump, at);
  tapStage(kDrive, at);
  tapStage(kEnding, at);
  return true;
}

void GamePlaySceneCarRepairing::paint(const kit::RubRow& brush, ParticleEmitter* spray, bool rubbing) {
  // Ending a rub stops only the spray; the colour layer stays as it is.
  if (!rubbing) {
    if (spray) spray->stop();
    return;
  }
  if (Node* colour = node(brush.layer)) colour->setZOrder(1);
  // The active() test keeps repeated calls during one rub from restarting the spray.
  if (spray && !spray->active()) spray->start();
}
