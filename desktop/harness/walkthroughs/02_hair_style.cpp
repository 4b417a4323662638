// Level 2, the girl's spa: every tool in turn, one wrong dye, a hair flower, a photo, a nail colour.
#include "harness/walkthrough.h"

namespace harness {

// A fixed wait cannot fail, so a stage that comes late is reported by the next touch, under that
// touch's note. The pauses therefore belong to the steps around them: shortening the 9.2 s haircut
// would show up as a problem with the shower. "capture" is marked `anywhere` because its button is
// still hidden here, and Sight::Required would otherwise refuse the tap.
const Walkthrough& hairStyleWalkthrough() {
  static const Walkthrough walkthrough{
      2,
      "GamePlaySceneHairStyle",
      {
          wait(6.6, "the loading overlay goes; the scissors are ready"),
          tap("button_0", "scissors"),
          wait(9.2, "the haircut"),
          tap("button_1", "shower"),
          waitForNode("hand_0", 8, "the hint points at the steamer"),
          tap("button_2", "steamer"),
          wait(8.4, "steaming; the dyes come"),
          tap("button_4", "a wrong dye"),
          wait(0.8),
          rub("button_3", "dumy_0", 270, "the right dye rubbed into the hair"),
          wait(1.4, "the hair-flower button comes"),
          tap("btn_0", "open the hair flowers"),
          tap("grid/item_0_1", "a flower"),
          wait(1.2, "it flies into her hair"),
          anywhere(tap("capture", "a photo of the new look (the button is hidden until the first photo)")),
          wait(2.6, "the photo shrinks away"),
          tap("tick", "the flower is done"),
          wait(1.4, "the bowl comes"),
          tap("button_6", "the bowl of liquid"),
          wait(3.8),
          tap("button_7", "the flower tool"),
          wait(10.2, "petals, a massage; the jelly comes"),
          rub("button_8", "dumy_1", 270, "the jelly mask rubbed on"),
          wait(1.4, "her hands come up"),
          tap("btn_1", "open the nail colours"),
          tap("grid/item_1_2", "a nail colour"),
          wait(1.2),
          tap("tick", "the nails are done"),
          waitForClass("LevelUp", 2),
          wait(6.5, "the popup shows its stars"),
      }};
  // The table is built on the first call and lives until the program ends, so walkthroughFor can
  // hand out its address.
  return walkthrough;
}

}  // namespace harness
