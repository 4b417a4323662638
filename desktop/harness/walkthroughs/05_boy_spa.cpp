// Level 5, the boy's spa: every tool in turn, a hairstyle combed in, a photo, a watch, the tie
// knotted in three taps and a tie pattern.
#include "harness/walkthrough.h"

namespace harness {

// The three rubs over "dumy" make 270 moves each: 67 full rounds of the four spots in playStep,
// plus two more. "dumy" is also the node tapped three times for the tie, so only the order of the
// steps tells those uses apart. The hairstyle is closed with "tick", but the watch and the tie
// pattern with "tick1"; mixing them up would tap a different node.
const Walkthrough& boySpaWalkthrough() {
  static const Walkthrough walkthrough{
      5,
      "GamePlaySceneBoySpa",
      {
          wait(6.6, "the loading overlay goes; the foam is ready"),
          tap("button_0", "shaving foam"),
          wait(4.8, "foam on his chin"),
          tap("button_1", "the shaver"),
          wait(5.3, "shaved; the mask jar is ready"),
          tap("button_2", "the mask jar"),
          waitForNode("maskHand", 6, "the mask hand comes"),
          rub("maskHand", "dumy", 270, "the mask rubbed on"),
          wait(0.6),
          tap("button_3", "the shower"),
          wait(5.2, "the mask washes off; drops on his face"),
          rub("button_4", "dumy", 270, "the towel dries his face"),
          waitForNode("hairHand", 5, "the hairstyles come"),
          tap("dumy_1", "the spiky hairstyle"),
          wait(0.6),
          rub("button_5", "dumy", 270, "combed in"),
          wait(0.6),
          anywhere(tap("capture", "a photo of the new look (the button is hidden until the first photo)")),
          wait(2.6, "the photo shrinks away"),
          tap("tick", "the hairstyle is done"),
          wait(1.3, "the watch button comes"),
          tap("btn_0", "open the watches"),
          tap("grid/item_0_2", "a watch"),
          wait(1.0, "it flies onto his wrist"),
          tap("tick1", "the watch is done"),
          waitForNode("hand", 4, "the tie comes"),
          tap("dumy", "cross the tie over"),
          waitForNode("hand", 2),
          tap("dumy", "wrap it round"),
          waitForNode("hand", 2),
          tap("dumy", "pull the knot tight"),
          wait(5.2, "the tie goes on the boy; the tie patterns come"),
          tap("btn_1", "open the tie patterns"),
          tap("grid/down", "the second page"),
          tap("grid/item_1_4", "a pattern"),
          wait(1.0, "it flies onto his tie"),
          tap("tick1", "the tie is done"),
          waitForClass("LevelUp", 2),
          wait(3.0, "the popup shows its stars"),
      }};
  // walkthroughFor picks this table by the number in its own list, not by the 5 stored here, so
  // the two have to be kept equal by hand.
  return walkthrough;
}

}  // namespace harness
