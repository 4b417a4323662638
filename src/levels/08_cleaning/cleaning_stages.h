/*
 * Holds the cinema level as compile-time data: scripts made of cues, and stage tables that join a
 * node name, a flag and the scripts to run. Control passes from stage to stage through the flags.
 * A tap's immediate script clears its own flag so that a second tap finds the stage shut, and its
 * delayed script sets the flag of the following stage once the waits are over. The drag, choice
 * and rubbing sets hand over the same way through the flags they name. A script that loses its
 * set() cue therefore leaves the level with no stage open.
 */
#pragma once
// The stages of level 8 as tables: what each tap, drop and stroke does, and when the next stage
// opens. Used by cleaning.cpp only.
#include "levels/kit/choice_flight.h"
#include "levels/kit/drag_pieces.h"
#include "levels/kit/rubbing.h"

namespace cleaning {

using namespace kit;
using namespace levels;

// Stage flags, all false at set-up. Numbered ones are consecutive: piece i is glassPieceEnabled1 + i - 1.
enum Flag : int {
  popcornServeEnabled,
  juiceServeEnabled,
  // The sets below name just the first flag of a run and reach the others by offset, so the
  // enabled and the dragging run must each be as long as the table of pieces. Piece 3 uses
  // glassPieceEnabled1 + 2 and glassPieceDragging1 + 2.
  glassPieceEnabled1, glassPieceEnabled2, glassPieceEnabled3, glassPieceEnabled4, glassPieceEnabled5,
  glassPieceDragging1, glassPieceDragging2, glassPieceDragging3, glassPieceDragging4, glassPieceDragging5,
  partEnabled1, partEnabled2, partEnabled3, partEnabled4, partEnabled5,
  secondPartEnabled1, secondPartEnabled2, secondPartEnabled3, secondPartEnabled4, secondPartEnabled5,
  reelEnabled1, reelEnabled2,
  cameraEnabled,
  pictureTickEnabled,
  // The two item runs touch: itemEnabled1 + 3 is itemDragging1. A fourth piece of rubbish needs a
  // new flag in both runs, or its enabled flag would be the dragging flag of piece 1.
  itemEnabled1, itemEnabled2, itemEnabled3,
  itemDragging1, itemDragging2, itemDragging3,
  floorBrushEnabled,
  floorBrushDragging,
  sweepSoundOn,
  tuzorEnabled,
  patchTickEnabled,
  needleEnabled,
  // Must stay last. The values count up from 0 without gaps, so this one equals the number of
  // flags before it, 38.
  flagCount
};

// The level's own script steps (levels::call).
enum Step : int { rotateReels, flashOn, flashOff };

// Timelines, by the key the level loads them under.
inline constexpr const char* kScene = "scene";  // "cleaning.csb" on the root
inline constexpr const char* kBoy = "boy";      // "boyForCleaning.csb" on "boy"
inline constexpr const char* kGirl = "girl";    // "girlForCleaning.csb" on "girl"

// Shared by the picture, the sweeping, the patch and the ending, so another sound here changes all
// four.
inline constexpr const char* kCompletion = "sounds/completion.mp3";
inline constexpr int kBrushHeld = 2980;  // the scene timeline rests here while the floor is swept

// Entry: the intro, then the popcorn's turn.
inline constexpr Cue kEntryScript[] = {
    wait(3), voice("sounds/cleaning/speaking/start.mp3"),
    playLooping(kBoy, "breathing"), playLooping(kGirl, "breathing"),
    wait(2), playOnce(kScene, "waiterCome"),
    wait(1.3f), hide("glasses"), show("hand"), set(popcornServeEnabled), place("hand", 834, 371),
};

// --- The waiter's tray -------------------------------------------------------------------------

inline constexpr Cue kPopcornNow[] = {
    select(), hide("hand"), clear(popcornServeEnabled), playOnce(kScene, "pCornGoinHand"),
};
// For the second before the juice flag is set no stage is open: the popcorn flag was cleared at
// the tap. A tap made too early is simply not a serving.
inline constexpr Cue kPopcornThen[] = {
    wait(1), show("hand"), set(juiceServeEnabled), place("hand", 921, 362),
};
inline constexpr TapStage kPopcorn{"dummy1", popcornServeEnabled, kPopcornNow, "", kPopcornThen};
// The girl eats for the rest of the level.
inline constexpr Cue kGirlEats[] = {
    wait(1), pose(kGirl, 130), playOnce(kGirl, "breathingWithPopCorn"),
    wait(3.16667f), playOnce(kGirl, "eatPopCorn"), wait(3.16666f),
};

inline constexpr Cue kJuiceNow[] = {
    select(), hide("hand"), clear(juiceServeEnabled), playOnce(kScene, "juicegoInHand"),
};
// The first piece of the glasses can be dragged 1.7 + 1 + 2 = 4.7 s into this script, when the
// girl has been sent back and the glasses screen has been called in.
inline constexpr Cue kJuiceThen[] = {
    wait(1.7f), playOnce(kScene, "girlGoback"),
    wait(1), playOnce(kScene, "glassesScreenCome"),
    wait(2), playLooping(kScene, "glassAni1"), set(glassPieceEnabled1),
};
inline constexpr TapStage kJuice{"dummy2", juiceServeEnabled, kJuiceNow, "", kJuiceThen};
// The boy drinks for the rest of the level.
inline constexpr Cue kBoyDrinks[] = {
    wait(1), pose(kBoy, 360), playOnce(kBoy, "breathingWithJuice"),
    wait(3), playOnce(kBoy, "drink"), wait(3.5f),
};

// --- The glasses, five pieces dropped on "dummy" -------------------------------------------------

inline constexpr const char* kJoin = "sounds/cleaning/glasses-join.mp3";
// The outline itself becomes the joined piece: it is raised to full opacity, 255, in the same step
// as the join sound. Piece 2 opens 1 + 0.4 = 1.4 s into the script, together with its hint.
inline constexpr Cue kGlass1Placed[] = {
    wait(1), opacity("glasses", 255), sound(kJoin), voice("sounds/cleaning/speaking/1.mp3"),
    wait(0.4f), playLooping(kScene, "glassAni2"), set(glassPieceEnabled2),
};
inline constexpr Cue kGlass2Placed[] = {
    wait(1), opacity("2", 255), sound(kJoin), voice("sounds/cleaning/speaking/2.mp3"),
    wait(0.4f), playLooping(kScene, "glassAni3"), set(glassPieceEnabled3),
};
inline constexpr Cue kGlass3Placed[] = {
    wait(1), opacity("3", 255), sound(kJoin), voice("sounds/cleaning/speaking/3.mp3"),
    wait(0.4f), playLooping(kScene, "glassAni4"), set(glassPieceEnabled4),
};
// Piece 4 goes in without a word.
inline constexpr Cue kGlass4Placed[] = {
    wait(1), opacity("4", 255), sound(kJoin),
    wait(0.4f), playLooping(kScene, "glassAni5"), set(glassPieceEnabled5),
};
// The last piece also changes the scene: the glasses screen leaves before "faceGlasses" is shown,
// and the projector screen is called in before its first part may be tapped. The waits add up to 1
// + 0.4 + 1.666 + 0.7 + 1 = 4.766 s.
inline constexpr Cue kGlass5Placed[] = {
    wait(1), opacity("5", 255), sound(kJoin), voice("sounds/cleaning/speaking/4.mp3"),
    wait(0.4f), playOnce(kScene, "screengo"),
    wait(1.666f), show("faceGlasses"),
    wait(0.7f), playOnce(kScene, "projectorScreenCome"),
    wait(1), playLooping(kScene, "pAni1"), set(partEnabled1),
};

// The order of the rows fixes the flags, as row i (from 0) answers to glassPieceEnabled1 + i. The
// script of each row has to set the flag of the row after it: kGlass2Placed sets
// glassPieceEnabled3, which belongs to "g3". Moving a row without its script breaks that chain.
inline constexpr Piece kGlassPieces[] = {
    {"g1", "glasses", 270, {56, 423}, "glassAni1", "glassMove1", kGlass1Placed},
    {"g2", "2", 370, {49, 333}, "glassAni2", "glassMove2", kGlass2Placed},
    {"g3", "3", 470, {53, 250}, "glassAni3", "glassMove3", kGlass3Placed},
    {"g4", "4", 570, {55, 169}, "glassAni4", "glassMove4", kGlass4Placed},
    {"g5", "5", 670, {53, 87}, "glassAni5", "glassMove5", kGlass5Placed},
};
// The outlines must not be hidden on placing, because the kGlass...Placed scripts turn those same
// nodes into the finished glasses.
inline constexpr PieceSet kGlassSet{.pieces = kGlassPieces, .timeline = kScene, .target = "dummy",
                                    .firstEnabled = glassPieceEnabled1, .firstDragging = glassPieceDragging1,
                                    .hideOutlineOnPlacing = false};
// The same names, in the same order, as the outlines in kGlassPieces; a piece added or renamed
// there has to be changed here too.
inline constexpr const char* kOutlines[] = {"glasses", "2", "3", "4", "5"};
// Out of 255, so about 63 percent: an outline at this value is still clearly different from a
// placed piece at 255.
inline constexpr float kOutlineOpacity = 160;

// --- The parts of the screen and the reels, tapped in turn -----------------------------------------

struct Part {
  const char* target;
  int flag;
  int holdFrame;
  const char* moved;
};
// Rows 0-4 are the first row of the screen, 5-9 the second and 10-11 the reels. Each row shares
// its index with kPartThen, whose script opens the row below: "p5" is row 4, its script is
// kSecondRow, and that sets secondPartEnabled1, the flag of row 5. Row 0 is opened by
// kGlass5Placed.
inline constexpr Part kParts[] = {
    {"p1", partEnabled1, 890, "pMove1"},
    {"p2", partEnabled2, 990, "pMove2"},
    {"p3", partEnabled3, 1090, "pMove3"},
    {"p4", partEnabled4, 1190, "pMove4"},
    {"p5", partEnabled5, 1290, "pMove5"},
    {"p1_0", secondPartEnabled1, 1490, "pMove11"},
    {"p2_0", secondPartEnabled2, 1590, "pMove22"},
    {"p3_0", secondPartEnabled3, 1690, "pMove33"},
    {"p4_0", secondPartEnabled4, 1790, "pMove44"},
    {"p5_0", secondPartEnabled5, 1890, "pMove55"},
    {"circle1", reelEnabled1, 1990, "circleMove1"},
    {"circle2", reelEnabled2, 2140, "circleMove11"},
};

// Named after the part it opens, not the part just tapped: this one runs after "p1".
inline constexpr Cue kNextPart2[] = {wait(1), playLooping(kScene, "pAni2"), set(partEnabled2)};
inline constexpr Cue kNextPart3[] = {wait(1), playLooping(kScene, "pAni3"), set(partEnabled3)};
inline constexpr Cue kNextPart4[] = {wait(1), playLooping(kScene, "pAni4"), set(partEnabled4)};
inline constexpr Cue kNextPart5[] = {wait(1), playLooping(kScene, "pAni5"), set(partEnabled5)};
// Takes two waits of a second where the others take one, because the second row of parts has to
// come in before its hint can point at it.
inline constexpr Cue kSecondRow[] = {
    wait(1), playOnce(kScene, "patchesCome2"), wait(1), playLooping(kScene, "pAni11"), set(secondPartEnabled1),
};
inline constexpr Cue kNextSecond2[] = {wait(1), playLooping(kScene, "pAni22"), set(secondPartEnabled2)};
inline constexpr Cue kNextSecond3[] = {wait(1), playLooping(kScene, "pAni33"), set(secondPartEnabled3)};
inline constexpr Cue kNextSecond4[] = {wait(1), playLooping(kScene, "pAni44"), set(secondPartEnabled4)};
inline constexpr Cue kNextSecond5[] = {wait(1), playLooping(kScene, "pAni55"), set(secondPartEnabled5)};
inline constexpr Cue kReelsCome[] = {
    wait(1), playLooping(kScene, "circleCome1"), wait(1), playLooping(kScene, "circleAni1"), set(reelEnabled1),
};
inline constexpr Cue kSecondReel[] = {
    wait(1), playLooping(kScene, "circleCome11"), wait(1), playLooping(kScene, "circleAni11"), set(reelEnabled2),
};
// The spinning is a step of the level's own, reached through call(), since it is no timeline
// animation. The camera opens 1.4 + 1 + 0.3 + 1 = 3.7 s into the script.
inline constexpr Cue kReelsMounted[] = {
    wait(1.4f), playOnce(kScene, "projecytorZoomOut"),
    wait(1), burst(), call(rotateReels), sound("sounds/cleaning/projector-placed.mp3"),
    wait(0.3f), playOnce(kScene, "cameraCome"),
    wait(1), show("hand"), set(cameraEnabled), place("hand", 538, 273),
    voice("sounds/cleaning/speaking/picture.mp3"),
};
// What follows each part of kParts, in the same order.
inline constexpr Cues kPartThen[] = {
    kNextPart2, kNextPart3, kNextPart4, kNextPart5, kSecondRow,
    kNextSecond2, kNextSecond3, kNextSecond4, kNextSecond5, kReelsCome,
    kSecondReel, kReelsMounted,
};
// Catches a part without a follow-up script, or the reverse. It compares lengths only, 12 and 12,
// so two scripts in the wrong order still compile.
static_assert(std::size(kPartThen) == std::size(kParts));

// --- The camera --------------------------------------------------------------------------------

inline constexpr Cue kCameraNow[] = {
    sound("sounds/camera.mp3"), clear(cameraEnabled), hide("hand"), playOnce(kScene, "captureANi"),
    call(flashOn),
};
// Ends the flash that kCameraNow turned on, so the two calls must stay a pair. No flag is set
// here: the next stage is the choice of a picture, and its tick flag is named in kPictureChoices.
inline constexpr Cue kCameraThen[] = {
    wait(2.666f), call(flashOff),
    wait(0.1f), playOnce(kScene, "picsScreenCome"),
    wait(0.1f), playOnce(kScene, "picGridCome"),
};
inline constexpr TapStage kCamera{"camera", cameraEnabled, kCameraNow, "", kCameraThen};

// --- The picture for the frame -------------------------------------------------------------------

inline constexpr ChoiceSet kPictureChoices{
    .prefix = "pic", .count = 3, .carrier = "selecPic", .imagePrefix = "pics/", .landing = {503, 229},
    .placed = "framePic", .home = {53, 208}, .tick = "tickBtn", .moveTick = false, .tickAt = {0, 0},
    .tickFlag = pictureTickEnabled};
// The patch stage uses the same "tickBtn", and only the flag tells the two apart. Were
// pictureTickEnabled left set, the tick for the patch would run this script again.
inline constexpr Cue kPictureDoneNow[] = {
    select(), clear(pictureTickEnabled), hide("tickBtn"), stopActions("tickBtn"), playOnce(kScene, "picGridGo"),
};
inline constexpr Cue kPictureDoneThen[] = {
    wait(1.2f), burst(), sound(kCompletion), playOnce(kScene, "dustBinCome"),
    wait(1), playLooping(kScene, "itemAni1"), set(itemEnabled1),
    voice("sounds/cleaning/speaking/through-in-bin.mp3"),
};
inline constexpr TapStage kPictureDone{"tickBtn", pictureTickEnabled, kPictureDoneNow, "", kPictureDoneThen};

// --- The rubbish, thrown into "dustBin1" ---------------------------------------------------------

inline constexpr const char* kThrown = "sounds/cleaning/through-in-bin.mp3";
inline constexpr Cue kItem1Thrown[] = {
    wait(1), sound(kThrown), voice("sounds/cleaning/speaking/5.mp3"),
    wait(0.4f), playLooping(kScene, "itemAni2"), set(itemEnabled2),
};
inline constexpr Cue kItem2Thrown[] = {
    wait(1), sound(kThrown), voice("sounds/cleaning/speaking/1.mp3"),
    wait(0.4f), playLooping(kScene, "itemAni3"), set(itemEnabled3),
};
// The last throw leads on to the sweeping: the brush is called in after the basket is sent off,
// and it can be used 1 + 0.4 + 1 + 1 = 3.4 s into the script.
inline constexpr Cue kItem3Thrown[] = {
    wait(1), burst(), sound(kThrown), voice("sounds/cleaning/speaking/2.mp3"),
    wait(0.4f), playOnce(kScene, "basketGo"),
    wait(1), playOnce(kScene, "brushCome"),
    wait(1), playLooping(kScene, "handMoveOnFllor"), set(floorBrushEnabled),
    voice("sounds/cleaning/speaking/floor-clean.mp3"),
};
// Rows and flags pair up as in kGlassPieces: "item3" answers to itemEnabled1 + 2, which
// kItem2Thrown sets. None of these scripts raises an outline, as thrown rubbish leaves nothing to
// complete.
inline constexpr Piece kItemPieces[] = {
    {"item1", "", 2625, {259, 113}, "itemAni1", "itmeMove1", kItem1Thrown},
    {"item2", "", 2725, {442, 40}, "itemAni2", "itmeMove2", kItem2Thrown},
    {"item3", "", 2825, {700, 41}, "itemAni3", "itmeMove3", kItem3Thrown},
};
inline constexpr PieceSet kItemSet{.pieces = kItemPieces, .timeline = kScene, .target = "dustBin1",
                                   .firstEnabled = itemEnabled1, .firstDragging = itemDragging1,
                                   .hideOutlineOnPlacing = false};

// --- Sweeping ----------------------------------------------------------------------------------

// Each stroke of the floor brush over "dust2" counts one step of opacity off "dust1"; the stroke
// that finds it at kCleanEnough or less finishes the floor (236 strokes from a fully opaque floor):
// the count after that stroke is one below, so the row's threshold is kCleanEnough - 1.
inline constexpr const char* kSweepSound = "sounds/cleaning/dust-clean.mp3";
// From 255, 235 strokes bring the layer down to exactly 20, which does not finish the floor yet;
// stroke 236 makes it 19, the threshold of the row.
inline constexpr uint8_t kCleanEnough = 20;  // "dust1" at or below this: the floor is clean
// Posing the timeline also ends the looping hand hint, which runs on the same timeline.
inline constexpr Cue kBrushPickedUp[] = {pose(kScene, kBrushHeld)};
inline constexpr Cue kFloorClean[] = {
    sound(kCompletion), voice("sounds/car-making/speaking/colorodne.mp3"), burst(),
};
inline constexpr Cue kBrushAway[] = {
    moveTo(-1224, 198, 0.4f),  // out of sight
    wait(0.4f), burst(), sound("sounds/car-making/arrange-accesory.mp3"), voice("sounds/cleaning/speaking/3.mp3"),
    wait(0.4f), playOnce(kScene, "tuzorCome"),
    wait(1), playLooping(kScene, "tusorANi"), set(tuzorEnabled),
};
// Brings back the hint that kBrushPickedUp stopped, so a child who lets go too early is shown the
// stroke again.
inline constexpr Cue kBrushDown[] = {wait(0.1f), playLooping(kScene, "handMoveOnFllor")};
// The other dust layers keep one step below "dust1", as they did.
inline constexpr const char* kDustFollowers[] = {"dust2", "dust3"};
// Let go, the brush glides back to where it came in, as the other tools do.
inline constexpr engine::Point kBrushRest{140, 170};
inline constexpr double kBrushBackSeconds = 0.4;

// The opacity heads for 0, but the threshold of 19 is met first, so the row ends with a trace of
// dust still on the layer. Strokes are tested against "dust2" while the count is kept on "dust1".
inline constexpr RubRow kSweepRows[] = {
    {.tool = "brush", .zone = "dust2", .layer = "dust1", .to = 0, .until = RubCount::Until::AtMost,
     .threshold = kCleanEnough - 1, .followers = kDustFollowers, .emitter = "dustExplosion", .loopSound = kSweepSound,
     .soundOn = sweepSoundOn, .enabled = floorBrushEnabled, .held = floorBrushDragging, .pickedUp = kBrushPickedUp,
     .done = kFloorClean, .doneThen = kBrushAway, .letGoThen = kBrushDown, .home = kBrushRest,
     .homeSeconds = kBrushBackSeconds},
};
inline constexpr RubSet kSweep{.rows = kSweepRows, .oneAtATime = false, .homeFirst = false};

// --- The scissors, the patch and the needle ------------------------------------------------------

inline constexpr Cue kTuzorNow[] = {
    select(), clear(tuzorEnabled), pose(kScene, 3140), playOnce(kScene, "tusorMove"),
};
// Like the camera, this sets no flag: the patch grid is called in 2.1 s into the script, and
// patchTickEnabled is left to kPatchChoices.
inline constexpr Cue kTuzorThen[] = {
    wait(2), sound("sounds/cleaning/pick-spring.mp3"), wait(0.1f), playOnce(kScene, "patchGridCome"),
};
inline constexpr TapStage kTuzor{"tuzor", tuzorEnabled, kTuzorNow, "", kTuzorThen};

// Differs from the picture choice in moving the tick: the button is shared by both grids, so here
// it gets a place of its own.
inline constexpr ChoiceSet kPatchChoices{
    .prefix = "pch", .count = 6, .carrier = "selecPatch", .imagePrefix = "patches/", .landing = {409, 296},
    .placed = "patch", .home = {106, 291}, .tick = "tickBtn", .moveTick = true, .tickAt = {800, 468},
    .tickFlag = patchTickEnabled};
inline constexpr Cue kPatchDoneNow[] = {
    select(), clear(patchTickEnabled), hide("tickBtn"), stopActions("tickBtn"), playOnce(kScene, "patchGridGo"),
};
inline constexpr Cue kPatchDoneThen[] = {
    wait(1.2f), burst(), sound(kCompletion), playOnce(kScene, "needleCome"),
    wait(1), playLooping(kScene, "needleAni"), set(needleEnabled),
    voice("sounds/cleaning/speaking/needle-use.mp3"),
};
inline constexpr TapStage kPatchDone{"tickBtn", patchTickEnabled, kPatchDoneNow, "", kPatchDoneThen};

// Clears the last flag of the level and sets no other, so no stage follows; the 8 given to levelUp
// is the number of this level.
inline constexpr Cue kEndingNow[] = {
    select(), clear(needleEnabled), pose(kScene, 3370), playOnce(kScene, "needleMove"), levelUp(8, 7.1f),
};
inline constexpr Cue kEndingThen[] = {wait(5.56666f), burst(), sound(kCompletion)};
inline constexpr TapStage kEnding{"needle", needleEnabled, kEndingNow, "", kEndingThen};

}  // namespace cleaning
