// Level 6, the car workshop: every job once, from the end of the loading overlay to the stars.
#include "harness/walkthrough.h"

namespace harness {

// The pause after tapping the pump lets its hand go away. Without it, the next wait for "hand"
// could be met at once by the hand still on show, and the girl would be tapped before the car has
// reached the light. The further second is for the light to turn green. "tickBtn" likewise serves
// both the painting and the sticker, and the pause after its first tap separates the two jobs.
const Walkthrough& carRepairWalkthrough() {
  static const Walkthrough walkthrough{
      6,
      "GamePlaySceneCarRepairing",
      {
          wait(6.5, "the loading overlay goes; the hammer's button pulses"),
          tap("btns/btn1", "the hammer"),
          wait(7.5, "the hammer knocks the dent out"),
          tap("btns/btn2", "the tools"),
          wait(2, "the tools come up"),
          drag("tool1", "shadow1", 0.6, "the wrench onto its place"),
          wait(1.6),
          drag("tool2", "shadow2", 0.6, "the screws onto their place"),
          wait(1.6),
          drag("tool3", "shadow3", 0.6, "the oil onto its place"),
          wait(1.6),
          drag("tool4", "shadow4", 0.6, "the pliers onto their place"),
          waitForNode("hand", 8, "the hand points at the tool box"),
          tap("box", "the tool box"),
          wait(3, "the box goes under the bonnet"),
          tap("btns/btn3", "the brushes"),
          wait(1.6, "the brushes come"),
          rub("brush2", "dummy2", 270, "paint the car pink"),
          waitForNode("tickBtn", 2, "the tick comes"),
          tap("tickBtn", "painting done"),
          wait(1, "the stickers' button pulses"),
          tap("btns/btn4", "the stickers"),
          wait(1, "the sticker grid comes"),
          tap("steaker3", "a sticker for the car"),
          waitForNode("tickBtn", 2, "the tick comes"),
          tap("tickBtn", "sticker done"),
          wait(2, "the pump's button pulses"),
          tap("btns/btn5", "the air pump"),
          waitForNode("hand", 3, "the hand points at the pump"),
          tap("pump", "pump the tyres"),
          wait(2, "the hand goes"),
          waitForNode("hand", 14, "the car waits at the red light; the hand points at the girl"),
          wait(1, "the light turns green"),
          tap("girl", "the girl gets in"),
          waitForClass("LevelUp", 2),
          wait(5, "the popup shows its stars"),
      }};
  // The returned table is const and shared by every caller; play only reads it, so the same level
  // can be played again from the same steps.
  return walkthrough;
}

}  // namespace harness
