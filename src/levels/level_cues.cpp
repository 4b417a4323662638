// The one interpreter of the levels' stage scripts (cues.h) and their stage flags.
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "levels/level_base.h"
#include "toolkit/hit_test.h"

using namespace engine;

namespace levels {

namespace {
// The tick's invitation: wait, grow, wait, settle, each this long, bouncing.
constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseGrow = 1.1f;
constexpr float kPulseRest = 1.0f;
}  // namespace

// Picks a suffix from 0 to modulo - 1, so "pop" with 3 gives pop0.mp3, pop1.mp3 or pop2.mp3. A
// modulo of 0 or less skips the division, which is undefined for 0, and gives the suffix 0.
std::string randomSoundName(const std::string& prefix, long modulo) {
  return prefix + std::to_string(modulo > 0 ? lrand48() % modulo : 0) + ".mp3";
}

// A number out of range reads as lowered, without the log line setFlag writes, so a tap stage
// whose gate has no flag does not fire.
bool LevelBase::flag(int which) const { return which >= 0 && which < kMaxFlags && flags_[which]; }

void LevelBase::setFlag(int which, bool on) {
  if (which < 0 || which >= kMaxFlags) {
    logLine("level: no stage flag " + std::to_string(which));
    return;
  }
  flags_[which] = on;
}

bool LevelBase::stageHit(const Node* node, Point at) const { return toolkit::boxHolds(node, at); }

// These four answer when a script asks for something the level does not override: the cue leaves a
// line in the log and the rest of the script goes on.
void LevelBase::levelStep(int step) { logLine("level: no level step " + std::to_string(step)); }
void LevelBase::burst() { logLine("level: no success burst"); }
void LevelBase::stageReward() { logLine("level: no stage reward"); }
void LevelBase::characterReacts(const char*) { logLine("level: no character to react"); }

// Runs one cue at once. Look-ups go through named, so a cue for an absent node is reported and
// dropped while the cues after it still run; timelines are looked up silently.
void LevelBase::perform(const Cue& cue) {
  using Kind = Cue::Kind;
  // A cue whose node is not there says so, as a look-up does.
  auto named = [&] { return nodes_.named(cue.name); };
  switch (cue.kind) {
    case Kind::playOnce:
    case Kind::playLooping:
      if (Timeline* t = timeline(cue.name)) t->play(cue.detail, cue.kind == Kind::playLooping);
      return;
    case Kind::pose:
      if (Timeline* t = timeline(cue.name)) t->goToFrameAndPause(cue.number);
      return;
    case Kind::sound:
      playEffect(cue.name, false);
      return;
    case Kind::randomSound:
      // The check belongs here because randomSoundName would still give a name ending in 0 for a
      // count of 0.
      if (cue.number > 0) playEffect(randomSoundName(cue.name, cue.number));
      return;
    case Kind::loopSound:
      playEffect(cue.name, true);
      return;
    case Kind::stopSounds:
      stopAllEffect();
      return;
    case Kind::burst:
      burst();
      return;
    case Kind::reward:
      stageReward();
      return;
    case Kind::reacts:
      characterReacts(cue.name);
      return;
    case Kind::show:
    case Kind::hide:
      if (Node* n = named()) n->setVisible(cue.kind == Kind::show);
      return;
    case Kind::place:
      if (Node* n = named()) n->setPosition(cue.x, cue.y);
      return;
    case Kind::scale:
      if (Node* n = named()) n->setScale(cue.x);
      return;
    case Kind::opacity:
      // cue.x carries the opacity and has to lie in 0 to 255: a float outside the range of uint8_t
      // has no defined conversion.
      if (Node* n = named()) n->setOpacity(static_cast<uint8_t>(cue.x));
      return;
    case Kind::fadeIn:
    case Kind::fadeOut:
      if (Node* n = named())
        n->run(cue.kind == Kind::fadeIn ? actions::fadeIn(cue.seconds) : actions::fadeOut(cue.seconds));
      return;
    case Kind::restartEmitter:
    case Kind::stopEmitter:
      if (auto* emitter = nodes_.named<ParticleEmitter>(cue.name)) {
        if (cue.kind == Kind::restartEmitter)
          emitter->reset();
        else
          emitter->stop();
      }
      return;
    case Kind::pulse:
      if (Node* n = named()) scaleUpDown(n, kPulseSeconds, kPulseGrow, kPulseRest);
      return;
    case Kind::shake:
      if (Node* n = named()) shakeNode(n, cue.x, cue.y, static_cast<float>(cue.seconds));
      return;
    case Kind::stopActions:
      if (Node* n = named()) n->stopAllActions();
      return;
    case Kind::setFlag:
    case Kind::clearFlag:
      setFlag(cue.number, cue.kind == Kind::setFlag);
      return;
    case Kind::closeGate:
      disableSceneTouch();
      return;
    case Kind::openGate:
      enableSceneTouch();
      return;
    case Kind::levelUp:
      // The number must not be negative, since as unsigned a -1 becomes the largest value.
      levelUpByCue(static_cast<unsigned>(cue.number), cue.seconds);
      return;
    case Kind::call:
      levelStep(cue.number);
      return;
    case Kind::image:
      if (auto* sprite = nodes_.named<Sprite>(cue.name)) sprite->setImage(cue.detail);
      return;
    case Kind::repeat:
      // All rounds run within this call, so a timed cue inside the repeated steps is logged and
      // skipped in each round. In a script started by runScript, appendSteps unrolls the repeat
      // instead and its waits hold.
      for (int i = 0; i < cue.number; ++i) performNow({cue.steps, cue.count});
      return;
    case Kind::wait:
    case Kind::moveTo:
    case Kind::rotateBy:
      logLine("level: a timed cue cannot run at once; skipped");
      return;
  }
}

void LevelBase::performNow(Cues cues) {
  for (const Cue& cue : cues) perform(cue);
}

// Turns cues into a flat list of actions: timed kinds become real actions, repeats are unrolled by
// recursion and the others become callbacks. A wait followed by a repeat of 2 over {show, wait}
// gives 1 + 2 * 2 = 5 actions. A repeat of 0 adds nothing.
void LevelBase::appendSteps(Cues cues, std::vector<Ref<Action>>& out) {
  for (const Cue& cue : cues) {
    switch (cue.kind) {
      case Cue::Kind::wait:
        out.push_back(actions::delay(cue.seconds));
        break;
      case Cue::Kind::moveTo:
        out.push_back(actions::moveTo(cue.seconds, {cue.x, cue.y}));
        break;
      case Cue::Kind::rotateBy:
        out.push_back(actions::rotateBy(cue.seconds, cue.x));
        break;
      case Cue::Kind::repeat:
        for (int i = 0; i < cue.number; ++i) appendSteps({cue.steps, cue.count}, out);
        break;
      default:
        // The cue is captured by copy because the callback runs long after this loop has ended.
        // Since perform is called only then, nodes are looked up and random sounds drawn when the
        // step is reached.
        out.push_back(actions::callback([this, cue] { perform(cue); }));
    }
  }
}

Ref<Action> LevelBase::scriptAction(Cues cues) {
  std::vector<Ref<Action>> steps;
  // A lower estimate only: an unrolled repeat can push more steps than there are cues, and the
  // vector then grows.
  steps.reserve(cues.size());
  appendSteps(cues, steps);
  return actions::sequence(std::move(steps));
}

// A null runner means the level itself. When `first` is given it plays to its end before the first
// cue; with neither cues nor `first` nothing is started.
void LevelBase::runScript(Node* runner, Cues cues, Ref<Action> first) {
  if (cues.empty() && !first) return;
  Node* on = runner ? runner : this;
  if (!first) {
    on->run(scriptAction(cues));
  } else {
    on->run(cues.empty() ? first : actions::sequence({first, scriptAction(cues)}));
  }
}

void LevelBase::runForever(Node* runner, Cues cues) {
  if (cues.empty()) return;
  (runner ? runner : this)->run(actions::forever(scriptAction(cues)));
}

// The gate flag is tested before the hit. `now` runs inside this call, so a clearFlag on the gate
// there makes the very next tap return false, while `then` plays over time.
bool LevelBase::tapStage(const TapStage& stage, Point at) {
  if (!flag(stage.gate) || !stageHit(node(stage.target), at)) return false;
  performNow(stage.now);
  // An empty runner name stands for the level. A named runner that is gone drops `then` here,
  // because runScript would take the null for the level and play it there; the tap still counts as
  // taken.
  Node* runner = *stage.runner ? node(stage.runner) : this;
  if (runner) runScript(runner, stage.then);
  return true;
}

}  // namespace levels
