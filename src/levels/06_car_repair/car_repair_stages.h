/*
 * Runs level 6 as a chain of cue scripts joined by flags: a tap clears the flag that allowed it,
 * and the script that follows raises the flag of the next stage. Control passes from the button
 * bar to the tools, the box, the brushes, the stickers and the pump, and ends with the tap on the
 * girl. The waits in a script decide how long the next target stays closed, so changing one shifts
 * the pace as well as the picture. The tables hold no state themselves; what changes during play
 * is the flags, the nodes and the poses of the timelines.
 */
#pragma once
// The stages of level 6 as tables: what each tap, drop and stroke does, and when the next stage
// opens. Used by car_repair.cpp only.
#include "levels/kit/choice_flight.h"
#include "levels/kit/drag_pieces.h"
#include "levels/kit/rubbing.h"

namespace car_repair {

using namespace kit;
using namespace levels;

// Stage flags, all false at set-up. The numbered ones are consecutive: tool i is toolEnabled1 + i - 1.
enum Flag : int {
  hammerEnabled,
  toolsEnabled,
  // kToolSet passes on just the first flag of each run, so both runs need the same length and
  // order. With toolEnabled1 at 2 and toolDragging1 at 6, the third tool uses 4 and 8; a flag
  // inserted inside a run would shift the later tools onto the wrong ones.
  toolEnabled1, toolEnabled2, toolEnabled3, toolEnabled4,
  toolDragging1, toolDragging2, toolDragging3, toolDragging4,
  boxEnabled,
  paintEnabled,
  // Unlike the tools, each brush row names its own flags, so nothing in this table counts on these
  // being consecutive.
  brushEnabled1, brushEnabled2, brushEnabled3,
  brushPainting1, brushPainting2, brushPainting3,
  // One flag shared by the three brush rows, which also share one looping sound.
  paintSoundOn,
  paintTickEnabled,
  stickersEnabled,
  stickerTickEnabled,
  pumpEnabled,
  pumpTapEnabled,
  girlEnabled,
  flagCount
};

// Timelines, by the key the level loads them under.
inline constexpr const char* kScene = "scene";      // "carRepairing.csb" on the root
inline constexpr const char* kButtons = "buttons";  // "carBtns.csb" on "btns"
inline constexpr const char* kBoy = "boy";          // "boyForCar.csb" on "boy"
inline constexpr const char* kParrot = "parrot";    // "parrotMove_0.csb" on "parrot"

// Poses of the timelines that the stages rest on.
inline constexpr int kButtonsAway = 0;    // the bar out of sight
// The frame to which a tapped button's script returns the bar, ending the looping "btnAni" hint
// that invited the tap.
inline constexpr int kButtonsResting = 90;
// Held while the hammering runs: kHammerNow sets it and kHammerThen goes back to kButtonsResting
// 6.8333 s later (1.8333 + 4 + 1).
inline constexpr int kHammerPressed = 390;
inline constexpr int kPumpPressed = 415;
// A frame of kScene, not of kButtons as the poses above are. Posing there also halts the looping
// "brushANi".
inline constexpr int kBrushesResting = 1000;

inline constexpr const char* kCompletion = "sounds/completion.mp3";

// Entry: the intro, then the hammer's turn; and the boy's idle loop for the whole level.
inline constexpr Cue kEntryScript[] = {
    wait(3), voice("sounds/car-making/speaking/start.mp3"), playLooping(kParrot, "parrotMove1"),
    wait(1), playOnce(kButtons, "btnsCome"),
    wait(1), playLooping(kButtons, "btnAni1"), set(hammerEnabled),
};
// One round waits 4.333 s in total. "relex" starts 4 s into the round, and the closing 0.333 s
// plus the opening 2 s of the next round give it 2.333 s before "breathing" takes over the
// timeline.
inline constexpr Cue kBoyIdle[] = {
    wait(2), playOnce(kBoy, "breathing"), wait(2), playOnce(kBoy, "relex"), wait(0.333f),
};

// --- Tap stages ----------------------------------------------------------------------------

inline constexpr Cue kHammerNow[] = {
    select(), pose(kButtons, kHammerPressed), clear(hammerEnabled), playOnce(kScene, "hammerAni"),
};
// The looping sounds have no end of their own, so stopSounds() has to follow them. The next button
// opens after 7.3333 s of waits (1.8333 + 4 + 1 + 0.5), together with the hint that points to it.
inline constexpr Cue kHammerThen[] = {
    voice("sounds/car-making/speaking/hammer.mp3"), loopSound("sounds/sounds/hammer.mp3"),
    wait(1.8333f), loopSound("sounds/hammer.mp3"),
    wait(4), stopSounds(),
    wait(1), pose(kButtons, kButtonsResting), burst(), sound(kCompletion),
    wait(0.5f), playLooping(kButtons, "btnAni2"), set(toolsEnabled),
};
// The fields are the node to tap, the flag that must be up, the cues of the tap itself, the node
// that runs the later script (empty where none is named) and that script.
inline constexpr TapStage kHammer{"btn1", hammerEnabled, kHammerNow, "", kHammerThen};

// Clearing the flag in the tap's own cues, not in the later script, keeps a second tap from
// starting the stage twice. The other tap stages follow the same rule.
inline constexpr Cue kToolsNow[] = {
    select(), pose(kButtons, kButtonsResting), clear(toolsEnabled), playOnce(kScene, "toolsScreenCome"),
};
inline constexpr Cue kToolsThen[] = {
    wait(1.2f), wait(0.5f), playLooping(kScene, "toolAni1"), set(toolEnabled1),
};
inline constexpr TapStage kTools{"btn2", toolsEnabled, kToolsNow, "", kToolsThen};

// Takes away the hand that kTool4Placed put over the box.
inline constexpr Cue kBoxNow[] = {
    select(), hide("hand"), clear(boxEnabled), playOnce(kScene, "boxMoveToBonet"),
};
// The flag goes up before the voice, so btn3 can be tapped while the line is still being spoken.
inline constexpr Cue kBoxThen[] = {
    wait(2.2f), burst(), sound("sounds/car-making/battery-insert.mp3"),
    wait(0.5f), playLooping(kButtons, "btnAni3"), set(paintEnabled),
    voice("sounds/car-making/speaking/drop-box.mp3"),
};
inline constexpr TapStage kBox{"box", boxEnabled, kBoxNow, "", kBoxThen};

inline constexpr Cue kBrushesNow[] = {
    select(), pose(kButtons, kButtonsResting), clear(paintEnabled),
};
// The three brushes open together after 1.3 s, so the colours can be tried in any order, whereas
// the tools open one by one.
inline constexpr Cue kBrushesThen[] = {
    playOnce(kScene, "brushDcreenCome"),
    wait(1.3f), playLooping(kScene, "brushANi"),
    set(brushEnabled1), set(brushEnabled2), set(brushEnabled3),
};
inline constexpr TapStage kBrushes{"btn3", paintEnabled, kBrushesNow, "", kBrushesThen};

// The tick is still pulsing from kColourDoneThen, so its actions are stopped as well as the node
// being hidden; the sticker stage shows the same node again later.
inline constexpr Cue kPaintingDoneNow[] = {
    select(), hide("tickBtn"), stopActions("tickBtn"), clear(paintTickEnabled),
    playOnce(kScene, "brushDcreenOut"),
};
// kColourDoneThen raised the brush flags again along with the tick. They have to go down here, or
// a brush could still be picked up during the sticker stage.
inline constexpr Cue kPaintingDoneThen[] = {
    clear(brushEnabled1), clear(brushEnabled2), clear(brushEnabled3),
    clear(brushPainting1), clear(brushPainting2), clear(brushPainting3),
    wait(0.5f), playLooping(kButtons, "btnAni4"), set(stickersEnabled),
    voice("sounds/car-making/speaking/tool-box-picking.mp3"),
};
inline constexpr TapStage kPaintingDone{"tickBtn", paintTickEnabled, kPaintingDoneNow, "", kPaintingDoneThen};

inline constexpr Cue kStickersNow[] = {
    select(), pose(kButtons, kButtonsResting), clear(stickersEnabled), playOnce(kScene, "steakerGridCome"),
};
// There is no later script, because the chain goes on through kStickerChoices: its tickFlag,
// stickerTickEnabled, opens the next tap stage.
inline constexpr TapStage kStickers{"btn4", stickersEnabled, kStickersNow, "", {}};

// Uses the same "tickBtn" as kPaintingDone. The two stages are told apart by their flags alone,
// and paintTickEnabled was cleared when painting ended.
inline constexpr Cue kStickerDoneNow[] = {
    select(), clear(stickerTickEnabled), hide("tickBtn"), stopActions("tickBtn"),
    playOnce(kScene, "steakerGridGo"),
};
inline constexpr Cue kStickerDoneThen[] = {
    wait(1.5f), burst(), sound(kCompletion), playLooping(kButtons, "btnAni5"), set(pumpEnabled),
    voice("sounds/car-making/speaking/air-pump.mp3"),
};
inline constexpr TapStage kStickerDone{"tickBtn", stickerTickEnabled, kStickerDoneNow, "", kStickerDoneThen};

// Sends the bar out of sight instead of to its resting frame, since the next taps are on the pump
// and the girl, which are not on the bar.
inline constexpr Cue kPumpNow[] = {
    select(), pose(kButtons, kButtonsAway), clear(pumpEnabled),
};
// The hand and the flag arrive together after 1.3 s, so the pump answers from the moment it is
// pointed at.
inline constexpr Cue kPumpThen[] = {
    playOnce(kScene, "pumpMove"),
    wait(1.3f), show("hand"), set(pumpTapEnabled), place("hand", 596, 407),
};
inline constexpr TapStage kPump{"btn5", pumpEnabled, kPumpNow, "", kPumpThen};

inline constexpr Cue kDriveNow[] = {
    select(), clear(pumpTapEnabled), hide("hand"),
};
// Adding up the waits, the sound stops at 3 s, the bar shows its pressed pump from 4.1666 s to
// 5.0666 s, the car leaves at 6.0666 s and the girl can be tapped at 13.0666 s. A change to one
// wait moves everything after it.
inline constexpr Cue kDriveThen[] = {
    playOnce(kScene, "airfill"), loopSound("sounds/car-making/arrange-accesory.mp3"),
    wait(3), stopSounds(),
    wait(1.1666f), pose(kButtons, kPumpPressed),
    wait(0.9f), pose(kButtons, kButtonsAway),
    wait(1), playOnce(kScene, "carMove"),
    wait(6), voice("sounds/car-making/speaking/red-signal.mp3"),
    wait(1), show("hand"), set(girlEnabled), place("hand", 771, 474), rotateBy(53, 0.1f),
    voice("sounds/car-making/speaking/at-green-signal.mp3"),
};
// The script runs on "hand" because rotateBy names no node and turns the one that runs it. With
// another runner, the 53 degree turn would miss the hand.
inline constexpr TapStage kDrive{"pump", pumpTapEnabled, kDriveNow, "hand", kDriveThen};

// The 3.1 s of levelUp count from the tap, beside kEndingThen and not after it. The girl's voice
// starts at 1.333 s, so lengthening that script calls for a longer delay here too.
inline constexpr Cue kEndingNow[] = {
    select(), clear(girlEnabled), hide("hand"), levelUp(6, 3.1f),
};
inline constexpr Cue kEndingThen[] = {
    playOnce(kScene, "girlMoveintoCar"), wait(1.333f), voice("sounds/car-making/speaking/girl-pick.mp3"),
};
inline constexpr TapStage kEnding{"girl", girlEnabled, kEndingNow, "", kEndingThen};

// --- The four tools, dragged onto their outlines ---------------------------------------------

inline constexpr const char* kToolPlaced = "sounds/car-making/arrange-accesory.mp3";
// Each placed tool opens just its successor, 1.4 s after the drop, which forces the order 1 to 4.
// The hint animation started here belongs to the tool being opened, hence "toolAni2" after tool 1.
inline constexpr Cue kTool1Placed[] = {
    wait(1), sound(kToolPlaced), wait(0.4f), playLooping(kScene, "toolAni2"), set(toolEnabled2),
};
inline constexpr Cue kTool2Placed[] = {
    wait(1), sound(kToolPlaced), wait(0.4f), playLooping(kScene, "toolAni3"), set(toolEnabled3),
};
inline constexpr Cue kTool3Placed[] = {
    wait(1), sound(kToolPlaced), wait(0.4f), playLooping(kScene, "toolAni4"), set(toolEnabled4),
};
// The last tool has no successor, so this script hands over to the box tap: its flag goes up after
// 5.4 s (1 + 0.4 + 4), once "toolBoxCome" has had 4 s to play.
inline constexpr Cue kTool4Placed[] = {
    wait(1), sound(kToolPlaced), wait(0.4f), playOnce(kScene, "toolBoxCome"),
    wait(4), show("hand"), set(boxEnabled), place("hand", 813, 198),
};

// Row order has to match flag order, because a row finds its flags by position: the row at index 2
// uses toolEnabled1 + 2, which is toolEnabled3, the flag kTool2Placed raises.
inline constexpr Piece kToolPieces[] = {
    {"tool1", "shadow1", 310, {613, 72}, "toolAni1", "toolmove1", kTool1Placed},
    {"tool2", "shadow2", 410, {511, 75}, "toolAni2", "toolmove2", kTool2Placed},
    {"tool3", "shadow3", 510, {422, 70}, "toolAni3", "toolmove3", kTool3Placed},
    {"tool4", "shadow4", 610, {315, 71}, "toolAni4", "toolmove4", kTool4Placed},
};
// The shared target is empty because each tool has its own outline in its row; the notes of level
// 7 do it the other way round.
inline constexpr PieceSet kToolSet{.pieces = kToolPieces, .timeline = kScene, .target = "",
                                   .firstEnabled = toolEnabled1, .firstDragging = toolDragging1,
                                   .hideOutlineOnPlacing = true};

// --- The three brushes, rubbed over the car --------------------------------------------------------

// Each stroke over "dummy2" counts its colour one step of 255 further; the stroke that finds the
// count full completes the colour, so a colour takes 256 strokes from nothing. Only the last
// finished colour stays on the car.
inline constexpr const char* kBrushSound = "sounds/car-making/towel.mp3";
// Picking up a brush withdraws a tick that an earlier colour earned, so painting cannot be closed
// while a new colour is half done. The button stays on screen but stops pulsing.
inline constexpr Cue kBrushPickedUp[] = {
    pose(kScene, kBrushesResting), stopActions("tickBtn"), clear(paintTickEnabled),
};
inline constexpr Cue kColourDone[] = {
    sound(kCompletion), voice("sounds/car-making/speaking/colorodne.mp3"), burst(),
};
// After the flight back to rest: a finished colour brings the tick, any colour may be tried again.
inline constexpr Cue kColourDoneThen[] = {
    wait(0.4f), pose(kScene, kBrushesResting), playLooping(kScene, "brushANi"),
    show("tickBtn"), pulse("tickBtn"), set(paintTickEnabled),
    set(brushEnabled1), set(brushEnabled2), set(brushEnabled3),
};
// Ends like kColourDoneThen but without the tick, so after letting go early the player has to
// finish a colour before the tick works again. The three flags go up, not just that of the brush
// put down.
inline constexpr Cue kBrushDownThen[] = {
    wait(0.1f), pose(kScene, kBrushesResting), playLooping(kScene, "brushANi"),
    set(brushEnabled1), set(brushEnabled2), set(brushEnabled3),
};
inline constexpr float kHeldBrushScale = 1.4f;
// Adds to the wait of the script after the flight: a finished colour lets brushes be taken again
// after about 0.8 s (0.4 + 0.4), an unfinished one after about 0.5 s (0.4 + 0.1).
inline constexpr double kBrushFlyBack = 0.4;

// The colour layers are in "car"; the sprays are emitters of the scene file.
inline constexpr RubRow kBrushRows[] = {
    {.tool = "brush1", .zone = "dummy2", .layer = "car1", .to = 255, .until = RubCount::Until::Above,
     .threshold = 255, .followers = {}, .emitter = "yellow", .loopSound = kBrushSound, .soundOn = paintSoundOn,
     .enabled = brushEnabled1, .held = brushPainting1, .pickedUp = kBrushPickedUp, .done = kColourDone,
     .doneThen = kColourDoneThen, .letGoThen = kBrushDownThen, .home = {884, 304}, .homeSeconds = kBrushFlyBack,
     .heldScale = kHeldBrushScale, .homeScale = 0.9712f},
    {.tool = "brush2", .zone = "dummy2", .layer = "car2", .to = 255, .until = RubCount::Until::Above,
     .threshold = 255, .followers = {}, .emitter = "pink", .loopSound = kBrushSound, .soundOn = paintSoundOn,
     .enabled = brushEnabled2, .held = brushPainting2, .pickedUp = kBrushPickedUp, .done = kColourDone,
     .doneThen = kColourDoneThen, .letGoThen = kBrushDownThen, .home = {884, 198}, .homeSeconds = kBrushFlyBack,
     .heldScale = kHeldBrushScale, .homeScale = 0.773f},
    {.tool = "brush3", .zone = "dummy2", .layer = "car3", .to = 255, .until = RubCount::Until::Above,
     .threshold = 255, .followers = {}, .emitter = "red", .loopSound = kBrushSound, .soundOn = paintSoundOn,
     .enabled = brushEnabled3, .held = brushPainting3, .pickedUp = kBrushPickedUp, .done = kColourDone,
     .doneThen = kColourDoneThen, .letGoThen = kBrushDownThen, .home = {886, 95}, .homeSeconds = kBrushFlyBack,
     .heldScale = kHeldBrushScale, .homeScale = 0.773f},
};
// The rows rub the same zone, "dummy2", and differ in layer, spray and resting place, so it is the
// brush in hand that decides which colour grows.
inline constexpr RubSet kBrushSet{.rows = kBrushRows, .oneAtATime = true, .homeFirst = true};

// --- The stickers ----------------------------------------------------------------------------

inline constexpr ChoiceSet kStickerChoices{
    .prefix = "steaker", .count = 6, .carrier = "selecSteaker", .imagePrefix = "steakers/", .landing = {435, 194},
    .placed = "steaker", .home = {888, 288}, .tick = "tickBtn", .moveTick = true, .tickAt = {800, 468},
    .tickFlag = stickerTickEnabled};

}  // namespace car_repair
