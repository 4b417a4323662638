// Level 9, the shop: every good into the trolley, scrolling the shelves as the list asks, to the stars.
#include "harness/walkthrough.h"

namespace harness {

// Scripts level 9 as one fixed list: it waits for the first grid item, then drags twelve dummies
// onto the trolley node, pausing between drags and tapping a page button when the next good is on
// the other half. The page showing sets the order, not the dummy numbers: dummy10 goes before
// dummy7 because the right half is still in view. It ends on the LevelUp wait and a pause for the
// popup.
const Walkthrough& shoppingWalkthrough() {
  static const Walkthrough walkthrough{
      9,
      "GamePlaySceneShopping",
      {
          waitForNode("gridItem1", 16, "the girl comes with the trolley; the list shows"),
          drag("dummy1", "trali", 0.6, "the apple"),
          wait(3, "the list shows four more; the forward arrow shakes"),
          drag("dummy2", "trali", 0.6, "the bread"),
          wait(3),
          tap("nextBtn", "to the right half"),
          wait(1.8),
          drag("dummy3", "trali", 0.6, "the milk"),
          wait(3),
          drag("dummy4", "trali", 0.6, "the cheese"),
          wait(3),
          drag("dummy5", "trali", 0.6, "the banana"),
          wait(3),
          drag("dummy6", "trali", 0.6, "the juice"),
          wait(3),
          drag("dummy10", "trali", 0.6, "the cake"),
          wait(3),
          tap("backBtn", "back to the left half"),
          wait(1.8),
          drag("dummy7", "trali", 0.6, "the eggs"),
          wait(3),
          drag("dummy8", "trali", 0.6, "the fish"),
          wait(3),
          drag("dummy9", "trali", 0.6, "the carrot"),
          wait(3),
          drag("dummy11", "trali", 0.6, "the rice"),
          wait(3),
          tap("nextBtn", "to the right half again"),
          wait(1.8),
          drag("dummy12", "trali", 0.6, "the honey, the last good"),
          waitForClass("LevelUp", 2),
          wait(7, "the popup shows its stars"),
      }};
  // The static is built on the first call and lasts until the program exits, so the reference
  // stays valid.
  return walkthrough;
}

}  // namespace harness
