/*
 * Turns a list of step records into one engine action sequence. The small builder functions fill
 * in the records, buildScript flattens them into delays and callbacks, and each callback carries
 * out its step when the sequence reaches it. Names are therefore resolved while the script plays,
 * not when it is built. The cast is shared by all callbacks of one script.
 */
#include "levels/grooming/stage_script.h"

#include <cstdlib>
#include <memory>

#include "engine/log.h"
#include "levels/grooming/item_application.h"

using namespace engine;

namespace grooming {

namespace {
// The fields keep their neutral defaults unless a builder needs them; nested steps and the
// function to call are filled in afterwards by repeat and call.
ScriptStep step(ScriptStep::Kind kind, std::string name = "", double seconds = 0, int count = 0) {
  ScriptStep s;
  s.kind = kind;
  s.name = std::move(name);
  s.seconds = seconds;
  s.count = count;
  return s;
}

// A step that is not a wait or a repeat happens at once.
void perform(const ScriptCast& cast, const ScriptStep& s) {
  using Kind = ScriptStep::Kind;
  // Looks the node up by the step's name at the moment the step runs. A missing node is logged and
  // costs only that step; the rest of the script goes on.
  auto node = [&]() -> Node* {
    Node* found = cast.node ? cast.node(s.name) : nullptr;
    if (!found) logLine("stage script: no node \"" + s.name + "\"; step skipped");
    return found;
  };
  switch (s.kind) {
    case Kind::Play:
    case Kind::Loop:
      if (cast.timeline) cast.timeline->play(s.name, s.kind == Kind::Loop);
      break;
    case Kind::Sound:
      if (cast.sounds) cast.sounds->playEffect(s.name);
      break;
    case Kind::RandomSound:
      // A count of 3 picks a number from 0 to 2, giving prefix0.mp3 to prefix2.mp3. The count test
      // also prevents a modulo by zero.
      if (cast.sounds && s.count > 0) cast.sounds->playEffect(s.name + std::to_string(lrand48() % s.count) + ".mp3");
      break;
    case Kind::FadeIn:
      // The fade is started on the node itself, so the script's own sequence moves straight on to
      // its next step.
      if (Node* n = node()) n->run(actions::fadeIn(s.seconds));
      break;
    case Kind::FadeOut:
      if (Node* n = node()) n->run(actions::fadeOut(s.seconds));
      break;
    case Kind::Show:
      if (Node* n = node()) n->setVisible(true);
      break;
    case Kind::Hide:
      if (Node* n = node()) n->setVisible(false);
      break;
    case Kind::ResetParticle:
      // The cast gives null both for a missing node and for one that is not an emitter, and the
      // step then does nothing.
      if (auto* emitter = dynamic_cast<ParticleEmitter*>(node())) emitter->reset();
      break;
    case Kind::StopParticle:
      if (auto* emitter = dynamic_cast<ParticleEmitter*>(node())) emitter->stop();
      break;
    case Kind::Reacts:
      if (cast.sounds) cast.reaction.react(*cast.sounds, s.name);
      break;
    case Kind::Reward:
      if (cast.sounds) playStageReward(*cast.sounds, cast.burst);
      break;
    case Kind::Call:
      if (s.call) s.call();
      break;
    // Neither kind reaches this function, because appendActions turns them into delays and
    // unrolled steps.
    case Kind::Wait:
    case Kind::Repeat:
      break;
  }
}

// Appends in playing order and calls itself for nested steps, so a repeat of 2 over a play and a
// wait becomes four actions in a row. A count of 0 or less adds none.
void appendActions(const std::shared_ptr<const ScriptCast>& cast, const Script& script, std::vector<Ref<Action>>& out) {
  for (const ScriptStep& s : script) {
    if (s.kind == ScriptStep::Kind::Wait) {
      out.push_back(actions::delay(s.seconds));
    } else if (s.kind == ScriptStep::Kind::Repeat) {
      for (int i = 0; i < s.count; ++i) appendActions(cast, s.steps, out);
    } else {
      // The step is copied and the cast shared, because the callback runs after the caller's
      // script and cast may have gone.
      out.push_back(actions::callback([cast, s] { perform(*cast, s); }));
    }
  }
}
}  // namespace

ScriptStep play(std::string animation) { return step(ScriptStep::Kind::Play, std::move(animation)); }
ScriptStep loop(std::string animation) { return step(ScriptStep::Kind::Loop, std::move(animation)); }
ScriptStep wait(double seconds) { return step(ScriptStep::Kind::Wait, "", seconds); }
ScriptStep sound(std::string file) { return step(ScriptStep::Kind::Sound, std::move(file)); }
ScriptStep randomSound(std::string prefix, int modulo) {
  return step(ScriptStep::Kind::RandomSound, std::move(prefix), 0, modulo);
}
ScriptStep fadeIn(std::string node, double seconds) { return step(ScriptStep::Kind::FadeIn, std::move(node), seconds); }
ScriptStep fadeOut(std::string node, double seconds) {
  return step(ScriptStep::Kind::FadeOut, std::move(node), seconds);
}
ScriptStep show(std::string node) { return step(ScriptStep::Kind::Show, std::move(node)); }
ScriptStep hide(std::string node) { return step(ScriptStep::Kind::Hide, std::move(node)); }
ScriptStep resetParticle(std::string node) { return step(ScriptStep::Kind::ResetParticle, std::move(node)); }
ScriptStep stopParticle(std::string node) { return step(ScriptStep::Kind::StopParticle, std::move(node)); }
ScriptStep reacts(std::string sound) { return step(ScriptStep::Kind::Reacts, std::move(sound)); }
ScriptStep reward() { return step(ScriptStep::Kind::Reward); }
ScriptStep repeat(int times, Script steps) {
  ScriptStep s = step(ScriptStep::Kind::Repeat, "", 0, times);
  s.steps = std::move(steps);
  return s;
}
ScriptStep call(std::function<void()> function) {
  ScriptStep s = step(ScriptStep::Kind::Call);
  s.call = std::move(function);
  return s;
}

// The sound does not depend on the timeline and plays even without one. The return to rest needs a
// node to run on, so it is left out when the timeline has no attached node.
void CharacterReaction::react(Music& sounds, const std::string& sound) const {
  if (timeline) timeline->play(animation, false);
  if (!sound.empty()) sounds.playEffect(sound);
  Node* character = timeline ? timeline->attachedNode() : nullptr;
  if (!character) return;
  // The callback fires only after the delay, so it holds its own reference to keep the timeline
  // alive until then.
  Ref<Timeline> t(timeline);
  character->run(
      actions::sequence({actions::delay(restAfter), actions::callback([t, rest = rest] { t->play(rest, true); })}));
}

// Copies the cast, so the caller may pass a temporary; what its pointers refer to must still
// outlive the action. A script that flattens to nothing, such as a lone repeat of 0, also gives
// null, so callers must test the result before running it.
Ref<Action> buildScript(const ScriptCast& cast, const Script& script) {
  auto shared = std::make_shared<const ScriptCast>(cast);
  std::vector<Ref<Action>> steps;
  appendActions(shared, script, steps);
  if (steps.empty()) return nullptr;
  return actions::sequence(std::move(steps));
}

}  // namespace grooming
