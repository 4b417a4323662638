#pragma once
// Level 10's flags and steps, and tasks 0 to 15 as tables with the scripts made from their
// rows. Used by music_stage.cpp and, through music_stage_finale_stages.h, music_stage_finale.cpp.
#include <array>
#include <cstddef>

#include "levels/kit/drag_pieces.h"

namespace music {

using namespace kit;
using namespace levels;

inline constexpr int kSongs = 7;

// Stage flags, all false at set-up, in the show's order. Only one is ever ready; the pieces of
// one set (the treats, the piano parts, the drum parts, the songs) have consecutive flags.
enum Flag : int {
  decoration0Ready, decoration1Ready, decoration2Ready,
  treat0Ready, treat1Ready,
  pianoPart0Ready, pianoPart1Ready, pianoPart2Ready,
  clothReady, wire0Ready, wire1Ready,
  drumPart0Ready, drumPart1Ready, drumPart2Ready, drumPart3Ready,
  hammerReady,
  drumDesignReady,  // the drum's grid and its tick
  sunglassesReady,  // the stage's grid and its tick
  song0Ready, song1Ready, song2Ready, song3Ready, song4Ready, song5Ready, song6Ready,
  // The piece under the finger.
  decoration0Held, decoration1Held, decoration2Held,
  treat0Held, treat1Held,
  pianoPart0Held, pianoPart1Held, pianoPart2Held,
  clothHeld,
  drumPart0Held, drumPart1Held, drumPart2Held, drumPart3Held,
  song0Held, song1Held, song2Held, song3Held, song4Held, song5Held, song6Held,
  flagCount
};
// A piece of a task before the song book is under the finger.
inline constexpr Flag kTaskHeld[] = {
    decoration0Held, decoration1Held, decoration2Held, treat0Held, treat1Held, pianoPart0Held, pianoPart1Held,
    pianoPart2Held, clothHeld, drumPart0Held, drumPart1Held, drumPart2Held, drumPart3Held,
};
constexpr int songReady(int song) { return song0Ready + song; }

// The level's own script steps (levels::call).
enum Step : int {
  taskReward,         // the burst and the three reward sounds
  mendSkin,           // the torn skin fades out over 3 s
  nextSong,           // the song index goes on; the next song's hint, or the finale
  enableCapture,      // the camera may take the photo
  photoFailedWayOut,  // after a failed photo: the controls come back for another try
  firstDropIn,        // dropIn(i) drops in kDropInPieces[i]; the steps after it are the other pieces
};
constexpr int dropIn(int piece) { return firstDropIn + piece; }

// Timelines, by the key the level loads them under.
inline constexpr const char* kRoot = "musicScene";  // "musicScene.csb" on the root
inline constexpr const char* kGirl = "girl";        // "girlPiano.csb"
inline constexpr const char* kBoy = "boy";          // "boyGatar.csb"
inline constexpr const char* kLights = "lightShow"; // "lightShow.csb"
inline constexpr const char* kSpeakers = "speakers";// "speakers.csb"
inline constexpr const char* kPiano = "piano";      // "gatar.csb" on the piano layer
inline constexpr const char* kDrummer = "drummer";  // "drum.csb" on the little drummer
inline constexpr const char* kViolin = "violin";    // "vailan.csb" on the violin layer
inline constexpr const char* kDrums = "drums";      // "drumWorking.csb" on the drum layer
inline constexpr const char* kBook = "book";        // "bookWorking.csb" on the book layer

inline constexpr const char* kPress = "button_1.mp3";  // every press and every tap
inline constexpr const char* kStartVoice = "sounds/KZQ/music-show/speaking/start.mp3";
inline constexpr const char* kRubSound = "sounds/rubbing.mp3";

inline constexpr float kReturnSeconds = 0.2f;
inline constexpr float kDropSeconds = 1.0f;  // a placed piece drops in this long before its rewards
inline constexpr float kDropRise = 50;
inline constexpr float kDropFadeSeconds = 0.5f;

// Pieces that drop into place (levels::call(dropIn(index))), by registered name.
inline constexpr const char* kDropInPieces[] = {
    "decoration0", "decoration1", "decoration2",                          // 0-2
    "pianoPart0", "pianoPart1", "pianoPart2",                             // 3-5
    "drumPart0", "drumPart1", "drumPart2", "drumPart3",                   // 6-9
    "song0", "song1", "song2", "song3", "song4", "song5", "song6",        // 10-16
};
inline constexpr int kFirstSongDrop = 10;

// Scripts are made into fixed arrays at compile time.
struct Script {
  std::array<Cue, 24> cues{};
  std::size_t size = 0;
  constexpr void add(Cue cue) { cues[size++] = cue; }
  constexpr void add(Cues more) {
    for (const Cue& cue : more) add(cue);
  }
  constexpr Cues view() const { return {cues.data(), size}; }
};

// --- The opening -----------------------------------------------------------------------------------

// The show's players and lights move for the whole level, seen or not.
inline constexpr Cue kShowLoops[] = {
    playLooping(kGirl, "piano"), playLooping(kBoy, "gatar"), playLooping(kLights, "light"), playLooping(kSpeakers, "move"),
};

inline constexpr Cue kIntro[] = {
    wait(0.5f), playOnce(kRoot, "button_in"), wait(1.0f), voice(kStartVoice),
    set(decoration0Ready), playLooping(kRoot, "ready_0"),
};

// --- Drag tasks with a drop-in: decorations, piano parts, drum parts ---------------------------------

struct DropTask {
  int task;
  const char* button;   // registered name of what the finger drags
  const char* piece;    // the piece that drops in; shown as a preview while the button is held
  const char* dropArea; // what the button must touch; "" for the preview itself
  const char* layer;    // the timeline of the hint and the press
  const char* hint;     // looping while the task is ready
  const char* working;  // played once on the press
  const char* pressedImage;  // the button's picture while held; "" keeps it
  const char* restImage;     // its picture again when let go
  engine::Point home;
  float hintAfterReturn;  // seconds between coming home and the hint
  int drop;               // index in kDropInPieces
  Cues beforeReward;      // right as the piece has landed
  Cues followUp;          // after the rewards
};

inline constexpr Cues kNone{};

inline constexpr Cue kAfterDecoration0[] = {set(decoration1Ready), playLooping(kRoot, "ready_1")};
inline constexpr Cue kAfterDecoration1[] = {set(decoration2Ready), playLooping(kRoot, "ready_2")};
// The third decoration is the speakers: they take its place as soon as it has landed.
inline constexpr Cue kSpeakersIn[] = {show("speakers"), hide("decoration2")};
inline constexpr Cue kAfterDecoration2[] = {wait(0.5f), playOnce(kRoot, "piano_in"), wait(1.0f), set(treat0Ready),
                                            show("hintHand")};
inline constexpr Cue kAfterPiano0[] = {set(pianoPart1Ready), playLooping(kPiano, "ready_1")};
inline constexpr Cue kAfterPiano1[] = {set(pianoPart2Ready), playLooping(kPiano, "ready_2")};
// The piano goes to the stage and the girl sits down at it; then the violin comes.
inline constexpr Cue kAfterPiano2[] = {
    wait(0.5f), playOnce(kRoot, "piano_out"), wait(1.0f), playOnce(kRoot, "pianoDumy_in"), wait(1.66f), show("girl"),
    wait(0.5f), playOnce(kRoot, "vailan_in"), wait(1.0f), set(clothReady), playLooping(kViolin, "ready_0"),
};
inline constexpr Cue kAfterDrum0[] = {playOnce(kDrums, "in_1"), wait(1.0f), set(drumPart1Ready), playLooping(kDrums, "ready_1")};
inline constexpr Cue kAfterDrum1[] = {playOnce(kDrums, "in_2"), wait(1.0f), set(drumPart2Ready), playLooping(kDrums, "ready_2")};
inline constexpr Cue kAfterDrum2[] = {playOnce(kDrums, "in_3"), wait(1.0f), set(drumPart3Ready), playLooping(kDrums, "ready_3")};
inline constexpr Cue kAfterDrum3[] = {playOnce(kDrums, "button_in"), wait(1.0f), set(hammerReady),
                                      playLooping(kDrums, "hamerReady")};

// A decoration button comes home and its hint starts 0.3 s later; the others at once.
inline constexpr float kDecorationHintWait = 0.3f;

inline constexpr DropTask kDecorations[] = {
    {0, "dButton_0", "decoration0", "dumy_0", kRoot, "ready_0", "working_0", "mainDress/bg0.png",
     "mainDress/bgBtn0.png", {80.08f, 418.5f}, kDecorationHintWait, 0, kNone, kAfterDecoration0},
    {1, "dButton_1", "decoration1", "dumy_1", kRoot, "ready_1", "working_1", "mainDress/bg1.png",
     "mainDress/bgBtn1.png", {77.58f, 309.19f}, kDecorationHintWait, 1, kNone, kAfterDecoration1},
    {2, "dButton_2", "decoration2", "dumy_2", kRoot, "ready_2", "working_2", "mainDress/bg2.png",
     "mainDress/bgBtn2.png", {80.08f, 159.12f}, kDecorationHintWait, 2, kSpeakersIn, kAfterDecoration2},
};
inline constexpr DropTask kPianoParts[] = {
    {5, "pianoButton0", "pianoPart0", "", kPiano, "ready_0", "working_0", "", "", {56.0f, 443.15f}, 0, 3, kNone, kAfterPiano0},
    {6, "pianoButton1", "pianoPart1", "", kPiano, "ready_1", "working_1", "", "", {56.0f, 322.61f}, 0, 4, kNone, kAfterPiano1},
    {7, "pianoButton2", "pianoPart2", "", kPiano, "ready_2", "working_2", "", "", {56.0f, 189.11f}, 0, 5, kNone, kAfterPiano2},
};
inline constexpr DropTask kDrumParts[] = {
    {11, "drumButton0", "drumPart0", "", kDrums, "ready_0", "working_0", "", "", {198.67f, 117.75f}, 0, 6, kNone, kAfterDrum0},
    {12, "drumButton1", "drumPart1", "", kDrums, "ready_1", "working_1", "", "", {199.29f, 119.98f}, 0, 7, kNone, kAfterDrum1},
    {13, "drumButton2", "drumPart2", "", kDrums, "ready_2", "working_2", "", "", {181.32f, 140.67f}, 0, 8, kNone, kAfterDrum2},
    {14, "drumButton3", "drumPart3", "", kDrums, "ready_3", "working_3", "", "", {188.48f, 147.07f}, 0, 9, kNone, kAfterDrum3},
};

constexpr Script pressScript(const DropTask& t) {
  Script s;
  s.add(playOnce(t.layer, t.working));
  if (*t.pressedImage) s.add(image(t.button, t.pressedImage));
  return s;
}

constexpr Script landedNow(const DropTask& t) {
  Script s;
  s.add(scale(t.button, 0));
  s.add(call(dropIn(t.drop)));
  return s;
}

constexpr Script landedScript(const DropTask& t) {
  Script s;
  s.add(wait(kDropSeconds));
  s.add(t.beforeReward);
  s.add(call(taskReward));
  s.add(t.followUp);
  return s;
}

constexpr Script returnScript(const DropTask& t) {
  Script s;
  s.add(hide(t.piece));
  if (*t.restImage) s.add(image(t.button, t.restImage));
  s.add(moveTo(t.home.x, t.home.y, kReturnSeconds));
  if (t.hintAfterReturn > 0) s.add(wait(t.hintAfterReturn));
  s.add(playLooping(t.layer, t.hint));
  return s;
}

template <std::size_t N>
struct DropScripts {
  std::array<Script, N> pressed{}, now{}, landed{}, returned{};
};

template <std::size_t N>
constexpr DropScripts<N> scriptsOf(const DropTask (&tasks)[N]) {
  DropScripts<N> s;
  for (std::size_t i = 0; i < N; ++i) {
    s.pressed[i] = pressScript(tasks[i]);
    s.now[i] = landedNow(tasks[i]);
    s.landed[i] = landedScript(tasks[i]);
    s.returned[i] = returnScript(tasks[i]);
  }
  return s;
}

inline constexpr auto kDecorationScripts = scriptsOf(kDecorations);
inline constexpr auto kPianoScripts = scriptsOf(kPianoParts);
inline constexpr auto kDrumScripts = scriptsOf(kDrumParts);

template <std::size_t N>
constexpr Piece pieceOf(const DropTask (&tasks)[N], const DropScripts<N>& scripts, std::size_t i) {
  const DropTask& t = tasks[i];
  return {.node = t.button, .outline = t.piece, .holdFrame = -1, .rest = t.home, .hint = t.hint, .placed = "",
          .afterPlaced = scripts.landed[i].view(), .pickedUp = scripts.pressed[i].view(),
          .returned = scripts.returned[i].view(), .placedNow = scripts.now[i].view()};
}

inline constexpr Piece kDecorationPieces[] = {
    pieceOf(kDecorations, kDecorationScripts, 0), pieceOf(kDecorations, kDecorationScripts, 1),
    pieceOf(kDecorations, kDecorationScripts, 2)};
inline constexpr Piece kPianoPieces[] = {pieceOf(kPianoParts, kPianoScripts, 0), pieceOf(kPianoParts, kPianoScripts, 1),
                                         pieceOf(kPianoParts, kPianoScripts, 2)};
inline constexpr Piece kDrumPieces[] = {pieceOf(kDrumParts, kDrumScripts, 0), pieceOf(kDrumParts, kDrumScripts, 1),
                                        pieceOf(kDrumParts, kDrumScripts, 2), pieceOf(kDrumParts, kDrumScripts, 3)};

// Each decoration has its own drop area, so each is a set of one.
inline constexpr PieceSet kDecorationSets[] = {
    {.pieces = {&kDecorationPieces[0], 1}, .timeline = kRoot, .target = "dumy_0", .firstEnabled = decoration0Ready,
     .firstDragging = decoration0Held, .hideOutlineOnPlacing = false, .sparkleWhileHeld = true,
     .pickUpSound = kPress},
    {.pieces = {&kDecorationPieces[1], 1}, .timeline = kRoot, .target = "dumy_1", .firstEnabled = decoration1Ready,
     .firstDragging = decoration1Held, .hideOutlineOnPlacing = false, .sparkleWhileHeld = true,
     .pickUpSound = kPress},
    {.pieces = {&kDecorationPieces[2], 1}, .timeline = kRoot, .target = "dumy_2", .firstEnabled = decoration2Ready,
     .firstDragging = decoration2Held, .hideOutlineOnPlacing = false, .sparkleWhileHeld = true,
     .pickUpSound = kPress},
};
inline constexpr PieceSet kPianoSet{.pieces = kPianoPieces, .timeline = kPiano, .target = "",
                                    .firstEnabled = pianoPart0Ready, .firstDragging = pianoPart0Held,
                                    .hideOutlineOnPlacing = false, .sparkleWhileHeld = true, .pickUpSound = kPress};
inline constexpr PieceSet kDrumSet{.pieces = kDrumPieces, .timeline = kDrums, .target = "",
                                   .firstEnabled = drumPart0Ready, .firstDragging = drumPart0Held,
                                   .hideOutlineOnPlacing = false, .sparkleWhileHeld = true, .pickUpSound = kPress};

// --- The drummer's treats (tasks 3 and 4): no drop-in, the drummer takes them -----------------------

inline constexpr Cue kTreatPressed[] = {hide("hintHand"), playLooping(kDrummer, "ready")};
inline constexpr Cue kTreat0Now[] = {hide("treat0"), hide("hintHand"), playOnce(kDrummer, "come")};
inline constexpr Cue kTreat1Now[] = {hide("treat1"), hide("hintHand"), playOnce(kDrummer, "come")};
inline constexpr float kDrummerEats = 1.16f;
inline constexpr Cue kTreat0Then[] = {wait(kDrummerEats), playOnce(kDrummer, "yes"), call(taskReward),
                                      set(treat1Ready), show("hintHand")};
inline constexpr Cue kTreat1Then[] = {
    wait(kDrummerEats), playOnce(kDrummer, "yes"), call(taskReward),
    wait(0.5f), playOnce(kPiano, "grid_in"), wait(1.0f), set(pianoPart0Ready), playLooping(kPiano, "ready_0"),
};
inline constexpr Cue kTreat0Back[] = {moveTo(685.48f, 186.64f, kReturnSeconds), show("hintHand"), playOnce(kDrummer, "yes")};
inline constexpr Cue kTreat1Back[] = {moveTo(567.37f, 186.7f, kReturnSeconds), show("hintHand"), playOnce(kDrummer, "yes")};
inline constexpr Piece kTreatPieces[] = {
    {.node = "treat0", .outline = "", .holdFrame = -1, .rest = {685.48f, 186.64f}, .hint = "", .placed = "",
     .afterPlaced = kTreat0Then, .pickedUp = kTreatPressed, .returned = kTreat0Back, .placedNow = kTreat0Now},
    {.node = "treat1", .outline = "", .holdFrame = -1, .rest = {567.37f, 186.7f}, .hint = "", .placed = "",
     .afterPlaced = kTreat1Then, .pickedUp = kTreatPressed, .returned = kTreat1Back, .placedNow = kTreat1Now},
};
inline constexpr PieceSet kTreatSet{.pieces = kTreatPieces, .timeline = kDrummer, .target = "drummer",
                                    .firstEnabled = treat0Ready, .firstDragging = treat0Held,
                                    .hideOutlineOnPlacing = false, .sparkleWhileHeld = true, .pickUpSound = kPress};

// --- The violin (tasks 8 to 10) ----------------------------------------------------------------------

inline constexpr engine::Point kClothHome{63.74f, 470.78f};
inline constexpr const char* kClothHeld = "mainDress/tawal1.png";
inline constexpr const char* kClothResting = "mainDress/tawalBtn1.png";
inline constexpr int kCleanAt = 9;  // dust 0 at this opacity or less: the violin is clean

inline constexpr Cue kClothPressed[] = {sound(kPress), playOnce(kViolin, "working_0"), image("cloth", kClothHeld)};
inline constexpr Cue kClothBack[] = {moveTo(kClothHome.x, kClothHome.y, kReturnSeconds), playLooping(kViolin, "ready_0")};
inline constexpr Cue kCleanNow[] = {image("cloth", kClothResting)};
inline constexpr Cue kCleanThen[] = {moveTo(kClothHome.x, kClothHome.y, kReturnSeconds), call(taskReward),
                                     set(wire0Ready), playLooping(kViolin, "ready_1")};

inline constexpr Cue kWire0Now[] = {sound(kPress), clear(wire0Ready), playOnce(kViolin, "wire0")};
inline constexpr Cue kWire0Then[] = {wait(0.5f), set(wire1Ready), playLooping(kViolin, "ready_2")};
inline constexpr TapStage kWire0{"wireButton", wire0Ready, kWire0Now, "wireButton", kWire0Then};

// The violin goes to the stage, the boy comes with his guitar, then the drum kit.
inline constexpr Cue kWire1Now[] = {sound(kPress), clear(wire1Ready), playOnce(kViolin, "wire1")};
inline constexpr Cue kWire1Then[] = {
    wait(0.5f), playOnce(kRoot, "vailan_out"), wait(1.0f), playOnce(kRoot, "vailanDumy_in"), wait(2.33f), show("boy"),
    wait(0.5f), playOnce(kRoot, "drum_in"), wait(1.0f), playOnce(kDrums, "in_0"), wait(1.0f), set(drumPart0Ready),
    playLooping(kDrums, "ready_0"),
};
inline constexpr TapStage kWire1{"wireButton", wire1Ready, kWire1Now, "wireButton", kWire1Then};

// --- The hammer (task 15) -------------------------------------------------------------------------------

inline constexpr Cue kHammerNow[] = {sound(kPress), clear(hammerReady), playOnce(kDrums, "hamerWorking")};
inline constexpr Cue kHammerThen[] = {wait(1.0f), call(mendSkin), wait(3.66f), set(drumDesignReady),
                                      playLooping(kDrums, "btn0Ready")};
inline constexpr TapStage kHammer{"hemer", hammerReady, kHammerNow, "hemer", kHammerThen};
inline constexpr float kSkinFadeSeconds = 3.0f;

}  // namespace music
