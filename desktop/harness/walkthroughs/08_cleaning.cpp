// Level 8, the living-room cinema: every step once, from the end of the loading overlay to the stars.
#include "harness/walkthrough.h"

namespace harness {

// Names that look alike are separate nodes: "dummy1" is the girl, "dummy2" the boy and "dummy" the
// place for the glasses; "p1" is a star and "p1_0" a lamp. The stars and the lamps keep the same
// rhythm, four pauses of 1.2 s and one of 2.3 s, so 7.1 s for each set; the longer pause gives the
// next set time to come. The brush makes 280 moves, exactly 70 rounds of the four spots in
// playStep.
const Walkthrough& cleaningWalkthrough() {
  static const Walkthrough walkthrough{
      8,
      "GamePlaySceneCleaning",
      {
          waitForNode("hand", 8, "the waiter comes; the hand points at the girl"),
          tap("dummy1", "popcorn for the girl"),
          wait(1.3, "the hand points at the boy"),
          tap("dummy2", "juice for the boy"),
          wait(5, "the glasses pieces come"),
          drag("g1", "dummy", 0.6, "the frame of the glasses"),
          wait(1.6),
          drag("g2", "dummy", 0.6, "the left lens"),
          wait(1.6),
          drag("g3", "dummy", 0.6, "the right lens"),
          wait(1.6),
          drag("g4", "dummy", 0.6, "the left arm"),
          wait(1.6),
          drag("g5", "dummy", 0.6, "the right arm"),
          wait(5.2, "the boy wears the glasses; the projector and its screen come"),
          tap("p1", "star 1"), wait(1.2),
          tap("p2", "star 2"), wait(1.2),
          tap("p3", "star 3"), wait(1.2),
          tap("p4", "star 4"), wait(1.2),
          tap("p5", "star 5"), wait(2.3, "the lamps come"),
          tap("p1_0", "lamp 1"), wait(1.2),
          tap("p2_0", "lamp 2"), wait(1.2),
          tap("p3_0", "lamp 3"), wait(1.2),
          tap("p4_0", "lamp 4"), wait(1.2),
          tap("p5_0", "lamp 5"), wait(2.3, "the reels come"),
          tap("cleaning/circle1", "the first reel"), wait(2.3),
          tap("cleaning/circle2", "the second reel"),
          waitForNode("hand", 6, "the camera comes; the hand points at it"),
          tap("camera", "a photo"),
          wait(3.3, "the pictures come"),
          tap("cleaning/pic2", "a picture for the frame"),
          waitForNode("tickBtn", 2, "the tick comes"),
          tap("tickBtn", "picture done"),
          wait(2.5, "the bin comes"),
          drag("item1", "dustBin1", 0.6, "the paper into the bin"),
          wait(1.7),
          drag("item2", "dustBin1", 0.6, "the peel into the bin"),
          wait(1.7),
          drag("item3", "dustBin1", 0.6, "the can into the bin"),
          wait(3.7, "the brush comes"),
          rub("brush", "dust2", 280, "sweep the floor"),
          wait(2.6, "the scissors come"),
          tap("tuzor", "snip the hole"),
          wait(2.5, "the patches come"),
          tap("pch4", "a patch for the sofa"),
          waitForNode("tickBtn", 2, "the tick comes"),
          tap("tickBtn", "patch done"),
          wait(2.5, "the needle comes"),
          tap("needle", "sew the patch on"),
          waitForClass("LevelUp", 2),
          wait(8, "the popup shows its stars"),
      }};
  // The fixed pauses alone add up to 62.9 s of game time, before drags and waits for nodes, which
  // matters when choosing a time limit for a run of this level.
  return walkthrough;
}

}  // namespace harness
