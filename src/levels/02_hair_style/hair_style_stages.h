#pragma once
// The stages of level 2 as tables: how each stage closes and the timed script its closing runs.
// Animations play on the scene timeline; "the girl reacts" is her "relex" and back to breathing.
// Used by hair_style.cpp only.
#include "levels/grooming/stage_level.h"

namespace hair_style {

using namespace levels;
using grooming::loop, grooming::play;

// Stage flags, all false at set-up: a flag makes its touch target live; the script that
// ends a stage sets the next.
enum Flag : int {
  cutEnabled, showerEnabled, steamEnabled,
  dyeChoiceEnabled, dyeDragging,
  flowerPickEnabled, liquidEnabled, flowerToolEnabled,
  maskEnabled, maskDragging,
  nailPickEnabled,
};

inline constexpr const char* kGirl = "girl";  // "girlHair.csb" on "girl"
inline constexpr grooming::TimelineRow kTimelines[] = {
    {.key = kGirl, .file = "girlHair.csb", .node = "girl", .loop = "breathing"},
    grooming::kLantern,
};

inline constexpr const char* kClick = grooming::kToolClick;
inline constexpr const char* kScissor = "sounds/KZQ/girl-spa/scissor-loop.mp3";
inline constexpr const char* kShower = "sounds/KZQ/boy-spa/shower.mp3";
inline constexpr const char* kSteamer = "sounds/KZQ/girl-spa/steamer.mp3";
inline constexpr const char* kBubbles = "sounds/KZQ/girl-spa/bubbles.mp3";
// Where a chosen item of the grid lands: a hair flower, a nail colour.
inline constexpr const char* kGridTargets[2] = {"flower", "nailL"};

inline constexpr Cue kEntry[] = {
    wait(0.5), play("button_in"), wait(1.66), sound("sounds/KZQ/girl-spa/speaking/start.mp3"),
    set(cutEnabled), loop("ready_0"),
};

// A tool closes its stage by a tap: the click, its flag cleared, and its script on the tool.
inline constexpr Cue kCutNow[] = {sound(kClick), clear(cutEnabled)};
inline constexpr Cue kSnip[] = {wait(1), sound(kScissor)};
inline constexpr Cue kCut[] = {
    play("cizer"), wait(0.5), fadeOut("hair_0", 4), fadeOut("hair_1", 4), sound(kScissor), repeat(3, kSnip),
    wait(1), fadeOut("hair_2", 4), fadeOut("hair_3", 4), fadeIn("hair1", 4), sound(kScissor), repeat(3, kSnip),
    wait(1.33), set(showerEnabled), loop("ready_1"), reacts("sounds/sounds/5.mp3"), sound("sounds/sounds/1.mp3"),
};
inline constexpr TapStage kCutStage{"button_0", cutEnabled, kCutNow, "button_0", kCut};

inline constexpr Cue kShowerNow[] = {sound(kClick), clear(showerEnabled)};
inline constexpr Cue kShowerThen[] = {
    play("shower"), sound(kShower), fadeIn("drops", 6), wait(3), sound(kShower), wait(3.16),
    set(steamEnabled), show("hand_0"), reacts("sounds/sounds/2.mp3"),
};
inline constexpr TapStage kShowerStage{"button_1", showerEnabled, kShowerNow, "button_1", kShowerThen};

inline constexpr Cue kSteamNow[] = {sound(kClick), clear(steamEnabled), hide("button_2"), hide("hand_0")};
inline constexpr Cue kPuff[] = {wait(1), sound(kSteamer)};
inline constexpr Cue kSteam[] = {
    show("steamer"), restartEmitter("steamP"), fadeOut("drops", 5), sound(kSteamer), repeat(4, kPuff), wait(1),
    show("button_2"), hide("steamer"), stopEmitter("steamP"), play("button_out"), wait(1), play("color_in"), wait(1),
    play("think"), wait(1), set(dyeChoiceEnabled), loop("thinkReady"), reacts("sounds/sounds/3.mp3"),
};
inline constexpr TapStage kSteamStage{"button_2", steamEnabled, kSteamNow, "button_2", kSteam};

// The two wrong dyes only say no; the right one is rubbed on (kDyeDone).
inline constexpr Cue kDyeNow[] = {sound(kClick), clear(dyeChoiceEnabled)};
inline constexpr Cue kNo4[] = {
    play("no4"), wait(0.4), set(dyeChoiceEnabled), loop("thinkReady"), reacts("sounds/sounds/4.mp3"),
};
inline constexpr Cue kNo5[] = {
    play("no5"), wait(0.4), set(dyeChoiceEnabled), loop("thinkReady"), reacts("sounds/sounds/5.mp3"),
};
inline constexpr TapStage kNo4Stage{"button_4", dyeChoiceEnabled, kDyeNow, "button_4", kNo4};
inline constexpr TapStage kNo5Stage{"button_5", dyeChoiceEnabled, kDyeNow, "button_5", kNo5};

// Rubs: the script runs once the tool has glided back to its rest.
inline constexpr Cue kDyeDone[] = {reward(), wait(1), set(flowerPickEnabled), loop("btn0Ready")};

// A grid stage closes by a tap on the tick: the grid and the tick go, the script runs on the tick.
inline constexpr Cue kFlowersNow[] = {sound(kClick), clear(flowerPickEnabled), hide("grid"), hide("tick")};
inline constexpr Cue kFlowers[] = {
    play("color_out"), wait(1), play("bowl_in"), set(liquidEnabled), loop("liquidReady"),
    reacts("sounds/sounds/1.mp3"),
};
inline constexpr TapStage kFlowersStage{"tick", flowerPickEnabled, kFlowersNow, "tick", kFlowers};

inline constexpr Cue kLiquidNow[] = {sound(kClick), clear(liquidEnabled)};
inline constexpr Cue kLiquid[] = {
    play("liquid"), sound(kBubbles), wait(1), sound(kBubbles), wait(1), sound(kBubbles), wait(1.33),
    set(flowerToolEnabled), loop("flowerReady"), reacts("sounds/sounds/2.mp3"),
};
inline constexpr TapStage kLiquidStage{"button_6", liquidEnabled, kLiquidNow, "button_6", kLiquid};

inline constexpr Cue kFlowerToolNow[] = {sound(kClick), clear(flowerToolEnabled)};
inline constexpr Cue kFlowerTool[] = {
    play("flower"), wait(2), sound("sounds/KZQ/girl-spa/speaking/flowers.mp3"), play("hand_in"), wait(6.66),
    play("jel_in"), wait(1), set(maskEnabled), loop("maskReady"), reacts("sounds/sounds/3.mp3"),
};
inline constexpr TapStage kFlowerToolStage{"button_7", flowerToolEnabled, kFlowerToolNow, "button_7",
                                           kFlowerTool};

inline constexpr Cue kMaskDone[] = {
    reward(), fadeOut("jellL", 5), fadeOut("jellR", 5), play("mask_out"), wait(1), set(nailPickEnabled),
    loop("btn1Ready"),
};

// Let go mid-rub, a tool glides back and its stage's ready loop plays again.
inline constexpr Cue kDyeBack[] = {loop("thinkReady")};
inline constexpr Cue kMaskBack[] = {loop("maskReady")};

// The level ends as the tick is tapped (endLevel).
inline constexpr Cue kNailsNow[] = {sound(kClick), clear(nailPickEnabled), hide("grid"), hide("tick")};
inline constexpr Cue kNails[] = {reacts("sounds/sounds/4.mp3")};
inline constexpr TapStage kNailsStage{"tick", nailPickEnabled, kNailsNow, "tick", kNails};

}  // namespace hair_style
