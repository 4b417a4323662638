#pragma once
// The steps of an errand level's stage scripts, written as constant tables:
//
//   constexpr Cue kHammerThen[] = {voice("..."), wait(1.8333f), playLooping(kButtons, "btnAni2"), set(toolsEnabled)};
//
// A script runs either at once, inside a touch handler (ErrandLevel::performNow: the timed cues
// have no meaning there and are logged and skipped), or as one action sequence on a node
// (ErrandLevel::runScript): `wait` is a delay, `moveTo` and `rotateBy` act on that node, every
// other cue is an instant call-back step. Names are string literals; nodes are the ones the
// level registered, timelines the keys it loaded them under.
#include <span>

namespace errands {

struct Cue {
  enum class Kind : unsigned char {
    wait,         // seconds
    playOnce,     // timeline `name` plays animation `detail` once
    playLooping,  // ... looping
    pose,         // timeline `name` goes to frame `number` and pauses
    sound,        // effect `name` once (a voice line is a sound too)
    loopSound,    // effect `name` looping
    stopSounds,   // every effect stops
    burst,        // the success burst restarts
    show,         // node `name` shown
    hide,         // node `name` hidden
    place,        // node `name` put at (x, y)
    scale,        // node `name` scaled to x at once
    opacity,      // node `name` given opacity x (0-255) at once
    moveTo,       // the node running the script moves to (x, y) in `seconds`
    rotateBy,     // the node running the script turns by x degrees in `seconds`
    pulse,        // node `name` bounces for good (the tick's invitation)
    stopActions,  // node `name` stops all its actions
    setFlag,      // stage flag `number` = true
    clearFlag,    // stage flag `number` = false
    closeGate,    // the touch gate closes
    openGate,     // the touch gate opens
    levelUp,      // the level-complete popup for level `number`, shown after `seconds`
    call,         // the level's own step `number` (ErrandLevel::levelStep)
    image,        // sprite `name` shows the picture `detail`
  };
  Kind kind = Kind::wait;
  const char* name = "";
  const char* detail = "";
  float x = 0, y = 0;
  float seconds = 0;
  int number = 0;
};

using Cues = std::span<const Cue>;

// The click every stage script starts with.
inline constexpr const char* kSelectSound = "sounds/selection.mp3";

constexpr Cue wait(float seconds) { return {Cue::Kind::wait, "", "", 0, 0, seconds, 0}; }
constexpr Cue playOnce(const char* timeline, const char* animation) {
  return {Cue::Kind::playOnce, timeline, animation, 0, 0, 0, 0};
}
constexpr Cue playLooping(const char* timeline, const char* animation) {
  return {Cue::Kind::playLooping, timeline, animation, 0, 0, 0, 0};
}
constexpr Cue pose(const char* timeline, int frame) { return {Cue::Kind::pose, timeline, "", 0, 0, 0, frame}; }
constexpr Cue sound(const char* file) { return {Cue::Kind::sound, file, "", 0, 0, 0, 0}; }
constexpr Cue voice(const char* file) { return sound(file); }
constexpr Cue select() { return sound(kSelectSound); }
constexpr Cue loopSound(const char* file) { return {Cue::Kind::loopSound, file, "", 0, 0, 0, 0}; }
constexpr Cue stopSounds() { return {Cue::Kind::stopSounds, "", "", 0, 0, 0, 0}; }
constexpr Cue burst() { return {Cue::Kind::burst, "", "", 0, 0, 0, 0}; }
constexpr Cue show(const char* node) { return {Cue::Kind::show, node, "", 0, 0, 0, 0}; }
constexpr Cue hide(const char* node) { return {Cue::Kind::hide, node, "", 0, 0, 0, 0}; }
constexpr Cue place(const char* node, float x, float y) { return {Cue::Kind::place, node, "", x, y, 0, 0}; }
constexpr Cue scale(const char* node, float to) { return {Cue::Kind::scale, node, "", to, 0, 0, 0}; }
constexpr Cue opacity(const char* node, float to) { return {Cue::Kind::opacity, node, "", to, 0, 0, 0}; }
constexpr Cue moveTo(float x, float y, float seconds) { return {Cue::Kind::moveTo, "", "", x, y, seconds, 0}; }
constexpr Cue rotateBy(float degrees, float seconds) { return {Cue::Kind::rotateBy, "", "", degrees, 0, seconds, 0}; }
constexpr Cue pulse(const char* node) { return {Cue::Kind::pulse, node, "", 0, 0, 0, 0}; }
constexpr Cue stopActions(const char* node) { return {Cue::Kind::stopActions, node, "", 0, 0, 0, 0}; }
constexpr Cue set(int flag) { return {Cue::Kind::setFlag, "", "", 0, 0, 0, flag}; }
constexpr Cue clear(int flag) { return {Cue::Kind::clearFlag, "", "", 0, 0, 0, flag}; }
constexpr Cue closeGate() { return {Cue::Kind::closeGate, "", "", 0, 0, 0, 0}; }
constexpr Cue openGate() { return {Cue::Kind::openGate, "", "", 0, 0, 0, 0}; }
constexpr Cue levelUp(int level, float showAfter) { return {Cue::Kind::levelUp, "", "", 0, 0, showAfter, level}; }
constexpr Cue call(int step) { return {Cue::Kind::call, "", "", 0, 0, 0, step}; }
constexpr Cue image(const char* sprite, const char* file) { return {Cue::Kind::image, sprite, file, 0, 0, 0, 0}; }

// A stage opened by a tap: the touch is inside `target` while flag `gate` is set; `now` runs in
// the touch handler, then `then` as one sequence on `runner` ("" is the level's layer).
struct TapStage {
  const char* target;
  int gate;
  Cues now;
  const char* runner;
  Cues then;
};

}  // namespace errands
