// Level 4, dress-up: the girl gets a dress (from the second page), a hair clip and a purse; the
// boy comes on and gets a vest, a suit and a tie; the girl comes back for one photo, then on to
// level 5 with the next button.
#include "harness/walkthrough.h"

namespace harness {

const Walkthrough& dressUpWalkthrough() {
  static const Walkthrough walkthrough{
      4,
      "GamePlaySceneDressUp",
      {
          wait(6.8, "the loading overlay goes; the entrance opens the touch gate"),
          tap("grid_left1/btn_0", "open the dresses"),
          tap("grid_right/arrow_up", "the second page"),
          tap("grid_right/item_0_4", "a dress"),
          wait(3.2, "it flies to her; she twirls"),
          tap("grid_left1/btn_1", "open the hair clips (still on the second page)"),
          tap("grid_right/arrow_down", "back to the first page"),
          tap("grid_right/item_1_1", "a hair clip"),
          wait(3.2),
          tap("grid_left1/btn_2", "open the purses"),
          tap("grid_right/item_2_2", "a purse"),
          wait(3.2),
          tap("char_btn/boy", "bring the boy"),
          wait(2.0, "she walks off, he walks on"),
          tap("grid_left2/btn_0", "open the vests"),
          tap("grid_right/item_0_0", "a vest"),
          wait(4.2, "it flies to him; he stretches"),
          tap("grid_left2/btn_1", "open the suits"),
          tap("grid_right/arrow_up", "the second page"),
          tap("grid_right/item_1_3", "a suit"),
          wait(4.2),
          tap("grid_left2/btn_2", "open the ties"),
          tap("grid_right/item_2_5", "a tie"),
          wait(4.2),
          tap("char_btn/girl", "bring the girl back"),
          wait(2.0),
          tap("capture", "a photo of her new look"),
          wait(2.6, "the photo shrinks away"),
          tap("next", "on to the boy's spa"),
          waitForScene("GamePlaySceneBoySpa", 5),
      }};
  return walkthrough;
}

}  // namespace harness
