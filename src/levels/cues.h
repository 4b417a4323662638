#pragma once
// The steps of every level's stage scripts, written as constant tables:
//
//   constexpr Cue kHammerThen[] = {voice("..."), wait(1.8333f), playLooping(kButtons, "btnAni2"), set(toolsEnabled)};
//
// A script runs either at once, inside a touch handler (LevelBase::performNow: the timed cues
// have no meaning there and are logged and skipped), or as one action sequence on a node
// (LevelBase::runScript): `wait` is a delay, `moveTo` and `rotateBy` act on that node, a
// `repeat` lays its steps out that many times, every other cue is an instant call-back step,
// done when it is reached. Names are string literals; nodes are the ones the level registered
// (node_registry.h), timelines the keys it registered them under. A cue naming a node that is
// not there records `missing` and does nothing else.
#include <cstddef>
#include <span>
#include <string>

namespace levels {

struct Cue {
  enum class Kind : unsigned char {
    wait,            // seconds
    playOnce,        // timeline `name` plays animation `detail` once
    playLooping,     // ... looping
    pose,            // timeline `name` goes to frame `number` and pauses
    sound,           // effect `name` once (a voice line is a sound too)
    randomSound,     // effect `name` + (lrand48() % `number`) + ".mp3", drawn when reached
    loopSound,       // effect `name` looping
    stopSounds,      // every effect stops
    burst,           // the success burst restarts
    reward,          // the stage reward: the burst and its sounds (LevelBase::stageReward)
    reacts,          // the character reacts, with effect `name` ("" : none) (LevelBase::characterReacts)
    show,            // node `name` shown
    hide,            // node `name` hidden
    place,           // node `name` put at (x, y)
    scale,           // node `name` scaled to x at once
    opacity,         // node `name` given opacity x (0-255) at once
    fadeIn,          // node `name` fades in over `seconds`, beside the script
    fadeOut,         // ... out
    restartEmitter,  // particle emitter `name` starts again
    stopEmitter,     // particle emitter `name` stops
    moveTo,          // the node running the script moves to (x, y) in `seconds`
    rotateBy,        // the node running the script turns by x degrees in `seconds`
    pulse,           // node `name` bounces for good (the tick's invitation)
    shake,           // node `name` nudges by (x, y) and back every `seconds`, for good (a hint)
    stopActions,     // node `name` stops all its actions
    setFlag,         // stage flag `number` = true
    clearFlag,       // stage flag `number` = false
    closeGate,       // the touch gate closes
    openGate,        // the touch gate opens
    levelUp,         // the level-complete popup for level `number`, shown after `seconds`
    call,            // the level's own step `number` (LevelBase::levelStep)
    image,           // sprite `name` shows the picture `detail`
    repeat,          // the `count` cues at `steps`, `number` times over
  };
  Kind kind = Kind::wait;
  const char* name = "";
  const char* detail = "";
  float x = 0, y = 0;
  double seconds = 0;
  int number = 0;
  const Cue* steps = nullptr;
  std::size_t count = 0;
};

using Cues = std::span<const Cue>;

// The click every errand stage script starts with.
inline constexpr const char* kSelectSound = "sounds/selection.mp3";

// prefix + (lrand48() % modulo) + ".mp3": one of a numbered set of sounds ("sounds/success_", 3),
// drawn now (randomSound cues draw it when they are reached).
std::string randomSoundName(const std::string& prefix, long modulo);

// A cue's seconds as the table wrote them: a float literal keeps its float value, a double its
// own, as the actions they become take them.
struct Seconds {
  double value;
  constexpr Seconds(int s) : value(s) {}
  constexpr Seconds(float s) : value(s) {}
  constexpr Seconds(double s) : value(s) {}
};

namespace cue_detail {
constexpr Cue make(Cue::Kind kind, const char* name = "", const char* detail = "", float x = 0, float y = 0,
                   Seconds seconds = 0, int number = 0) {
  return {kind, name, detail, x, y, seconds.value, number, nullptr, 0};
}
}  // namespace cue_detail

constexpr Cue wait(Seconds seconds) { return cue_detail::make(Cue::Kind::wait, "", "", 0, 0, seconds); }
constexpr Cue playOnce(const char* timeline, const char* animation) {
  return cue_detail::make(Cue::Kind::playOnce, timeline, animation);
}
constexpr Cue playLooping(const char* timeline, const char* animation) {
  return cue_detail::make(Cue::Kind::playLooping, timeline, animation);
}
constexpr Cue pose(const char* timeline, int frame) {
  return cue_detail::make(Cue::Kind::pose, timeline, "", 0, 0, 0, frame);
}
constexpr Cue sound(const char* file) { return cue_detail::make(Cue::Kind::sound, file); }
constexpr Cue voice(const char* file) { return sound(file); }
constexpr Cue select() { return sound(kSelectSound); }
constexpr Cue randomSound(const char* prefix, int modulo) {
  return cue_detail::make(Cue::Kind::randomSound, prefix, "", 0, 0, 0, modulo);
}
constexpr Cue loopSound(const char* file) { return cue_detail::make(Cue::Kind::loopSound, file); }
constexpr Cue stopSounds() { return cue_detail::make(Cue::Kind::stopSounds); }
constexpr Cue burst() { return cue_detail::make(Cue::Kind::burst); }
constexpr Cue reward() { return cue_detail::make(Cue::Kind::reward); }
constexpr Cue reacts(const char* sound = "") { return cue_detail::make(Cue::Kind::reacts, sound); }
constexpr Cue show(const char* node) { return cue_detail::make(Cue::Kind::show, node); }
constexpr Cue hide(const char* node) { return cue_detail::make(Cue::Kind::hide, node); }
constexpr Cue place(const char* node, float x, float y) { return cue_detail::make(Cue::Kind::place, node, "", x, y); }
constexpr Cue scale(const char* node, float to) { return cue_detail::make(Cue::Kind::scale, node, "", to); }
constexpr Cue opacity(const char* node, float to) { return cue_detail::make(Cue::Kind::opacity, node, "", to); }
constexpr Cue fadeIn(const char* node, Seconds seconds) {
  return cue_detail::make(Cue::Kind::fadeIn, node, "", 0, 0, seconds);
}
constexpr Cue fadeOut(const char* node, Seconds seconds) {
  return cue_detail::make(Cue::Kind::fadeOut, node, "", 0, 0, seconds);
}
constexpr Cue restartEmitter(const char* node) { return cue_detail::make(Cue::Kind::restartEmitter, node); }
constexpr Cue stopEmitter(const char* node) { return cue_detail::make(Cue::Kind::stopEmitter, node); }
constexpr Cue moveTo(float x, float y, Seconds seconds) {
  return cue_detail::make(Cue::Kind::moveTo, "", "", x, y, seconds);
}
constexpr Cue rotateBy(float degrees, Seconds seconds) {
  return cue_detail::make(Cue::Kind::rotateBy, "", "", degrees, 0, seconds);
}
constexpr Cue pulse(const char* node) { return cue_detail::make(Cue::Kind::pulse, node); }
constexpr Cue shake(const char* node, float dx, float dy, Seconds seconds) {
  return cue_detail::make(Cue::Kind::shake, node, "", dx, dy, seconds);
}
constexpr Cue stopActions(const char* node) { return cue_detail::make(Cue::Kind::stopActions, node); }
constexpr Cue set(int flag) { return cue_detail::make(Cue::Kind::setFlag, "", "", 0, 0, 0, flag); }
constexpr Cue clear(int flag) { return cue_detail::make(Cue::Kind::clearFlag, "", "", 0, 0, 0, flag); }
constexpr Cue closeGate() { return cue_detail::make(Cue::Kind::closeGate); }
constexpr Cue openGate() { return cue_detail::make(Cue::Kind::openGate); }
constexpr Cue levelUp(int level, Seconds showAfter) {
  return cue_detail::make(Cue::Kind::levelUp, "", "", 0, 0, showAfter, level);
}
constexpr Cue call(int step) { return cue_detail::make(Cue::Kind::call, "", "", 0, 0, 0, step); }
constexpr Cue image(const char* sprite, const char* file) { return cue_detail::make(Cue::Kind::image, sprite, file); }
// `steps` (a named constant table) `times` over, one round after the other.
template <std::size_t N>
constexpr Cue repeat(int times, const Cue (&steps)[N]) {
  Cue cue = cue_detail::make(Cue::Kind::repeat, "", "", 0, 0, 0, times);
  cue.steps = steps;
  cue.count = N;
  return cue;
}

// A stage opened by a tap: the touch is inside `target` while flag `gate` is set; `now` runs in
// the touch handler, then `then` as one sequence on `runner` ("" is the level's layer). A stage
// that closes by its tap clears its own gate in `now`.
struct TapStage {
  const char* target;
  int gate;
  Cues now;
  const char* runner;
  Cues then;
};

}  // namespace levels
