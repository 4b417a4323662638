// The photo scene after level 10's show: the photo fills the screen; home leads back to the main menu.
#include "harness/walkthrough.h"

namespace harness {

const Walkthrough& snapShotWalkthrough() {
  static const Walkthrough walkthrough{
      10,
      "GamePlaySceneSnapShot",
      {
          waitForNode("photo", 2, "the photo of the show fills the screen"),
          wait(1, "home and replay bounce at the left edge"),
          tap("home", "home"),
          waitForScene("MainMenu", 5, "back at the main menu"),
      }};
  return walkthrough;
}

}  // namespace harness
