#pragma once
// Level 4 as tables: its timelines, its entrance, the swap of the characters, and how each
// character answers an item. Used by dress_up.cpp only.
#include "levels/grooming/free_play_level.h"

namespace dress_up {

using namespace levels;
using grooming::play;

// Stage flags, all false at set-up: the girl is on stage until the boy's switch is pressed.
enum Flag : int { boyOnStage };

inline constexpr const char* kCharacters = "characters";  // "dressUp_chars.csb" on "dressUp_chars"
inline constexpr const char* kGirl = "girl";              // "girl_dressup.csb" on the girl
inline constexpr const char* kBoy = "boy";                // "dressUpBoy.csb" on the boy
inline constexpr const char* kSwitch = "switch";          // "gressUp_btn.csb" on "char_btn"
// The switch's two buttons and the two characters' category panels, registered at set-up.
inline constexpr const char* kGirlButton = "girlButton";  // "char_btn/girl"
inline constexpr const char* kBoyButton = "boyButton";    // "char_btn/boy"
inline constexpr const char* kGirlPanel = "girlPanel";    // "grid_left1"
inline constexpr const char* kBoyPanel = "boyPanel";      // "grid_left2"
inline constexpr const char* kGirlFile = "girl_dressup.csb";
inline constexpr const char* kBoyFile = "dressUpBoy.csb";
inline constexpr const char* kGirlRest = "hair1";
inline constexpr const char* kBoyRest = "breathing";
inline constexpr grooming::TimelineRow kTimelines[] = {
    {.key = kCharacters, .file = "dressUp_chars.csb", .node = "dressUp_chars"},
    {.key = kGirl, .file = kGirlFile, .node = "dressUp_chars/girl"},
    {.key = kBoy, .file = kBoyFile, .node = "dressUp_chars/boy"},
    {.key = kSwitch, .file = "gressUp_btn.csb", .node = "char_btn", .loop = "ready"},
    grooming::kLantern,
};

// The entrance: the jump after 2 s, the girl walks in, the panel swaps in and she settles, then
// her greeting; the touch gate opens 3.66 s after the jump.
inline constexpr Cue kIntro[] = {wait(2.0), call(grooming::kGreeting), wait(3.66), openGate()};
inline constexpr Cue kGreetingNow[] = {sound("jump_0.mp3")};
inline constexpr Cue kGreetingSteps[] = {
    playOnce(kCharacters, "girl_in"), wait(0.5), play("grid_in"), wait(0.8333), playLooping(kGirl, kGirlRest),
    wait(0.33), sound("start.mp3"), wait(4.0),
};

// A swap on the switch: one character walks out as the other walks in, the panel swaps, and the
// newcomer settles into its resting loop.
inline constexpr Cue kBoyIn[] = {
    playOnce(kCharacters, "Gout_Bin"), wait(0.5), play("grid1_in"), wait(0.8333), playLooping(kBoy, kBoyRest),
};
inline constexpr Cue kGirlIn[] = {
    playOnce(kCharacters, "Bout_Gin"), wait(0.5), play("grid_in2"), wait(0.8333), playLooping(kGirl, kGirlRest),
};

// A character's answer to an item of category 0, 1, 2: the pose held while it flew, the sound,
// after a second the reaction, then the resting loop again.
inline constexpr Cue kGirlAnswers[3][6] = {
    {pose(kGirl, 485), sound("choice1.mp3"), wait(1.0), playOnce(kGirl, "emotions"), wait(1.3333),
     playLooping(kGirl, kGirlRest)},
    {pose(kGirl, 485), sound("choice2.mp3"), wait(1.0), playOnce(kGirl, "emotions"), wait(1.3333),
     playLooping(kGirl, kGirlRest)},
    {pose(kGirl, 485), sound("choice3.mp3"), wait(1.0), playOnce(kGirl, "emotions"), wait(1.3333),
     playLooping(kGirl, kGirlRest)},
};
inline constexpr Cue kBoyAnswers[3][6] = {
    {pose(kBoy, 30), sound("Bchoice_1.mp3"), wait(1.0), playOnce(kBoy, "relex"), wait(2.0),
     playLooping(kBoy, kBoyRest)},
    {pose(kBoy, 30), sound("Bchoice_2.mp3"), wait(1.0), playOnce(kBoy, "relex"), wait(2.0),
     playLooping(kBoy, kBoyRest)},
    {pose(kBoy, 30), sound("Bchoice_3.mp3"), wait(1.0), playOnce(kBoy, "relex"), wait(2.0),
     playLooping(kBoy, kBoyRest)},
};

}  // namespace dress_up
