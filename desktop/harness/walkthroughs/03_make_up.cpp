// Level 3, make-up: one item of each category (turning the pages both ways on the way), the eyes
// following a finger, one photo, then on to level 4 with the next button.
#include "harness/walkthrough.h"

namespace harness {

const Walkthrough& makeUpWalkthrough() {
  static const Walkthrough walkthrough{
      3,
      "GamePlaySceneMakeUp",
      {
          wait(6.8, "the loading overlay goes; the greeting opens the touch gate"),
          tap("btn_0", "open the blushes"),
          tap("grid_right/item_0_1", "a blush"),
          wait(3.2, "it flies onto her cheeks; she reacts"),
          tap("btn_1", "open the eye shadows"),
          tap("grid_right/arrow_up", "the second page"),
          tap("grid_right/item_1_4", "an eye shadow"),
          wait(3.2),
          tap("btn_2", "open the lip colours (still on the second page)"),
          tap("grid_right/arrow_down", "back to the first page"),
          tap("grid_right/arrow_down", "round to the last page"),
          tap("grid_right/item_2_10", "a lip colour"),
          wait(3.2),
          tap("btn_3", "open the lenses (on the last page)"),
          tap("grid_right/arrow_up", "round to the first page"),
          tap("grid_right/item_3_2", "a pair of lenses"),
          wait(3.2),
          anywhere(dragToPoint("mirror", {300, 560}, 1.0, "her eyes follow the finger")),
          tap("capture", "a photo of the new look"),
          wait(2.6, "the photo shrinks away"),
          tap("next", "on to the dress-up"),
          waitForScene("GamePlaySceneDressUp", 5),
      }};
  return walkthrough;
}

}  // namespace harness
