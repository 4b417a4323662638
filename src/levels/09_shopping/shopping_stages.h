#pragma once
// The goods of level 9 as a table, and the scripts each good runs, made from its row. Used by
// shopping.cpp only.
#include <array>
#include <cstddef>

#include "levels/kit/drag_pieces.h"

namespace shopping {

using namespace kit;
using namespace levels;

inline constexpr int kGoodCount = 12;

// Flags, all false at set-up. Good i may be picked up (it is on the list) with available1 + i - 1,
// and is in the finger with held1 + i - 1.
enum Flag : int {
  available1, available2, available3, available4, available5, available6,
  available7, available8, available9, available10, available11, available12,
  held1, held2, held3, held4, held5, held6, held7, held8, held9, held10, held11, held12,
  forwardAllowed,  // the left half shows, at rest: its goods and the forward arrow answer
  backAllowed,     // the right half shows, at rest: its goods and the back arrow answer
  flagCount
};

// The level's own script steps (levels::call).
enum Step : int {
  countPlaced,       // one more good in the trolley; the twelfth opens the popup
  shakeForwardArrow, // the forward arrow invites with a shake
  sparkOn1, sparkOn2, sparkOn3, sparkOn4,
  sparkOff1, sparkOff2, sparkOff3, sparkOff4,
};

// Timelines, by the key the level loads them under.
inline constexpr const char* kScene = "scene";  // "shopping.csb" on the root
inline constexpr const char* kGirl = "girl";    // "girlForShopping.csb" on "girl"
inline constexpr const char* kHand = "hand";    // "handMove.csb" on the hint hand

inline constexpr int kHandGone = 250;  // the hint hand's frame with the hand out of sight
inline constexpr float kScrollX = -935;
inline constexpr float kScrollSeconds = 1.5f;

inline constexpr const char* kFruitIn = "sounds/fruits-shopping/food-in-basket1.mp3";
inline constexpr const char* kPlacedSound = "sounds/shopping-scene/item-placed.mp3";
inline constexpr const char* kFruitVoice = "sounds/fruits-shopping/speaking/4.mp3";
inline constexpr const char* kVoice[] = {
    "", "sounds/shopping-scene/speaking/1.mp3", "sounds/shopping-scene/speaking/2.mp3",
    "sounds/shopping-scene/speaking/3.mp3", "sounds/shopping-scene/speaking/4.mp3",
    "sounds/shopping-scene/speaking/5.mp3", "sounds/shopping-scene/speaking/6.mp3",
    "sounds/shopping-scene/speaking/7.mp3",
};

enum class Half { any, left, right };

struct Good {
  const char* item;   // the carried copy, child of the root
  const char* shelf;  // the copy standing on the shelf, child of "bg"
  const char* grip;   // the hit box a touch picks it up by
  const char* entry;  // its line on the list
  Half half;
  engine::Point basket;  // where it rests in the trolley (root space)
  engine::Point rest;    // where its shelf copy stands on screen when its half shows
  const char* placing;
  const char* voice;
  int spark;  // 1-4: "spark1" ... "spark4"
};

inline constexpr Good kGoods[kGoodCount] = {
    {"item1", "bgItem1", "dummy1", "gridItem1", Half::any, {622, 203}, {720.8f, 363.26f}, kFruitIn, kFruitVoice, 1},
    {"item2", "bgItem2", "dummy2", "gridItem2", Half::left, {622, 203}, {352.32f, 474.53f}, kPlacedSound, kVoice[7], 2},
    {"item3", "bgItem3", "dummy3", "gridItem3", Half::right, {600, 219}, {209.29f, 457.78f}, kPlacedSound, kVoice[6], 3},
    {"item4", "bgItem4", "dummy4", "gridItem4", Half::right, {553, 211}, {631.49f, 577.95f}, kPlacedSound, kVoice[5], 4},
    {"item5", "bgItem5", "dummy5", "gridItem5", Half::right, {554, 212}, {230.67f, 48.47f}, kFruitIn, kFruitVoice, 1},
    {"item6", "bgItem6", "dummy6", "gridItem6", Half::right, {630, 219}, {383.64f, 363.07f}, kPlacedSound, kVoice[3], 2},
    {"item7", "bgItem7", "dummy7", "gridItem7", Half::left, {616, 219}, {783.83f, 264.53f}, kPlacedSound, kVoice[2], 3},
    {"item8", "bgItem8", "dummy8", "gridItem8", Half::left, {600, 230}, {164.27f, 261.66f}, kPlacedSound, kVoice[1], 4},
    {"item9", "bgItem9", "dummy9", "gridItem9", Half::left, {580, 209}, {735.75f, 575.85f}, kPlacedSound, kVoice[2], 1},
    {"item10", "bgItem10", "dummy10", "gridItem10", Half::right, {550, 213}, {794.9f, 270.64f}, kPlacedSound, kVoice[3], 2},
    {"item11", "bgItem11", "dummy11", "gridItem11", Half::left, {530, 233}, {757.43f, 483.22f}, kPlacedSound, kVoice[4], 3},
    {"item12", "bgItem12", "dummy12", "gridItem12", Half::right, {490, 223}, {124.94f, 371.8f}, kPlacedSound, kVoice[5], 4},
};

// Each placed good first rises over the trolley, then drops in.
inline constexpr engine::Point kOverTrolley{550, 387};
inline constexpr float kFlySeconds = 0.4f;
inline constexpr float kReturnSeconds = 0.3f;
inline constexpr float kReactionSeconds = 2.0f;

// --- The intro -----------------------------------------------------------------------------------

inline constexpr Cue kIntro[] = {
    wait(3), voice("sounds/shopping-scene/speaking/start.mp3"), playLooping(kGirl, "breathing"),
    wait(2), playOnce(kScene, "girlCome"),
    wait(6.8333f), show("grid"), show("gridItem1"), show("gridItem2"), show("gridItem3"), show("gridItem4"),
    set(available1), playLooping(kHand, "handMove"),
};

// --- The arrows ----------------------------------------------------------------------------------

inline constexpr Cue kForwardNow[] = {select(), stopActions("nextBtn"), clear(forwardAllowed)};
inline constexpr Cue kForwardThen[] = {moveTo(kScrollX, 0, kScrollSeconds), set(backAllowed)};
inline constexpr TapStage kForward{"nextBtn", forwardAllowed, kForwardNow, "bg", kForwardThen};

inline constexpr Cue kBackNow[] = {select(), stopActions("backBtn"), clear(backAllowed)};
inline constexpr Cue kBackThen[] = {moveTo(0, 0, kScrollSeconds), set(forwardAllowed)};
inline constexpr TapStage kBack{"backBtn", backAllowed, kBackNow, "bg", kBackThen};

// --- The scripts of each good, made from its row -------------------------------------------------

struct Script {
  std::array<Cue, 20> cues{};
  std::size_t size = 0;
  constexpr void add(Cue cue) { cues[size++] = cue; }
  constexpr Cues view() const { return {cues.data(), size}; }
};

constexpr int availableFlag(int good) { return available1 + good - 1; }

// Good i (1-12) lands: over the trolley, into it, its sounds, burst and spark, the girl's
// reaction, then the list moves on.
constexpr Script placedScript(int i) {
  const Good& good = kGoods[i - 1];
  Script s;
  s.add(moveTo(kOverTrolley.x, kOverTrolley.y, kFlySeconds));
  s.add(moveTo(good.basket.x, good.basket.y, kFlySeconds));
  s.add(sound(good.placing));
  s.add(voice(good.voice));
  s.add(burst());
  s.add(call(sparkOn1 + good.spark - 1));
  if (i > 1) s.add(playOnce(kGirl, "reaction"));
  s.add(wait(kReactionSeconds));
  if (i > 1) s.add(playLooping(kGirl, "breathing"));
  s.add(call(sparkOff1 + good.spark - 1));
  // The list: good 1 opens the first four of the rest and the forward arrow; goods 2-8 each
  // list the good four further on; goods 9-12 only leave the list.
  if (i <= 8) s.add(show(kGoods[i + 3].entry));
  s.add(hide(good.entry));
  if (i == 1) {
    for (int next : {5, 2, 3, 4}) s.add(set(availableFlag(next)));
    s.add(set(forwardAllowed));
    s.add(call(shakeForwardArrow));
  } else if (i <= 8) {
    s.add(set(availableFlag(i + 4)));
  }
  return s;
}

// Picked up: the hint hand goes (good 1), the shelf copy is swapped for the carried one (a
// carried copy still gliding back stops where it is: the drag code stops it).
constexpr Script pickedScript(int i) {
  const Good& good = kGoods[i - 1];
  Script s;
  if (i == 1) s.add(pose(kHand, kHandGone));
  s.add(show(good.item));
  s.add(hide(good.shelf));
  return s;
}

// Let go off the trolley: the voice stops and the good glides back to its shelf, still listed.
constexpr Script returnedScript(int i) {
  const Good& good = kGoods[i - 1];
  Script s;
  s.add(stopSounds());
  s.add(moveTo(good.rest.x, good.rest.y, kReturnSeconds));
  s.add(hide(good.item));
  s.add(show(good.shelf));
  return s;
}

template <Script (*make)(int)>
constexpr std::array<Script, kGoodCount> allScripts() {
  std::array<Script, kGoodCount> scripts{};
  for (int i = 1; i <= kGoodCount; ++i) scripts[i - 1] = make(i);
  return scripts;
}

inline constexpr auto kPlaced = allScripts<placedScript>();
inline constexpr auto kPicked = allScripts<pickedScript>();
inline constexpr auto kReturned = allScripts<returnedScript>();
inline constexpr Cue kCount[] = {call(countPlaced)};

constexpr int halfFlag(Half half) {
  return half == Half::left ? forwardAllowed : half == Half::right ? backAllowed : -1;
}

constexpr Piece pieceOf(int i) {
  const Good& good = kGoods[i - 1];
  return {.node = good.item, .outline = "", .holdFrame = -1, .rest = good.rest, .hint = "", .placed = "",
          .afterPlaced = kPlaced[i - 1].view(), .pickedUp = kPicked[i - 1].view(),
          .returned = kReturned[i - 1].view(), .grip = good.grip, .alsoNeeds = halfFlag(good.half),
          .placedNow = kCount};
}

inline constexpr Piece kPieces[kGoodCount] = {
    pieceOf(1), pieceOf(2), pieceOf(3), pieceOf(4), pieceOf(5), pieceOf(6),
    pieceOf(7), pieceOf(8), pieceOf(9), pieceOf(10), pieceOf(11), pieceOf(12),
};
inline constexpr PieceSet kGoodSet{.pieces = kPieces, .timeline = kScene, .target = "trali",
                                   .firstEnabled = available1, .firstDragging = held1, .hideOutlineOnPlacing = false};

// --- All twelve in ---------------------------------------------------------------------------------

inline constexpr Cue kAllIn[] = {hide("grid"), sound("sounds/when-finalized.mp3"), levelUp(9, 5.0f)};

}  // namespace shopping
