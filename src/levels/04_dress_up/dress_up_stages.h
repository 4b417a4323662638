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

// A character's answer to an item of category 0, 1, 2, once it has landed: a still pose, the
// sound, after a second the reaction, then the resting loop again.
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

// What an item of each category dresses. Pieces are below the character's "centerB"; a boy's
// category has at most the seven pieces of a suit.
inline constexpr int kCategoryCount = 3;
inline constexpr int kMostPieces = 7;
struct GirlCategory {
  const char* piece;  // wears the item's picture and is shown
  const char* hides;  // taken off by it (null: nothing)
  Cues answer;
};
inline constexpr GirlCategory kGirlCategories[kCategoryCount] = {
    {"bodyB/dressB/dumy_dress", "Full_dressB/full_dress", kGirlAnswers[0]},  // a dress replaces the full dress
    {"bodyB/faceB/hair_catchB/hair_catch", nullptr, kGirlAnswers[1]},
    {"purse_Bone/purse", nullptr, kGirlAnswers[2]},
};

// Item n of a boy's category is, for each piece, the picture <category folder> + `itemPrefix`
// + n + the piece's `picture`: one "<n>.png" for a vest or a tie, "item_<n>/0.png" ... "6.png"
// for the seven pieces of a suit.
struct BoyPiece {
  const char* sprite = nullptr;  // null: no more pieces
  const char* picture = nullptr;
};
struct BoyCategory {
  const char* itemPrefix;
  BoyPiece pieces[kMostPieces];
  Cues answer;
};
inline constexpr BoyCategory kBoyCategories[kCategoryCount] = {
    {"", {{"bodyB/vascot", ".png"}}, kBoyAnswers[0]},
    {"item_",
     {{"bodyB/armR1B/dressAR", "/0.png"},
      {"bodyB/armL1B/dressAL", "/1.png"},
      {"bodyB/dressUp", "/2.png"},
      {"legR1B/dressR1", "/3.png"},
      {"legR1B/legR2B/dressR2", "/4.png"},
      {"legL1B/dressL1", "/5.png"},
      {"legL1B/legL2B/dressL2", "/6.png"}},
     kBoyAnswers[1]},
    {"", {{"bodyB/tie", ".png"}}, kBoyAnswers[2]},
};
// The boy has no base-outfit pieces to aim at: his items fly to his right sleeve, the suit's first.
inline constexpr int kBoyAimCategory = 1;

}  // namespace dress_up
