#pragma once
// The stages of level 5 as tables: the flag that opens each stage, what closes it and the timed
// script its closing runs. Animations play on the scene timeline unless a cue names the tie's;
// "the boy reacts" is his "spa" wiggle and back to breathing. Used by boy_spa.cpp only.
#include "levels/05_boy_spa/boy_spa.h"

namespace boy_spa {

using namespace levels;
using grooming::loop, grooming::play;
using Level = GamePlaySceneBoySpa;

inline constexpr const char* kTie = "tie";  // "tie.csb" on "tie"
inline constexpr const char* kClick = grooming::kToolClick;
inline constexpr const char* kFoam = "sounds/KZQ/boy-spa/foam-apply.mp3";
inline constexpr const char* kDrop = "sounds/KZQ/boy-spa/drop.mp3";
// Where a chosen item of the grid lands: a watch, a tie pattern.
inline constexpr const char* kGridTargets[2] = {"watch", "boyTie"};

inline constexpr Cue kEntry[] = {
    wait(0.5), play("buttons_in"), wait(2), sound("sounds/KZQ/boy-spa/speaking/start.mp3"), set(Level::foamEnabled),
    loop("ready_0"),
};

// A tap closes its stage: the click, its flag cleared, nodes hidden, its script on the tapped node.
inline constexpr Cue kFoamNow[] = {sound(kClick), clear(Level::foamEnabled)};
inline constexpr Cue kDab[] = {wait(1), sound(kFoam)};
inline constexpr Cue kFoamThen[] = {
    play("foam"), fadeIn("foam", 3), wait(0.5), sound(kFoam), repeat(2, kDab), wait(1),
    sound("sounds/KZQ/boy-spa/speaking/foam.mp3"), set(Level::shaveEnabled), loop("ready_1"), reacts(),
};
inline constexpr TapStage kFoamStage{"button_0", Level::foamEnabled, kFoamNow, "button_0", kFoamThen};

inline constexpr Cue kShaveNow[] = {sound(kClick), clear(Level::shaveEnabled)};
inline constexpr Cue kShave[] = {
    play("shaver"), sound("sounds/KZQ/boy-spa/speaking/shave.mp3"), wait(1), fadeOut("foam", 4), fadeOut("shave", 4),
    sound("sounds/KZQ/boy-spa/Electri- Razor.mp3"), wait(4), set(Level::maskJarEnabled), loop("ready_2"), reacts(),
};
inline constexpr TapStage kShaveStage{"button_1", Level::shaveEnabled, kShaveNow, "button_1", kShave};

inline constexpr Cue kMaskJarNow[] = {sound(kClick), clear(Level::maskJarEnabled)};
inline constexpr Cue kMaskJar[] = {
    play("mask"), wait(1), sound(kDrop), wait(1), sound(kDrop), wait(1), sound(kDrop), wait(1.16),
    set(Level::maskHandEnabled), show("maskHand"), reacts(),
};
inline constexpr TapStage kMaskJarStage{"button_2", Level::maskJarEnabled, kMaskJarNow, "button_2", kMaskJar};

// Rubs: the script runs once the tool has glided back to its rest.
inline constexpr Cue kMaskDone[] = {reward(), set(Level::showerEnabled), loop("ready_3"), reacts()};

inline constexpr Cue kShowerNow[] = {sound(kClick), clear(Level::showerEnabled)};
inline constexpr Cue kShower[] = {
    play("shower"), wait(0.83), fadeOut("mask", 4), fadeIn("drops", 4), sound("sounds/KZQ/boy-spa/shower.mp3"),
    wait(4), set(Level::towelEnabled), loop("ready_4"), reacts(),
};
inline constexpr TapStage kShowerStage{"button_3", Level::showerEnabled, kShowerNow, "button_3", kShower};

inline constexpr Cue kTowelDone[] = {
    reward(), wait(0.5), play("button_out"), wait(1), play("button1_in"), wait(1.66), set(Level::hairChoiceEnabled),
    show("hairHand"), reacts(),
};

// One of three hairstyles, tapped on "dumy_0", "dumy_1" or "dumy_2"; the level has noted which.
inline constexpr Cue kChoiceNow[] = {sound(kClick), clear(Level::hairChoiceEnabled), hide("hairHand"), hide("tick")};
inline constexpr Cue kChoice[] = {
    call(Level::touchChoice), wait(0.3), set(Level::combEnabled), loop("ready_5"), reacts(),
};
inline constexpr TapStage kChoiceStages[] = {
    {"dumy_0", Level::hairChoiceEnabled, kChoiceNow, "dumy_0", kChoice},
    {"dumy_1", Level::hairChoiceEnabled, kChoiceNow, "dumy_1", kChoice},
    {"dumy_2", Level::hairChoiceEnabled, kChoiceNow, "dumy_2", kChoice},
};

inline constexpr Cue kCombDone[] = {
    reward(), set(Level::hairChoiceEnabled), show("hairHand"), show("tick"), reacts(),
};

inline constexpr Cue kHairDoneNow[] = {sound(kClick), clear(Level::hairChoiceEnabled), hide("tick"), hide("hairHand")};
inline constexpr Cue kHairDone[] = {
    play("button1_out"), wait(1), set(Level::watchPickEnabled), show("arm"), loop("ready_6"),
};
inline constexpr TapStage kHairDoneStage{"tick", Level::hairChoiceEnabled, kHairDoneNow, "tick", kHairDone};

inline constexpr Cue kWatchDoneNow[] = {
    sound(kClick), clear(Level::watchPickEnabled), hide("tick1"), hide("grid"), hide("watch"), hide("arm"),
};
inline constexpr Cue kWatchDone[] = {
    play("boyMove"), wait(1), play("tie_in"), wait(1), set(Level::tieStep1Enabled), show("hand"),
};
inline constexpr TapStage kWatchDoneStage{"tick1", Level::watchPickEnabled, kWatchDoneNow, "tick1", kWatchDone};

// Three taps knot the tie.
inline constexpr Cue kTie1Now[] = {sound(kClick), clear(Level::tieStep1Enabled), hide("hand")};
inline constexpr Cue kTie1[] = {playOnce(kTie, "touch_0"), wait(0.33), set(Level::tieStep2Enabled), show("hand")};
inline constexpr Cue kTie2Now[] = {sound(kClick), clear(Level::tieStep2Enabled), hide("hand")};
inline constexpr Cue kTie2[] = {playOnce(kTie, "touch_1"), wait(0.33), set(Level::tieStep3Enabled), show("hand")};
inline constexpr Cue kTie3Now[] = {sound(kClick), clear(Level::tieStep3Enabled), hide("hand")};
inline constexpr Cue kTie3[] = {
    playOnce(kTie, "touch_2"), wait(0.83), play("tie_out"), wait(1), play("tie"), wait(2), show("boyTie"),
    set(Level::tiePickEnabled), loop("ready_7"),
};
inline constexpr TapStage kTieStages[] = {
    {"dumy", Level::tieStep1Enabled, kTie1Now, "dumy", kTie1},
    {"dumy", Level::tieStep2Enabled, kTie2Now, "dumy", kTie2},
    {"dumy", Level::tieStep3Enabled, kTie3Now, "dumy", kTie3},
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
inline constexpr Cue kTiePickedNow[] = {sound(kClick), clear(Level::tiePickEnabled), hide("tick1"), hide("grid")};
inline constexpr TapStage kTiePickedStage{"tick1", Level::tiePickEnabled, kTiePickedNow, "tick1", {}};

}  // namespace boy_spa
