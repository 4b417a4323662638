#pragma once
// The stages of level 1 as tables: the phone call, the four shelf groups and the seven items of
// the second basket, what each tap and drop does and when the next stage opens. Used by
// collection.cpp only.
#include "engine/geometry.h"
#include "levels/cues.h"

namespace collection {

using namespace levels;

// Stage flags, all false at set-up. The numbered ones are consecutive: group g is groupArmed0 + g.
enum Flag : int {
  phoneReady,
  answerReady1,
  answerReady2,
  groupArmed0, groupArmed1, groupArmed2, groupArmed3,        // its items answer taps
  groupCarried0, groupCarried1, groupCarried2, groupCarried3,  // its right item follows the finger
  groupDone0, groupDone1, groupDone2, groupDone3,            // delivered, and its script has run out
  itemOffered0, itemOffered1, itemOffered2, itemOffered3, itemOffered4, itemOffered5, itemOffered6, itemOffered7,
  itemCarried0, itemCarried1, itemCarried2, itemCarried3, itemCarried4, itemCarried5, itemCarried6, itemCarried7,
  secondBasketDone,  // a second-basket script has run out
  allDelivered,      // the seventh item is in basket 2
  finished,
  flagCount
};

// Timelines, by the key the level keeps them under; the items' are under the items' names.
inline constexpr const char* kScene = "scene";        // "collection.csb" on the root: the phone comes and goes
inline constexpr const char* kCurtains = "curtains";  // "collection.csb" on the root again: curten
inline constexpr const char* kGirl = "girl";          // "collecGirl.csb" on "girl"
inline constexpr const char* kPhone = "phone";        // "mobile.csb" on "mobile": the call
inline constexpr const char* kBasket0 = "baskit0";    // "baskit0.csb" on "baskit0"
inline constexpr const char* kBasket1 = "baskit1";    // "baskit1.csb" on "baskit1"

inline constexpr const char* kTap = "button_1.mp3";
inline constexpr double kReturnHome = 0.2;    // seconds for a dropped item to go home
inline constexpr double kWrongPause = 0.5;    // a wrong pick disarms its group this long
inline constexpr double kBasketTakes = 0.66;  // basket "come" before the cheer
inline constexpr double kThinking = 5.5;      // the girl's thought shows this long before the next target

// Entry: the curtains, the welcome and the ringing phone.
inline constexpr Cue kEntryScript[] = {
    wait(0.5), playLooping(kCurtains, "curten"), voice("sounds/KZQ/item-picking/speaking/start.mp3"),
    set(phoneReady), playLooping(kScene, "mobileReady"),
};

// --- Stage 1: the phone call -----------------------------------------------------------------------

inline constexpr Cue kPhoneNow[] = {sound(kTap), clear(phoneReady)};
inline constexpr Cue kPhoneThen[] = {
    playOnce(kScene, "mobile_in"),
    wait(1.5), playOnce(kPhone, "boy0"), sound("sounds/.mp3"),
    wait(0.66), set(answerReady1), shake("tick", 5, 0, 0.2f),
};
inline constexpr TapStage kPhoneCall{"mobileBtn", phoneReady, kPhoneNow, "mobileBtn", kPhoneThen};

inline constexpr Cue kAnswer1Now[] = {sound(kTap), clear(answerReady1), stopActions("tick")};
inline constexpr Cue kAnswer1Then[] = {
    playOnce(kPhone, "girl0"),
    wait(1.0), playOnce(kPhone, "boy1"),
    wait(0.66), set(answerReady2), shake("tick", 5, 0, 0.2f),
};
inline constexpr TapStage kAnswer1{"tick", answerReady1, kAnswer1Now, "tick", kAnswer1Then};

// The call ends; the girl thinks of the first thing she needs.
inline constexpr Cue kAnswer2Now[] = {sound(kTap), clear(answerReady2), stopActions("tick")};
inline constexpr Cue kAnswer2Then[] = {
    playOnce(kPhone, "girl1"),
    wait(2.0), playOnce(kScene, "mobile_out"), image("thought", "collectItems/think_0.png"),
    wait(1.0), playLooping(kGirl, "popup"),
    wait(kThinking), set(groupArmed0), show("hand_0"),
};
inline constexpr TapStage kAnswer2{"tick", answerReady2, kAnswer2Now, "tick", kAnswer2Then};

// --- Stage 2: the shelf, one right item of four a group, into basket 1 ------------------------------

// Basket 1 takes a delivered item and cheers.
inline constexpr Cue kShelfTakes[] = {
    playOnce(kBasket0, "come"),
    wait(kBasketTakes), burst(), sound("treatment_board.mp3"), randomSound("sounds/dec_", 6),
    randomSound("sounds/success_", 3), sound("sounds/pick-items.mp3"), playOnce(kBasket0, "yes"),
};
// Run on the delivered item: the basket's new pictures, the girl's next thought, the next group.
inline constexpr Cue kShelfIn0[] = {
    moveTo(742.36f, 256.84f, kReturnHome),  // the first one goes home (unseen) first
    repeat(1, kShelfTakes),
    wait(0.2), image("front0", "collectItems/box_1.png"), image("content0", "collectItems/item_1.png"),
    image("thought", "collectItems/think_1.png"),
    wait(1.0), playLooping(kGirl, "popup"),
    wait(kThinking), set(groupArmed1), show("hand_1"), set(groupDone0),
};
inline constexpr Cue kShelfIn1[] = {
    repeat(1, kShelfTakes),
    wait(0.2), image("front0", "collectItems/box_2.png"), image("content0", "collectItems/item_2.png"),
    image("thought", "collectItems/think_2.png"),
    wait(1.0), playLooping(kGirl, "popup"),
    wait(kThinking), set(groupArmed2), show("hand_2"), set(groupDone1),
};
inline constexpr Cue kShelfIn2[] = {
    repeat(1, kShelfTakes),
    wait(0.2), image("front0", "collectItems/box_3.png"), image("content0", "collectItems/item_3.png"),
    image("thought", "collectItems/think_3.png"),
    wait(1.0), playLooping(kGirl, "popup"),
    wait(kThinking), set(groupArmed3), show("hand_3"), set(groupDone2),
};
// The last group brings basket 2's first item.
inline constexpr Cue kShelfIn3[] = {
    repeat(1, kShelfTakes),
    wait(0.2), image("front1", "collectItems/box0.png"), image("content1", "collectItems/item0.png"),
    image("thought", "collectItems/think0.png"),
    wait(1.0), playOnce(kGirl, "popup"),
    wait(kThinking), playLooping(kGirl, "all"), set(itemOffered0), playLooping("item0", "yes"), set(groupDone3),
};

struct ShelfGroup {
  const char* right;     // goes into basket 1
  const char* wrong[3];  // say "no"
  const char* hand;      // points at the group while it is armed
  engine::Point home;    // where the right item returns when dropped
  int armed;
  int carried;
  Cues delivered;  // run on the right item once it is in the basket
};
inline constexpr ShelfGroup kShelfGroups[] = {
    {"item_0", {"item_3", "item_6", "item_9"}, "hand_0", {742.36f, 256.84f}, groupArmed0, groupCarried0, kShelfIn0},
    {"item_1", {"item_4", "item_7", "item_10"}, "hand_1", {833.51f, 84.63f}, groupArmed1, groupCarried1, kShelfIn1},
    {"item_2", {"item_5", "item_8", "item_11"}, "hand_2", {667.8f, 217.19f}, groupArmed2, groupCarried2, kShelfIn2},
    {"item_12", {"item_13", "item_14", "item_15"}, "hand_3", {567.9f, 412.72f}, groupArmed3, groupCarried3,
     kShelfIn3},
};
inline constexpr int kShelfItems = 16;  // "item_0" ... "item_15"

// --- Stage 3: basket 2, the item the girl thinks of, one at a time ----------------------------------

inline constexpr Cue kSecondTakes[] = {
    playOnce(kBasket1, "come"),
    wait(kBasketTakes), burst(), sound("treatment_board.mp3"), randomSound("sounds/dec_", 6),
    randomSound("sounds/success_", 3), playOnce(kBasket1, "yes"),
};
// Run on the delivered item: the next one's pictures and thought, then it is offered.
inline constexpr Cue kSecondIn0[] = {
    repeat(1, kSecondTakes),
    wait(0.2), image("front1", "collectItems/box1.png"), image("content1", "collectItems/item1.png"),
    image("thought", "collectItems/think1.png"),
    wait(1.0), playOnce(kGirl, "popup"),
    wait(kThinking), playLooping(kGirl, "all"), set(itemOffered1), playLooping("item1", "yes"),
    set(secondBasketDone),
};
inline constexpr Cue kSecondIn1[] = {
    repeat(1, kSecondTakes),
    wait(0.2), image("front1", "collectItems/box2.png"), image("content1", "collectItems/item2.png"),
    image("thought", "collectItems/think2.png"),
    wait(1.0), playOnce(kGirl, "popup"),
    wait(kThinking), playLooping(kGirl, "all"), set(itemOffered2), playLooping("item2", "yes"),
    set(secondBasketDone),
};
inline constexpr Cue kSecondIn2[] = {
    repeat(1, kSecondTakes),
    wait(0.2), image("front1", "collectItems/box3.png"), image("content1", "collectItems/item3.png"),
    image("thought", "collectItems/think3.png"),
    wait(1.0), playOnce(kGirl, "popup"),
    wait(kThinking), playLooping(kGirl, "all"), set(itemOffered3), playLooping("item3", "yes"),
    set(secondBasketDone),
};
inline constexpr Cue kSecondIn3[] = {
    repeat(1, kSecondTakes),
    wait(0.2), image("front1", "collectItems/box4.png"), image("content1", "collectItems/item4.png"),
    image("thought", "collectItems/think4.png"),
    wait(1.0), playOnce(kGirl, "popup"),
    wait(kThinking), playLooping(kGirl, "all"), set(itemOffered4), playLooping("item4", "yes"),
    set(secondBasketDone),
};
inline constexpr Cue kSecondIn4[] = {
    repeat(1, kSecondTakes),
    wait(0.2), image("front1", "collectItems/box5.png"), image("content1", "collectItems/item5.png"),
    image("thought", "collectItems/think5.png"),
    wait(1.0), playOnce(kGirl, "popup"),
    wait(kThinking), playLooping(kGirl, "all"), set(itemOffered5), playLooping("item5", "yes"),
    set(secondBasketDone),
};
inline constexpr Cue kSecondIn5[] = {
    repeat(1, kSecondTakes),
    wait(0.2), image("front1", "collectItems/box6.png"), image("content1", "collectItems/item6.png"),
    image("thought", "collectItems/think6.png"),
    wait(1.0), playOnce(kGirl, "popup"),
    wait(kThinking), playLooping(kGirl, "all"), set(itemOffered6), playLooping("item6", "yes"),
    set(secondBasketDone),
};
inline constexpr Cue kSecondIn6[] = {
    repeat(1, kSecondTakes),
    set(allDelivered),  // the seventh: the level ends at the next movement
    wait(0.2), image("front1", "collectItems/box7.png"), image("content1", "collectItems/item7.png"),
    image("thought", "collectItems/think7.png"),
    wait(1.0), playOnce(kGirl, "popup"),
    wait(kThinking), playLooping(kGirl, "all"), set(itemOffered7), playLooping("item7", "yes"),
    set(secondBasketDone),
};
inline constexpr Cue kSecondIn7[] = {
    repeat(1, kSecondTakes),
    clear(allDelivered),  // an eighth is one too many
    wait(0.2), wait(1.0), wait(kThinking), playLooping(kGirl, "all"), set(secondBasketDone),
};

struct SecondItem {
  const char* item;
  engine::Point home;  // where it returns when dropped
  int offered;         // it may be picked up
  int carried;
  Cues delivered;  // run on it once it is in the basket
};
inline constexpr SecondItem kSecondItems[] = {
    {"item0", {422.55f, 79.54f}, itemOffered0, itemCarried0, kSecondIn0},
    {"item1", {432.49f, 212.1f}, itemOffered1, itemCarried1, kSecondIn1},
    {"item2", {341.35f, 142.51f}, itemOffered2, itemCarried2, kSecondIn2},
    {"item3", {556.77f, 81.2f}, itemOffered3, itemCarried3, kSecondIn3},
    {"item4", {624.71f, 137.54f}, itemOffered4, itemCarried4, kSecondIn4},
    {"item5", {843.44f, 159.08f}, itemOffered5, itemCarried5, kSecondIn5},
    {"item6", {485.52f, 149.14f}, itemOffered6, itemCarried6, kSecondIn6},
    {"item7", {443.26f, 289.77f}, itemOffered7, itemCarried7, kSecondIn7},
};

}  // namespace collection
