/*
 * Runs level 8 by offering each touch to a fixed list of taps, drags, choices and a sweep, with
 * flags and button visibility deciding which of them respond. setUp() loads the tree and registers
 * nodes and timelines; entered() hides what comes later, and the opening script waits until the
 * scene transition is over. Scripts reach back into this class through levelStep(), which turns
 * the projector reels and switches the camera flash. Both choice stages write to one shared index
 * and end with the same tick button.
 */
#include "levels/08_cleaning/cleaning.h"

#include "engine/particles.h"
#include "levels/08_cleaning/cleaning_stages.h"

using namespace engine;
using namespace cleaning;

namespace {
// Half a turn per step; rotate() chains two, so a reel makes a full 360 degrees in 1.2 s.
constexpr float kReelTurn = 180;
constexpr float kReelTurnSeconds = 0.6f;

}  // namespace

// pictures_ and patches_ share choiceIndex_, so the index tells which item was chosen last, not in
// which of the two stages.
GamePlaySceneCleaning::GamePlaySceneCleaning()
    : glasses_(*this, kGlassSet),
      items_(*this, kItemSet),
      sweep_(*this, kSweep, [](const kit::RubRow&, ParticleEmitter* dust, bool sweeping) { flyDust(dust, sweeping); }),
      pictures_(*this, kPictureChoices, choiceIndex_),
      patches_(*this, kPatchChoices, choiceIndex_) {
  static_assert(flagCount <= kMaxFlags);
  // The drags and the sweep follow the finger after the touch begins and are registered for that.
  // The two choosers are called just from stageTouchBegan().
  carry({&glasses_, &items_}, {&sweep_});
}

bool GamePlaySceneCleaning::setUp() {
  if (!setUpErrandLevel()) return false;
  // The stage flags and the choice index start cleared with the layer.

  playbackGroundMusic("sounds/bg.mp3");
  addSoundButton(200, 520, this);

  makeEffects("particles/explosion.plist", "particles/tinyExp.plist");

  loadRoot("cleaning.csb");
  lookUp({"home", "next", "flash", "dustExplosion", "boy", "girl", "dummy1", "dummy2", "glasses", "dummy", "camera",
          "tickBtn", "pic", "selecPic", "dustBin1", "brush", "tuzor", "needle", "patch", "selecPatch", "circle1",
          "circle2", "projector"});
  setControls(node("home"), node("next"), 9);
  lookUp({"2", "3", "4", "5"}, "glasses");
  // Needs a key of its own, because "glasses" already stands for another node.
  lookUpAs("faceGlasses", "boy/centerB/bodyB/faceB/glasses");
  lookUpAs("reel1", "projector/circle1");
  lookUpAs("reel2", "projector/circle2");
  lookUpAs("framePic", "pic/pic");
  lookUpNumbered("g", 1, 5);
  lookUpNumbered("p", 1, 5);
  // The number sits in the middle of these names, p1_0 to p5_0, so they are built by hand.
  for (int k = 1; k <= 5; ++k) lookUp({("p" + std::to_string(k) + "_0").c_str()});
  lookUpNumbered("pic", 1, 3);
  lookUpNumbered("item", 1, 3);
  lookUpNumbered("dust", 1, 3);
  lookUpNumbered("pch", 1, 6);
  loadTimeline(kBoy, "boyForCleaning.csb", node("boy"));
  loadTimeline(kGirl, "girlForCleaning.csb", node("girl"));
  loadTimeline(kScene, "cleaning.csb", root());
  if (Node* carrier = node("selecPatch")) carrier->setVisible(false);

  makeHand();
  return true;
}

void GamePlaySceneCleaning::entered() {
  ErrandLevel::entered();
  enterTreeLevel();

  for (const char* outline : kOutlines)
    if (Node* n = node(outline)) {
      n->setOpacity(static_cast<uint8_t>(kOutlineOpacity));
      n->setVisible(false);
    }
  for (const char* hidden : {"faceGlasses", "selecPic", "tickBtn", "patch"})
    if (Node* n = node(hidden)) n->setVisible(false);
  // Keeps both emitters quiet at the start; the flash comes back through the flashOn step.
  for (const char* emitter : {"flash", "dustExplosion"})
    if (ParticleEmitter* e = node<ParticleEmitter>(emitter)) e->stop();
}

void GamePlaySceneCleaning::enterTransitionFinished() {
  ErrandLevel::enterTransitionFinished();
  // Silences leftover effects before the script starts; the other way round it could cut off the
  // script's own first sounds.
  stopAllEffect();
  runScript(this, kEntryScript);
}

void GamePlaySceneCleaning::rotate() {
  static constexpr Cue kSpin[] = {rotateBy(kReelTurn, kReelTurnSeconds), rotateBy(kReelTurn, kReelTurnSeconds)};
  for (const char* reel : {"reel1", "reel2"}) runForever(node(reel), kSpin);
}

void GamePlaySceneCleaning::levelStep(int step) {
  switch (step) {
    case rotateReels:
      rotate();
      return;
    case flashOn:
      if (ParticleEmitter* flash = node<ParticleEmitter>("flash")) flash->reset();
      return;
    case flashOff:
      if (ParticleEmitter* flash = node<ParticleEmitter>("flash")) flash->stop();
      return;
    default:
      ErrandLevel::levelStep(step);
  }
}

bool GamePlaySceneCleaning::stageTouchBegan(TouchPoint touch) {
  const Point at = touch.at;
  restartSparkle(at);

  // Every live target is tested, in this order; one that fires does not stop the others.
  if (tapStage(kPopcorn, at)) runForever(this, kGirlEats);
  if (tapStage(kJuice, at)) runForever(this, kBoyDrinks);
  glasses_.pickUp(at);
  // kPartThen is read with the index of kParts, so the two tables need the same order and at least
  // as many scripts as parts. The tap's cues are put together here because flag, frame and
  // animation differ from part to part.
  for (std::size_t i = 0; i < std::size(kParts); ++i) {
    const Part& part = kParts[i];
    const Cue now[] = {select(), clear(part.flag), pose(kScene, part.holdFrame), playOnce(kScene, part.moved)};
    tapStage({part.target, part.flag, now, "", kPartThen[i]}, at);
  }
  tapStage(kCamera, at);

  pictures_.choose(at);
  Node* tick = node("tickBtn");
  // The flag alone is not enough for the two tick stages: the button must also be visible.
  if (tick && tick->visible()) tapStage(kPictureDone, at);
  items_.pickUp(at);
  sweep_.pickUp(at);
  tapStage(kTuzor, at);
  patches_.choose(at);
  // Visibility is asked again rather than remembered, so a tick hidden earlier in this same touch
  // does not count.
  if (tick && tick->visible()) tapStage(kPatchDone, at);
  tapStage(kEnding, at);
  return true;
}

// Called with the current sweeping state, possibly many times in a row. The emitter is restarted
// only if it is not active, since a reset on each call would keep throwing the cloud back to its
// beginning; a missing emitter is ignored.
void GamePlaySceneCleaning::flyDust(ParticleEmitter* dust, bool sweeping) {
  if (!dust) return;
  if (!sweeping)
    dust->stop();
  else if (!dust->active())
    dust->reset();
}
