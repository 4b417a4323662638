#pragma once
// Stage scripts of the grooming levels: the fixed, timed answer of a tool (animations of the
// scene timeline, fades, sounds, the character's reaction, the next stage's flag) written as a
// list of steps and played as one action sequence on the tool's node.
//
// Steps take effect at the moment they are reached; only `wait` (and a `repeat` of waits)
// delays the steps after it. Fades run on their own node and do not hold the script up.
#include <functional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/timeline.h"
#include "toolkit/music.h"

namespace grooming {

struct ScriptStep {
  enum class Kind {
    Play, Loop, Wait, Sound, RandomSound, FadeIn, FadeOut, Show, Hide, ResetParticle, StopParticle, Reacts,
    Reward, Repeat, Call,
  };
  Kind kind = Kind::Wait;
  std::string name;    // animation, sound file, sound prefix or node name
  double seconds = 0;  // wait or fade
  int count = 0;       // modulo of a random sound; times of a repeat
  std::vector<ScriptStep> steps;  // of a repeat
  std::function<void()> call;
};
using Script = std::vector<ScriptStep>;

// Plays `animation` once / looping on the scene timeline.
ScriptStep play(std::string animation);
ScriptStep loop(std::string animation);
ScriptStep wait(double seconds);
ScriptStep sound(std::string file);
// prefix + (lrand48() % modulo) + ".mp3", drawn when the step is reached.
ScriptStep randomSound(std::string prefix, int modulo);
// Fades the named node in / out over `seconds`.
ScriptStep fadeIn(std::string node, double seconds);
ScriptStep fadeOut(std::string node, double seconds);
ScriptStep show(std::string node);
ScriptStep hide(std::string node);
// Restarts / stops the named particle emitter.
ScriptStep resetParticle(std::string node);
ScriptStep stopParticle(std::string node);
// The character reacts with `sound` (see CharacterReaction); with no sound it only moves.
ScriptStep reacts(std::string sound = "");
// The stage reward (playStageReward with the cast's burst).
ScriptStep reward();
// `steps` `times` over, one round after the other.
ScriptStep repeat(int times, Script steps);
// Calls `function` (sets the next stage's flag, for example).
ScriptStep call(std::function<void()> function);

// "The character reacts with S": `animation` once on the character's timeline and S at once
// (none when S is ""); `restAfter` seconds later `rest` looping again.
struct CharacterReaction {
  engine::Timeline* timeline = nullptr;
  std::string animation;
  std::string rest;
  double restAfter = 0;

  void react(Music& sounds, const std::string& sound) const;
};

// What a script acts on; everything is owned by the level and outlives its scripts (they run on
// the level's nodes, which stop them when they go).
struct ScriptCast {
  engine::Timeline* timeline = nullptr;                     // the scene timeline
  std::function<engine::Node*(const std::string&)> node;    // a node by name
  Music* sounds = nullptr;
  engine::ParticleEmitter* burst = nullptr;                 // the reward's burst
  CharacterReaction reaction;
};

// The script as one action sequence (a null action for an empty script).
engine::Ref<engine::Action> buildScript(const ScriptCast& cast, const Script& script);

}  // namespace grooming
