// Level 7, the cinema counter: popcorn, juice, the popcorn box, two seats and paying, from the
// end of the loading overlay to the stars. The root's own taps share names with the code
// panel's keys, so they are named from the root ("juiceDrink/dumy_0").
#include "harness/walkthrough.h"

namespace harness {

// Seats count from 1 but the keys of the code panel from 0: seat 1 is "juiceDrink/tick_1",
// confirmed with "code/dumy_0", and seat 2 is "juiceDrink/tick_2", confirmed with "code/dumy_1".
// Dropping the prefix would leave "dumy_0" unclear, since the first juice tap has that name too.
// "juiceDrink/dumy_2" is tapped three times for the corn, with 2.3 s after each of the first two
// taps and 3.3 s after the last.
const Walkthrough& juiceWalkthrough() {
  static const Walkthrough walkthrough{
      7,
      "GamePlaySceneJuice",
      {
          wait(6.5, "the loading overlay goes; the corn cob waits"),
          tap("juiceDrink/dumy_2", "the first kernels off the cob"),
          wait(2.3),
          tap("juiceDrink/dumy_2", "the second"),
          wait(2.3),
          tap("juiceDrink/dumy_2", "the third; the cob goes"),
          wait(3.3, "the salt's turn"),
          tap("juiceDrink/salt", "salt the corn"),
          wait(4.1),
          tap("juiceDrink/dhakan", "the lid on"),
          waitForNode("juiceDrink/hand_3", 3, "the hand points at the start button"),
          tap("juiceDrink/dumy_3", "start the popcorn machine"),
          waitForNode("juiceDrink/hand_2", 11, "the juice machine is in; the hand points at the taps"),
          tap("juiceDrink/dumy_0", "pour the first glass"),
          wait(3.3),
          tap("juiceDrink/glass1", "the girl's juice"),
          waitForNode("juiceDrink/hand_2", 7, "the hand points at the taps again"),
          tap("juiceDrink/dumy_1", "pour the second glass"),
          wait(3.3),
          tap("juiceDrink/glass2", "the boy's juice"),
          wait(5.1, "the juice machine goes; the popcorn box pulses"),
          tap("juiceDrink/popCorn", "the popcorn box for the girl"),
          waitForNode("juiceDrink/hand_0", 7, "the cinema hall; the hand points at the seats"),
          tap("juiceDrink/tick_1", "seat 1"),
          waitForNode("code/hand_0", 2, "the hand points at key 1"),
          tap("code/dumy_0", "confirm seat 1; a ticket"),
          waitForNode("juiceDrink/hand_0", 9, "the hand points at the seats again"),
          tap("juiceDrink/tick_2", "seat 2"),
          waitForNode("code/hand_1", 2, "the hand points at key 2"),
          tap("code/dumy_1", "confirm seat 2; the second ticket"),
          wait(7.6, "the money machine comes; the first note pulses"),
          drag("juiceDrink/rupee_0", "moneyMac", 0.6, "pay the first note"),
          wait(0.8),
          drag("juiceDrink/rupee_1", "moneyMac", 0.6, "the second"),
          wait(0.8),
          drag("juiceDrink/rupee_2", "moneyMac", 0.6, "the third; a receipt"),
          waitForClass("LevelUp", 2),
          wait(6.5, "the popup shows its stars"),
      }};
  // The popup gets 2 s after the third note is paid. If it stays away, the message ends in "within
  // 2.000000 s", because std::to_string prints a double with six decimals.
  return walkthrough;
}

}  // namespace harness
