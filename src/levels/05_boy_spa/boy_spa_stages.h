#pragma once
// The stages of level 5 as tables: the flag that opens each stage, what closes it and the timed
// script its closing runs. Animations play on the scene timeline unless a cue names the tie's;
// "the boy reacts" is his "spa" wiggle and back to breathing. Used by boy_spa.cpp only.
#include "levels/grooming/stage_level.h"

namespace boy_spa {

using namespace levels;
using grooming::loop, grooming::play;

// The level's own script step (Cue::call): the chosen hairstyle's "touch" on its timeline.
inline constexpr int touchChoice = 0;

// Stage flags, all false at set-up: a flag makes its touch target live; the script that
// ends a stage sets the next.
enum Flag : int {
  foamEnabled, shaveEnabled, maskJarEnabled, maskHandEnabled, showerEnabled, towelEnabled,
  hairChoiceEnabled, combEnabled, watchPickEnabled,
  tieStep1Enabled, tieStep2Enabled, tieStep3Enabled, tiePickEnabled,
  maskDragging, towelDragging, combDragging,
};

inline constexpr const char* kBoy = "boy";  // "spaBoy.csb" on "boy"
inline constexpr const char* kTie = "tie";  // "tie.csb" on "tie"
// The three hairstyles' timelines, "dumy_<i>.csb" on "dumy_<i>", registered by their node's name.
inline constexpr const char* kChoices[3] = {"dumy_0", "dumy_1", "dumy_2"};
inline constexpr grooming::TimelineRow kTimelines[] = {
    {.key = kBoy, .file = "spaBoy.csb", .node = "boy", .loop = "breathing"},
    {.key = kChoices[0], .file = "dumy_0.csb", .node = kChoices[0]},
    {.key = kChoices[1], .file = "dumy_1.csb", .node = kChoices[1]},
    {.key = kChoices[2], .file = "dumy_2.csb", .node = kChoices[2]},
    grooming::kLantern,
    {.key = kTie, .file = "tie.csb", .node = kTie},
};
inline constexpr const char* kClick = grooming::kToolClick;
inline constexpr const char* kFoam = "sounds/KZQ/boy-spa/foam-apply.mp3";
inline constexpr const char* kDrop = "sounds/KZQ/boy-spa/drop.mp3";
// Where a chosen item of the grid lands: a watch, a tie pattern.
inline constexpr const char* kGridTargets[2] = {"watch", "boyTie"};

inline constexpr Cue kEntry[] = {
    wait(0.5), play("buttons_in"), wait(2), sound("sounds/KZQ/boy-spa/speaking/start.mp3"), set(foamEnabled),
    loop("ready_0"),
};

// A tap closes its stage: the click, its flag cleared, nodes hidden, its script on the tapped node.
inline constexpr Cue kFoamNow[] = {sound(kClick), clear(foamEnabled)};
inline constexpr Cue kDab[] = {wait(1), sound(kFoam)};
inline constexpr Cue kFoamThen[] = {
    play("foam"), fadeIn("foam", 3), wait(0.5), sound(kFoam), repeat(2, kDab), wait(1),
    sound("sounds/KZQ/boy-spa/speaking/foam.mp3"), set(shaveEnabled), loop("ready_1"), reacts(),
};
inline constexpr TapStage kFoamStage{"button_0", foamEnabled, kFoamNow, "button_0", kFoamThen};

inline constexpr Cue kShaveNow[] = {sound(kClick), clear(shaveEnabled)};
inline constexpr Cue kShave[] = {
    play("shaver"), sound("sounds/KZQ/boy-spa/speaking/shave.mp3"), wait(1), fadeOut("foam", 4), fadeOut("shave", 4),
    sound("sounds/KZQ/boy-spa/Electri- Razor.mp3"), wait(4), set(maskJarEnabled), loop("ready_2"), reacts(),
};
inline constexpr TapStage kShaveStage{"button_1", shaveEnabled, kShaveNow, "button_1", kShave};

inline constexpr Cue kMaskJarNow[] = {sound(kClick), clear(maskJarEnabled)};
inline constexpr Cue kMaskJar[] = {
    play("mask"), wait(1), sound(kDrop), wait(1), sound(kDrop), wait(1), sound(kDrop), wait(1.16),
    set(maskHandEnabled), show("maskHand"), reacts(),
};
inline constexpr TapStage kMaskJarStage{"button_2", maskJarEnabled, kMaskJarNow, "button_2", kMaskJar};

// Rubs: the script runs once the tool has glided back to its rest.
inline constexpr Cue kMaskDone[] = {reward(), set(showerEnabled), loop("ready_3"), reacts()};

inline constexpr Cue kShowerNow[] = {sound(kClick), clear(showerEnabled)};
inline constexpr Cue kShower[] = {
    play("shower"), wait(0.83), fadeOut("mask", 4), fadeIn("drops", 4), sound("sounds/KZQ/boy-spa/shower.mp3"),
    wait(4), set(towelEnabled), loop("ready_4"), reacts(),
};
inline constexpr TapStage kShowerStage{"button_3", showerEnabled, kShowerNow, "button_3", kShower};

inline constexpr Cue kTowelDone[] = {
    reward(), wait(0.5), play("button_out"), wait(1), play("button1_in"), wait(1.66), set(hairChoiceEnabled),
    show("hairHand"), reacts(),
};

// One of three hairstyles, tapped on "dumy_0", "dumy_1" or "dumy_2"; the level has noted which.
inline constexpr Cue kChoiceNow[] = {sound(kClick), clear(hairChoiceEnabled), hide("hairHand"), hide("tick")};
inline constexpr Cue kChoice[] = {
    call(touchChoice), wait(0.3), set(combEnabled), loop("ready_5"), reacts(),
};
inline constexpr TapStage kChoiceStages[] = {
    {"dumy_0", hairChoiceEnabled, kChoiceNow, "dumy_0", kChoice},
    {"dumy_1", hairChoiceEnabled, kChoiceNow, "dumy_1", kChoice},
    {"dumy_2", hairChoiceEnabled, kChoiceNow, "dumy_2", kChoice},
};

inline constexpr Cue kCombDone[] = {
    reward(), set(hairChoiceEnabled), show("hairHand"), show("tick"), reacts(),
};

inline constexpr Cue kHairDoneNow[] = {sound(kClick), clear(hairChoiceEnabled), hide("tick"), hide("hairHand")};
inline constexpr Cue kHairDone[] = {
    play("button1_out"), wait(1), set(watchPickEnabled), show("arm"), loop("ready_6"),
};
inline constexpr TapStage kHairDoneStage{"tick", hairChoiceEnabled, kHairDoneNow, "tick", kHairDone};

inline constexpr Cue kWatchDoneNow[] = {
    sound(kClick), clear(watchPickEnabled), hide("tick1"), hide("grid"), hide("watch"), hide("arm"),
};
inline constexpr Cue kWatchDone[] = {
    play("boyMove"), wait(1), play("tie_in"), wait(1), set(tieStep1Enabled), show("hand"),
};
inline constexpr TapStage kWatchDoneStage{"tick1", watchPickEnabled, kWatchDoneNow, "tick1", kWatchDone};

// Three taps knot the tie.
inline constexpr Cue kTie1Now[] = {sound(kClick), clear(tieStep1Enabled), hide("hand")};
inline constexpr Cue kTie1[] = {playOnce(kTie, "touch_0"), wait(0.33), set(tieStep2Enabled), show("hand")};
inline constexpr Cue kTie2Now[] = {sound(kClick), clear(tieStep2Enabled), hide("hand")};
inline constexpr Cue kTie2[] = {playOnce(kTie, "touch_1"), wait(0.33), set(tieStep3Enabled), show("hand")};
inline constexpr Cue kTie3Now[] = {sound(kClick), clear(tieStep3Enabled), hide("hand")};
inline constexpr Cue kTie3[] = {
    playOnce(kTie, "touch_2"), wait(0.83), play("tie_out"), wait(1), play("tie"), wait(2), show("boyTie"),
    set(tiePickEnabled), loop("ready_7"),
};
inline constexpr TapStage kTieStages[] = {
    {"dumy", tieStep1Enabled, kTie1Now, "dumy", kTie1},
    {"dumy", tieStep2Enabled, kTie2Now, "dumy", kTie2},
    {"dumy", tieStep3Enabled, kTie3Now, "dumy", kTie3},
};

// The rubbing tools: what a complete rub and a let-go change at once, and what follows the
// glide back of a let-go tool (the mask hand's nudge, the ready loops).
inline constexpr Cue kMaskDoneNow[] = {hide("maskHand")};
inline constexpr Cue kMaskBack[] = {shake("maskHand", 30, 0, 0.3f)};
inline constexpr Cue kTowelPutDown[] = {image("button_4", "mainDress/tawalBtn.png")};
inline constexpr Cue kTowelBack[] = {loop("ready_4")};
inline constexpr Cue kCombDoneNow[] = {opacity("drops", 0), image("button_5", "mainDress/combBtn.png")};
inline constexpr Cue kCombPutDown[] = {image("button_5", "mainDress/combBtn.png")};
inline constexpr Cue kCombBack[] = {loop("ready_5")};

// The level ends as the tick is tapped (endLevel).
inline constexpr Cue kTiePickedNow[] = {sound(kClick), clear(tiePickEnabled), hide("tick1"), hide("grid")};
inline constexpr TapStage kTiePickedStage{"tick1", tiePickEnabled, kTiePickedNow, "tick1", {}};

}  // namespace boy_spa
