#pragma once
// Level 3 as tables: its timelines, its greeting, and what each category of item does when it
// lands on the girl's face and how she answers it. Used by make_up.cpp only.
#include "levels/grooming/free_play_level.h"

namespace make_up {

using namespace levels;
using grooming::play;

// No stage flags: the level is free play.

inline constexpr const char* kGirl = "girl";  // "girl_makeUp.csb" on "girl"
inline constexpr const char* kGirlFile = "girl_makeUp.csb";
inline constexpr const char* kRest = "hair1";
inline constexpr grooming::TimelineRow kTimelines[] = {
    grooming::kLantern,
    {.key = kGirl, .file = kGirlFile, .node = "girl", .loop = kRest},
};

// The greeting: her voice after 3 s, then the jump, her grin and its steps; the touch gate
// opens 3.66 s after the jump.
inline constexpr Cue kIntro[] = {
    wait(3.0), sound("dressup/start_6.mp3"), call(grooming::kGreeting), wait(3.66), openGate(),
};
inline constexpr Cue kGreetingNow[] = {sound("jump_0.mp3"), play("grin_in")};
inline constexpr Cue kStep[] = {wait(0.33), sound("move_sound.mp3")};
inline constexpr Cue kGreetingSteps[] = {wait(0.6), sound("move_sound.mp3"), repeat(4, kStep)};

// Her answer to an item, once it has landed: a still, curious pose, her word, after a second her
// expression, then her resting loop again.
inline constexpr int kWaitingFrame = 500;
inline constexpr Cue kBlushAnswer[] = {
    pose(kGirl, kWaitingFrame), sound("choice1.mp3"), wait(1.0), playOnce(kGirl, "emotions"), wait(1.3333),
    playLooping(kGirl, kRest),
};
inline constexpr Cue kShadowAnswer[] = {
    pose(kGirl, kWaitingFrame), sound("choice2.mp3"), wait(1.0), playOnce(kGirl, "emotions1"), wait(1.3333),
    playLooping(kGirl, kRest),
};
inline constexpr Cue kLipsAnswer[] = {
    pose(kGirl, kWaitingFrame), sound("choice3.mp3"), wait(1.0), playOnce(kGirl, "emotions"), wait(1.3333),
    playLooping(kGirl, kRest),
};
inline constexpr Cue kLensAnswer[] = {
    pose(kGirl, kWaitingFrame), sound("choice1.mp3"), wait(1.0), playOnce(kGirl, "emotions1"), wait(1.3333),
    playLooping(kGirl, kRest),
};

// What an item of each category does when it lands: the face node it lands on (below
// girl/centerB/bodyB/faceB), where that node goes and how it is scaled, whether it is revealed
// (blush and eye shadow start hidden), and her answer.
struct Category {
  const char* target;  // a child of faceB, or of the node `inside`
  const char* inside;
  float x, y;
  float scaleX, scaleY;
  bool revealed;
  Cues answer;
};
inline constexpr Category kCategories[] = {
    {"chiks", nullptr, 90, -9, 1, 1, true, kBlushAnswer},                    // cheek blush
    {"shade", nullptr, 155.18f, -4.8f, 1, 1, true, kShadowAnswer},            // eye shadow
    {"lip4", nullptr, 27.16f, -3.85f, 1, 1, false, kLipsAnswer},            // lip colour
    {"lens", "lensB", -41.47f, 64.86f, 1.07f, 0.93f, false, kLensAnswer},  // eye lenses
};

}  // namespace make_up
