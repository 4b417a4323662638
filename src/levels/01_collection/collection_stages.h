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

// Where each group's right item returns when dropped.
inline constexpr engine::Point kShelfHomes[] = {
    {742.36f, 256.84f}, {833.51f, 84.63f}, {667.8f, 217.19f}, {567.9f, 412.72f}};

// Basket 1 takes a delivered item and cheers.
inline constexpr Cue kShelfTakes[] = {
    playOnce(kBasket0, "come"),
    wait(kBasketTakes), burst(), sound("treatment_board.mp3"), randomSound("sounds/dec_", 6),
    randomSound("sounds/success_", 3), sound("sounds/pick-items.mp3"), playOnce(kBasket0, "yes"),
};
// Run on the delivered item: the basket's new pictures, the girl's next thought, the next group.
inline constexpr Cue kShelfIn0[] = {
    moveTo(kShelfHomes[0].x, kShelfHomes[0].y, kReturnHome),  // the first one goes home (unseen) first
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

// Each group's taps and drops. A wrong pick says no and disarms its group a moment. A new pick-up
// cancels the way home of an earlier drop, which would pull the item from the finger.
inline constexpr Cue kWrong00[] = {sound(kTap), clear(groupArmed0), hide("hand_0"), playOnce("item_3", "no")};
inline constexpr Cue kWrong01[] = {sound(kTap), clear(groupArmed0), hide("hand_0"), playOnce("item_6", "no")};
inline constexpr Cue kWrong02[] = {sound(kTap), clear(groupArmed0), hide("hand_0"), playOnce("item_9", "no")};
inline constexpr Cue kRearm0[] = {wait(kWrongPause), set(groupArmed0), show("hand_0")};
inline constexpr Cue kPickUp0[] = {sound(kTap), playLooping(kGirl, "all"), playLooping(kBasket0, "move"),
                                   hide("hand_0"), stopActions("item_0"), set(groupCarried0)};
inline constexpr Cue kTaken0[] = {clear(groupArmed0), clear(groupCarried0), scale("item_0", 0), hide("hand_0"),
                                  playLooping(kGirl, "all")};
inline constexpr Cue kDropped0[] = {clear(groupCarried0), show("hand_0"), playOnce(kBasket0, "yes"),
                                    playLooping(kGirl, "popup")};
inline constexpr Cue kHome0[] = {moveTo(kShelfHomes[0].x, kShelfHomes[0].y, kReturnHome), show("hand_0")};

inline constexpr Cue kWrong10[] = {sound(kTap), clear(groupArmed1), hide("hand_1"), playOnce("item_4", "no")};
inline constexpr Cue kWrong11[] = {sound(kTap), clear(groupArmed1), hide("hand_1"), playOnce("item_7", "no")};
inline constexpr Cue kWrong12[] = {sound(kTap), clear(groupArmed1), hide("hand_1"), playOnce("item_10", "no")};
inline constexpr Cue kRearm1[] = {wait(kWrongPause), set(groupArmed1), show("hand_1")};
inline constexpr Cue kPickUp1[] = {sound(kTap), playLooping(kGirl, "all"), playLooping(kBasket0, "move"),
                                   hide("hand_1"), stopActions("item_1"), set(groupCarried1)};
inline constexpr Cue kTaken1[] = {clear(groupArmed1), clear(groupCarried1), scale("item_1", 0), hide("hand_1"),
                                  playLooping(kGirl, "all")};
inline constexpr Cue kDropped1[] = {clear(groupCarried1), show("hand_1"), playOnce(kBasket0, "yes"),
                                    playLooping(kGirl, "popup")};
inline constexpr Cue kHome1[] = {moveTo(kShelfHomes[1].x, kShelfHomes[1].y, kReturnHome), show("hand_1")};

inline constexpr Cue kWrong20[] = {sound(kTap), clear(groupArmed2), hide("hand_2"), playOnce("item_5", "no")};
inline constexpr Cue kWrong21[] = {sound(kTap), clear(groupArmed2), hide("hand_2"), playOnce("item_8", "no")};
inline constexpr Cue kWrong22[] = {sound(kTap), clear(groupArmed2), hide("hand_2"), playOnce("item_11", "no")};
inline constexpr Cue kRearm2[] = {wait(kWrongPause), set(groupArmed2), show("hand_2")};
inline constexpr Cue kPickUp2[] = {sound(kTap), playLooping(kGirl, "all"), playLooping(kBasket0, "move"),
                                   hide("hand_2"), stopActions("item_2"), set(groupCarried2)};
inline constexpr Cue kTaken2[] = {clear(groupArmed2), clear(groupCarried2), scale("item_2", 0), hide("hand_2"),
                                  playLooping(kGirl, "all")};
inline constexpr Cue kDropped2[] = {clear(groupCarried2), show("hand_2"), playOnce(kBasket0, "yes"),
                                    playLooping(kGirl, "popup")};
inline constexpr Cue kHome2[] = {moveTo(kShelfHomes[2].x, kShelfHomes[2].y, kReturnHome), show("hand_2")};

inline constexpr Cue kWrong30[] = {sound(kTap), clear(groupArmed3), hide("hand_3"), playOnce("item_13", "no")};
inline constexpr Cue kWrong31[] = {sound(kTap), clear(groupArmed3), hide("hand_3"), playOnce("item_14", "no")};
inline constexpr Cue kWrong32[] = {sound(kTap), clear(groupArmed3), hide("hand_3"), playOnce("item_15", "no")};
inline constexpr Cue kRearm3[] = {wait(kWrongPause), set(groupArmed3), show("hand_3")};
inline constexpr Cue kPickUp3[] = {sound(kTap), playLooping(kGirl, "all"), playLooping(kBasket0, "move"),
                                   hide("hand_3"), stopActions("item_12"), set(groupCarried3)};
inline constexpr Cue kTaken3[] = {clear(groupArmed3), clear(groupCarried3), scale("item_12", 0), hide("hand_3"),
                                  playLooping(kGirl, "all")};
inline constexpr Cue kDropped3[] = {clear(groupCarried3), show("hand_3"), playOnce(kBasket0, "yes"),
                                    playLooping(kGirl, "popup")};
inline constexpr Cue kHome3[] = {moveTo(kShelfHomes[3].x, kShelfHomes[3].y, kReturnHome), show("hand_3")};

struct WrongPick {
  const char* item;
  Cues now;  // says no; the group's `rearm` then runs on it
};
struct ShelfGroup {
  const char* right;  // goes into basket 1
  WrongPick wrong[3];
  Cues rearm;         // run on a wrong item: the group answers again
  const char* hand;   // points at the group while it is armed
  int armed;
  int carried;
  Cues pickUp;     // the right item is tapped: it follows the finger
  Cues taken;      // at once when it reaches the basket
  Cues delivered;  // then run on it
  Cues dropped;    // at once when it is let go short of the basket
  Cues goHome;     // then run on it
};
inline constexpr ShelfGroup kShelfGroups[] = {
    {"item_0", {{"item_3", kWrong00}, {"item_6", kWrong01}, {"item_9", kWrong02}}, kRearm0, "hand_0",
     groupArmed0, groupCarried0, kPickUp0, kTaken0, kShelfIn0, kDropped0, kHome0},
    {"item_1", {{"item_4", kWrong10}, {"item_7", kWrong11}, {"item_10", kWrong12}}, kRearm1, "hand_1",
     groupArmed1, groupCarried1, kPickUp1, kTaken1, kShelfIn1, kDropped1, kHome1},
    {"item_2", {{"item_5", kWrong20}, {"item_8", kWrong21}, {"item_11", kWrong22}}, kRearm2, "hand_2",
     groupArmed2, groupCarried2, kPickUp2, kTaken2, kShelfIn2, kDropped2, kHome2},
    {"item_12", {{"item_13", kWrong30}, {"item_14", kWrong31}, {"item_15", kWrong32}}, kRearm3, "hand_3",
     groupArmed3, groupCarried3, kPickUp3, kTaken3, kShelfIn3, kDropped3, kHome3},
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

// Each item's pick-up, delivery and drop, as on the shelf.
inline constexpr Cue kSecondPickUp0[] = {sound(kTap), playLooping(kBasket1, "move"), stopActions("item0"),
                                         set(itemCarried0)};
inline constexpr Cue kSecondTaken0[] = {clear(itemOffered0), clear(itemCarried0), scale("item0", 0)};
inline constexpr Cue kSecondDropped0[] = {clear(itemCarried0), playOnce(kBasket1, "yes")};
inline constexpr Cue kSecondHome0[] = {moveTo(422.55f, 79.54f, kReturnHome)};

inline constexpr Cue kSecondPickUp1[] = {sound(kTap), playLooping(kBasket1, "move"), stopActions("item1"),
                                         set(itemCarried1)};
inline constexpr Cue kSecondTaken1[] = {clear(itemOffered1), clear(itemCarried1), scale("item1", 0)};
inline constexpr Cue kSecondDropped1[] = {clear(itemCarried1), playOnce(kBasket1, "yes")};
inline constexpr Cue kSecondHome1[] = {moveTo(432.49f, 212.1f, kReturnHome)};

inline constexpr Cue kSecondPickUp2[] = {sound(kTap), playLooping(kBasket1, "move"), stopActions("item2"),
                                         set(itemCarried2)};
inline constexpr Cue kSecondTaken2[] = {clear(itemOffered2), clear(itemCarried2), scale("item2", 0)};
inline constexpr Cue kSecondDropped2[] = {clear(itemCarried2), playOnce(kBasket1, "yes")};
inline constexpr Cue kSecondHome2[] = {moveTo(341.35f, 142.51f, kReturnHome)};

inline constexpr Cue kSecondPickUp3[] = {sound(kTap), playLooping(kBasket1, "move"), stopActions("item3"),
                                         set(itemCarried3)};
inline constexpr Cue kSecondTaken3[] = {clear(itemOffered3), clear(itemCarried3), scale("item3", 0)};
inline constexpr Cue kSecondDropped3[] = {clear(itemCarried3), playOnce(kBasket1, "yes")};
inline constexpr Cue kSecondHome3[] = {moveTo(556.77f, 81.2f, kReturnHome)};

inline constexpr Cue kSecondPickUp4[] = {sound(kTap), playLooping(kBasket1, "move"), stopActions("item4"),
                                         set(itemCarried4)};
inline constexpr Cue kSecondTaken4[] = {clear(itemOffered4), clear(itemCarried4), scale("item4", 0)};
inline constexpr Cue kSecondDropped4[] = {clear(itemCarried4), playOnce(kBasket1, "yes")};
inline constexpr Cue kSecondHome4[] = {moveTo(624.71f, 137.54f, kReturnHome)};

inline constexpr Cue kSecondPickUp5[] = {sound(kTap), playLooping(kBasket1, "move"), stopActions("item5"),
                                         set(itemCarried5)};
inline constexpr Cue kSecondTaken5[] = {clear(itemOffered5), clear(itemCarried5), scale("item5", 0)};
inline constexpr Cue kSecondDropped5[] = {clear(itemCarried5), playOnce(kBasket1, "yes")};
inline constexpr Cue kSecondHome5[] = {moveTo(843.44f, 159.08f, kReturnHome)};

inline constexpr Cue kSecondPickUp6[] = {sound(kTap), playLooping(kBasket1, "move"), stopActions("item6"),
                                         set(itemCarried6)};
inline constexpr Cue kSecondTaken6[] = {clear(itemOffered6), clear(itemCarried6), scale("item6", 0)};
inline constexpr Cue kSecondDropped6[] = {clear(itemCarried6), playOnce(kBasket1, "yes")};
inline constexpr Cue kSecondHome6[] = {moveTo(485.52f, 149.14f, kReturnHome)};

inline constexpr Cue kSecondPickUp7[] = {sound(kTap), playLooping(kBasket1, "move"), stopActions("item7"),
                                         set(itemCarried7)};
inline constexpr Cue kSecondTaken7[] = {clear(itemOffered7), clear(itemCarried7), scale("item7", 0)};
inline constexpr Cue kSecondDropped7[] = {clear(itemCarried7), playOnce(kBasket1, "yes")};
inline constexpr Cue kSecondHome7[] = {moveTo(443.26f, 289.77f, kReturnHome)};

struct SecondItem {
  const char* item;
  int offered;  // it may be picked up
  int carried;
  Cues pickUp;     // it is tapped: it follows the finger
  Cues taken;      // at once when it reaches the basket
  Cues delivered;  // then run on it
  Cues dropped;    // at once when it is let go short of the basket
  Cues goHome;     // then run on it
};
inline constexpr SecondItem kSecondItems[] = {
    {"item0", itemOffered0, itemCarried0, kSecondPickUp0, kSecondTaken0, kSecondIn0, kSecondDropped0,
     kSecondHome0},
    {"item1", itemOffered1, itemCarried1, kSecondPickUp1, kSecondTaken1, kSecondIn1, kSecondDropped1,
     kSecondHome1},
    {"item2", itemOffered2, itemCarried2, kSecondPickUp2, kSecondTaken2, kSecondIn2, kSecondDropped2,
     kSecondHome2},
    {"item3", itemOffered3, itemCarried3, kSecondPickUp3, kSecondTaken3, kSecondIn3, kSecondDropped3,
     kSecondHome3},
    {"item4", itemOffered4, itemCarried4, kSecondPickUp4, kSecondTaken4, kSecondIn4, kSecondDropped4,
     kSecondHome4},
    {"item5", itemOffered5, itemCarried5, kSecondPickUp5, kSecondTaken5, kSecondIn5, kSecondDropped5,
     kSecondHome5},
    {"item6", itemOffered6, itemCarried6, kSecondPickUp6, kSecondTaken6, kSecondIn6, kSecondDropped6,
     kSecondHome6},
    {"item7", itemOffered7, itemCarried7, kSecondPickUp7, kSecondTaken7, kSecondIn7, kSecondDropped7,
     kSecondHome7},
};

}  // namespace collection
