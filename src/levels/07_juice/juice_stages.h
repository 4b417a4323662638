/*
 * Describes level 7 as one fixed sequence in which a script's last cues raise the flag that the
 * next tap or drag needs. The tap stages lead from the cob through popcorn, juice and seats; the
 * last of them opens the first note, and the three notes then open one another until the third one
 * ends the level. Most scripts drive the shared scene timeline, while the cob, the machines and
 * the code panel have timelines of their own. A script that fails to raise its flag would leave
 * the player stuck, because no other stage raises it.
 */
#pragma once
// The stages of level 7 as tables: what each tap and each dropped note does, and when the next
// stage opens. Used by juice.cpp only.
#include "levels/kit/drag_pieces.h"

namespace juice {

using namespace kit;
using namespace levels;

// Stage flags, all false at set-up. The numbered ones are consecutive: note i is noteEnabled1 + i - 1.
enum Flag : int {
  // Three flags for one target: the cob is tapped three times through "dumy_2", and the flag that
  // is up decides which piece comes off.
  cobTapEnabled1, cobTapEnabled2, cobTapEnabled3,
  saltEnabled,
  lidEnabled,
  popcornStartEnabled,
  pourEnabled1, pourEnabled2,
  glassEnabled1, glassEnabled2,
  popcornBoxEnabled,
  seatEnabled1, seatEnabled2,
  seatConfirmEnabled1, seatConfirmEnabled2,
  // kNoteSet passes on just the first of each run. noteEnabled1 is 15 and noteDragging1 is 18, so
  // the note at index 2 uses 17 and 20; both runs have to keep the order of kNotePieces.
  noteEnabled1, noteEnabled2, noteEnabled3,
  noteDragging1, noteDragging2, noteDragging3,
  flagCount
};

// The level's own cue steps.
enum Step : int { praiseVoice, successVoice };

// Timelines, by the key the level loads them under.
inline constexpr const char* kScene = "scene";    // "juiceDrink.csb" on the root
inline constexpr const char* kCob = "cob";        // "sita.csb" on "sita"
inline constexpr const char* kJuice = "juice";    // "jucieMac.csb" on "juiceMac"
inline constexpr const char* kTicket = "ticket";  // "tickMatchine.csb" on "tickMac"
inline constexpr const char* kCode = "code";      // "code.csb" on "code"
inline constexpr const char* kMoney = "money";    // "moneyMac.csb" on "moneyMac"

// The code panel's keys and hands share their names with the root's taps and hands; they are
// registered under these keys.
inline constexpr const char* kCodeKey1 = "code/dumy_0";
inline constexpr const char* kCodeKey2 = "code/dumy_1";
inline constexpr const char* kCodeHand1 = "code/hand_0";
inline constexpr const char* kCodeHand2 = "code/hand_1";
// The tray and the popcorn in the girl's hand (the counter's box is "popCorn").
inline constexpr const char* kHeldTray = "girl/tray";
inline constexpr const char* kHeldPopcorn = "girl/popCorn";
// Ends in a slash because setUp() appends "tray" or "popCorn" directly to it. The path starts
// below "girlJuice", not at the root.
inline constexpr const char* kGirlHand = "centerB/bodyB/armR1B/armR2B/handRB/";

inline constexpr const char* kClick = "button_1.mp3";
inline constexpr const char* kTicketImage = "mainDress/ticket.png";
inline constexpr const char* kPour = "sounds/KZQ/tickets-purchasing/pouring-liquid.mp3";
inline constexpr const char* kDrink = "sounds/drink.mp3";
inline constexpr const char* kReward = "treatment_board.mp3";

// Where the notes rest, and fly to when let go or dropped.
inline constexpr float kNoteRestX = 448.45f;
inline constexpr float kNoteRestY = 200.95f;
inline constexpr float kNoteFlight = 0.2f;

// Entry: the cob comes, then its first tap.
inline constexpr Cue kEntryScript[] = {
    playOnce(kScene, "corn_in"),
    wait(1), voice("sounds/KZQ/tickets-purchasing/speaking/start.mp3"),
    playLooping(kScene, "sitaReady"), set(cobTapEnabled1),
};

// --- Popcorn -----------------------------------------------------------------------------------

inline constexpr Cue kCobTap1Now[] = {clear(cobTapEnabled1), select(), sound(kClick), playOnce(kScene, "sitaWorking")};
// The piece shows 2 s after the tap, and the hint and the next flag come with it, so a hasty
// second tap during "sitaWorking" does nothing.
inline constexpr Cue kCobTap1Then[] = {
    playOnce(kCob, "touch_0"), voice("sounds/KZQ/tickets-purchasing/speaking/corns-pieces.mp3"),
    wait(2), show("corn_0"), playLooping(kScene, "sitaReady"), set(cobTapEnabled2),
};
inline constexpr Cue kCobTap2Now[] = {clear(cobTapEnabled2), select(), sound(kClick), playOnce(kScene, "sitaWorking")};
inline constexpr Cue kCobTap2Then[] = {
    playOnce(kCob, "touch_1"),
    wait(2), show("corn_1"), playLooping(kScene, "sitaReady"), set(cobTapEnabled3),
};
inline constexpr Cue kCobTap3Now[] = {clear(cobTapEnabled3), select(), sound(kClick), playOnce(kScene, "sitaWorking")};
// The third piece ends the cob: "sitaOut" replaces the ready loop, and the salt opens a second
// later, 3 s after the tap.
inline constexpr Cue kCobTap3Then[] = {
    playOnce(kCob, "touch_2"),
    wait(2), show("corn_2"), playOnce(kScene, "sitaOut"),
    wait(1), playLooping(kScene, "saltReady"), set(saltEnabled),
    voice("sounds/KZQ/tickets-purchasing/speaking/add-salt.mp3"),
};

inline constexpr Cue kSaltNow[] = {clear(saltEnabled), select(), sound(kClick)};
// The salt's animation gets 3.83 s before the lid's hint takes over the same timeline; a shorter
// wait would cut it off.
inline constexpr Cue kSaltThen[] = {
    playOnce(kScene, "saltWorking"), wait(3.83f), playLooping(kScene, "dhakanReady"), set(lidEnabled),
};

inline constexpr Cue kLidNow[] = {clear(lidEnabled), select(), sound(kClick)};
// No ready loop here: the hand over the machine is the hint, and kPopcornNow hides it again.
inline constexpr Cue kLidThen[] = {
    playOnce(kScene, "dhakanWorking"), wait(1.33f), set(popcornStartEnabled), show("hand_3"),
};

inline constexpr Cue kPopcornNow[] = {clear(popcornStartEnabled), select(), sound(kClick), hide("hand_3")};
// The loose pieces vanish as the popping machine appears. By the waits it goes at 3.83 s, the
// juice machine enters at 5.5 s, "pop0" plays at 7.7 s and the first pour opens at 8.7 s.
inline constexpr Cue kPopcornThen[] = {
    playOnce(kScene, "dhakanWorking1"), hide("corn_0"), hide("corn_1"), hide("corn_2"), show("macNew"),
    sound("sounds/KZQ/tickets-purchasing/popcprn-maker.mp3"),
    wait(3.83f), hide("macNew"),
    wait(1.67f), playOnce(kScene, "mac_in"),
    wait(2.2f), playOnce(kScene, "pop0"),
    wait(1), set(pourEnabled1), playLooping(kScene, "pop0Ready"), show("hand_2"),
};

// --- Juice ---------------------------------------------------------------------------------------

inline constexpr Cue kPour1Now[] = {clear(pourEnabled1), select(), sound(kClick), hide("hand_2"), playOnce(kScene, "pop0Off")};
// The glass fills on the juice machine's own timeline while the scene timeline is free for the
// hint. After 3 s "off0" ends the pouring and the glass can be handed over.
inline constexpr Cue kPour1Then[] = {
    playOnce(kJuice, "juice_0"), sound(kPour),
    wait(3), playOnce(kJuice, "off0"), playLooping(kScene, "glass1Ready"), set(glassEnabled1),
};

inline constexpr Cue kGlass1Now[] = {clear(glassEnabled1), select(), sound(kClick)};
// At 4.16 s the drinking girl replaces the first figure. This has to happen before kBoxThen,
// because the tray and popcorn shown there hang on the hand of "girlJuice". The second pour opens
// at 5.16 s.
inline constexpr Cue kGlass1Then[] = {
    playOnce(kScene, "glass1Working"), sound(kDrink),
    wait(4.16f), show("girlJuice"), hide("girlMain"), playOnce(kScene, "pop1"),
    wait(1), set(pourEnabled2), playLooping(kScene, "pop1Ready"), show("hand_2"),
};

inline constexpr Cue kPour2Now[] = {clear(pourEnabled2), select(), sound(kClick), hide("hand_2"), playOnce(kScene, "pop1Off")};
// Mirrors kPour1Then with the animations and flag of the second glass; a change of timing in one
// probably belongs in the other.
inline constexpr Cue kPour2Then[] = {
    playOnce(kJuice, "juice_1"), sound(kPour),
    wait(3), playOnce(kJuice, "off1"), playLooping(kScene, "glass2Ready"), set(glassEnabled2),
};

inline constexpr Cue kGlass2Now[] = {clear(glassEnabled2), select(), sound(kClick)};
// With both glasses served the machine leaves at 3.83 s, and a second later the popcorn box is
// offered.
inline constexpr Cue kGlass2Then[] = {
    playOnce(kScene, "glass2Working"), sound(kDrink),
    wait(3.83f), playOnce(kScene, "mac_out"),
    wait(1), playLooping(kScene, "popCornReady"), set(popcornBoxEnabled),
};

inline constexpr Cue kBoxNow[] = {clear(popcornBoxEnabled), select(), sound(kClick)};
// The held tray and popcorn appear 1 s in, just before the background moves at 1.33 s. "pop2"
// follows at 4.66 s, and the first seat opens at 5.66 s.
inline constexpr Cue kBoxThen[] = {
    playOnce(kScene, "cornWorking"), voice("sounds/KZQ/tickets-purchasing/wen-popcorns-take.mp3"),
    wait(1), show(kHeldTray), show(kHeldPopcorn),
    wait(0.33f), playOnce(kScene, "moveBg"),
    wait(3.33f), playOnce(kScene, "pop2"),
    wait(1), set(seatEnabled1), playLooping(kScene, "pop2Ready"), show("hand_0"),
};

// --- Seats and tickets ---------------------------------------------------------------------------

// The first seat mark only clicks.
inline constexpr Cue kSeat1Now[] = {clear(seatEnabled1), sound(kClick), scale("tick_1", 1.3f), hide("hand_0")};
// The mark, enlarged to 1.3 by the tap, shrinks back after 0.2 s. The panel's key opens at 1.2 s,
// when "seat1_in" has had time to bring the panel in.
inline constexpr Cue kSeat1Then[] = {
    playOnce(kScene, "seat1_in"), wait(0.2f), scale("tick_1", 1),
    wait(1), set(seatConfirmEnabled1), show(kCodeHand1),
};

inline constexpr Cue kSeat1ConfirmNow[] = {clear(seatConfirmEnabled1), select(), sound(kClick), hide(kCodeHand1)};
// The ticket starts printing at 2 s and gets 3.33 s before the praise at 5.33 s. The second seat
// opens at 7.33 s, with the same hand_0 that pointed at the first.
inline constexpr Cue kSeat1ConfirmThen[] = {
    playOnce(kCode, "seat0"),
    wait(1), playOnce(kScene, "seat1_out"),
    wait(1), playOnce(kTicket, "tick"),
    wait(3.33f), call(praiseVoice), playOnce(kScene, "girlMove"),
    wait(1), playOnce(kScene, "pop3"),
    wait(1), set(seatEnabled2), playLooping(kScene, "pop3Ready"), show("hand_0"),
};

// Sets the ticket's picture well ahead of the second printing, which kSeat2ConfirmThen starts with
// the same "tick" animation as the first.
inline constexpr Cue kSeat2Now[] = {
    clear(seatEnabled2), select(), sound(kClick), scale("tick_2", 1.3f), hide("hand_0"), image("ticket", kTicketImage),
};
inline constexpr Cue kSeat2Then[] = {
    playOnce(kScene, "seat2_in"), wait(0.2f), scale("tick_2", 1),
    wait(1), set(seatConfirmEnabled2), show(kCodeHand2),
};

inline constexpr Cue kSeat2ConfirmNow[] = {
    clear(seatConfirmEnabled2), select(), sound(kClick), hide(kCodeHand2), image("ticket", kTicketImage),
};
// The last script of the tap chain. Raising noteEnabled1 at 6.33 s hands control to the dragged
// notes, and no later script goes back to a tap stage.
inline constexpr Cue kSeat2ConfirmThen[] = {
    playOnce(kCode, "seat1"),
    wait(1), playOnce(kScene, "seat2_out"),
    wait(1), playOnce(kTicket, "tick"),
    wait(3.33f), call(praiseVoice), playOnce(kScene, "macMove"),
    wait(1), playLooping(kScene, "rupee0Ready"), set(noteEnabled1),
};

// Every tap stage, in the order a touch tests them. Each script runs on the node tapped.
inline constexpr TapStage kStages[] = {
    {"dumy_2", cobTapEnabled1, kCobTap1Now, "dumy_2", kCobTap1Then},
    {"dumy_2", cobTapEnabled2, kCobTap2Now, "dumy_2", kCobTap2Then},
    {"dumy_2", cobTapEnabled3, kCobTap3Now, "dumy_2", kCobTap3Then},
    {"salt", saltEnabled, kSaltNow, "salt", kSaltThen},
    {"dhakan", lidEnabled, kLidNow, "dhakan", kLidThen},
    {"dumy_3", popcornStartEnabled, kPopcornNow, "dumy_3", kPopcornThen},
    {"dumy_0", pourEnabled1, kPour1Now, "dumy_0", kPour1Then},
    {"glass1", glassEnabled1, kGlass1Now, "glass1", kGlass1Then},
    {"dumy_1", pourEnabled2, kPour2Now, "dumy_1", kPour2Then},
    {"glass2", glassEnabled2, kGlass2Now, "glass2", kGlass2Then},
    {"popCorn", popcornBoxEnabled, kBoxNow, "popCorn", kBoxThen},
    {"tick_1", seatEnabled1, kSeat1Now, "tick_1", kSeat1Then},
    {kCodeKey1, seatConfirmEnabled1, kSeat1ConfirmNow, kCodeKey1, kSeat1ConfirmThen},
    {"tick_2", seatEnabled2, kSeat2Now, "tick_2", kSeat2Then},
    {kCodeKey2, seatConfirmEnabled2, kSeat2ConfirmNow, kCodeKey2, kSeat2ConfirmThen},
};

// --- Paying: three notes dragged into the money machine ------------------------------------------

inline constexpr Cue kNote1Paid[] = {
    hide("rupee_0"), hide("hand_1"), moveTo(kNoteRestX, kNoteRestY, kNoteFlight), playOnce(kMoney, "money0"),
    wait(0.33f), burst(), sound(kReward), call(praiseVoice), call(successVoice), playLooping(kScene, "rupee1Ready"), set(noteEnabled2),
};
// The note is hidden before it moves, so its way back to rest is not seen. It names no node for
// moveTo, so the script depends on running on the note itself.
inline constexpr Cue kNote2Paid[] = {
    hide("rupee_1"), hide("hand_1"), moveTo(kNoteRestX, kNoteRestY, kNoteFlight), playOnce(kMoney, "money1"),
    wait(0.33f), burst(), sound(kReward), call(praiseVoice), call(successVoice), playLooping(kScene, "rupee2Ready"), set(noteEnabled3),
};
// The popup is made at the drop and shows its stars 5 s later.
inline constexpr Cue kNote3Paid[] = {
    levelUp(7, 5), hide("rupee_2"), hide("hand_1"), moveTo(kNoteRestX, kNoteRestY, kNoteFlight),
    playOnce(kMoney, "money2"),
    wait(0.33f), playOnce(kMoney, "receipt"),
    wait(2.66f), burst(), sound(kReward), call(praiseVoice), call(successVoice),
};

// Shows the hand that the paid and the returned scripts both hide, so neither ending of a drag
// leaves it on screen.
inline constexpr Cue kNote1Picked[] = {sound(kClick), playOnce(kScene, "rupee0Working"), show("hand_1")};
inline constexpr Cue kNote2Picked[] = {sound(kClick), playOnce(kScene, "rupee1Working"), show("hand_1")};
inline constexpr Cue kNote3Picked[] = {sound(kClick), playOnce(kScene, "rupee2Working"), show("hand_1")};

// Puts things back as they were before the pick-up, ready loop included, so a missed drop can be
// repeated any number of times without moving the chain on.
inline constexpr Cue kNote1Back[] = {hide("hand_1"), moveTo(kNoteRestX, kNoteRestY, kNoteFlight), playLooping(kScene, "rupee0Ready")};
inline constexpr Cue kNote2Back[] = {hide("hand_1"), moveTo(kNoteRestX, kNoteRestY, kNoteFlight), playLooping(kScene, "rupee1Ready")};
inline constexpr Cue kNote3Back[] = {hide("hand_1"), moveTo(kNoteRestX, kNoteRestY, kNoteFlight), playLooping(kScene, "rupee2Ready")};

// Built from the same two numbers the moveTo cues use, so the resting place in the table and the
// end of the flight cannot drift apart.
inline constexpr engine::Point kNoteRest{kNoteRestX, kNoteRestY};
// The notes have no outlines of their own, hence the empty second field. All three rest on the
// same spot, and the flags decide which one can be lifted.
inline constexpr Piece kNotePieces[] = {
    {"rupee_0", "", -1, kNoteRest, "rupee0Ready", "", kNote1Paid, kNote1Picked, kNote1Back},
    {"rupee_1", "", -1, kNoteRest, "rupee1Ready", "", kNote2Paid, kNote2Picked, kNote2Back},
    {"rupee_2", "", -1, kNoteRest, "rupee2Ready", "", kNote3Paid, kNote3Picked, kNote3Back},
};
// The machine is the drop target for all three notes, so there is no outline to hide on placing.
inline constexpr PieceSet kNoteSet{.pieces = kNotePieces, .timeline = kScene, .target = "moneyMac",
                                   .firstEnabled = noteEnabled1, .firstDragging = noteDragging1,
                                   .hideOutlineOnPlacing = false, .sparkleWhileHeld = true};

// The pointing hands bob for the whole level: the two sweeping ones pass over a row of targets.
struct HandBob {
  // A key as registered by setUp(), so the hands on the code panel need their "code/" keys.
  const char* hand;
  float dx, dy, seconds;
};
// A sweep covers 300 sideways in 0.7 s. The others just nudge by 5 in 0.2 s, up and down for
// hand_1 and hand_3, sideways for the two on the panel.
inline constexpr HandBob kHandBobs[] = {
    {"hand_0", 300, 0, 0.7f}, {"hand_1", 0, 5, 0.2f}, {"hand_2", 300, 0, 0.7f}, {"hand_3", 0, 5, 0.2f},
    {kCodeHand1, 5, 0, 0.2f}, {kCodeHand2, 5, 0, 0.2f},
};

}  // namespace juice
