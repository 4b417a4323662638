/*
 * Takes pieces through pick-up, drag and release with two level flags per piece, enabled and
 * dragging. A touch sets dragging on an enabled piece under it, and moves then act only on pieces
 * with both flags set. Reaching the target clears both flags and starts the placing steps, while a
 * release clears only dragging, so the piece can be taken again. Between touches the progress
 * lives in the level's flags.
 */
#include "levels/kit/drag_pieces.h"

#include "levels/kit/drag.h"

using namespace engine;

namespace kit {

namespace {
// Used twice after a miss: the flight lasts 0.4 s and the pause after it another 0.4 s, so the
// hint starts 0.8 s after the release.
constexpr double kFlyBackSeconds = 0.4;
}  // namespace

void DragPieces::pickUp(Point layerPoint) {
  for (std::size_t i = 0; i < set_.pieces.size(); ++i) {
    const Piece& piece = set_.pieces[i];
    if (!level_.flag(enabledFlag(i)) || (piece.alsoNeeds >= 0 && !level_.flag(piece.alsoNeeds))) continue;
    // The grip is tested by its first character, so "no grip" must be an empty string and not
    // null.
    if (!inside(level_, level_.node(*piece.grip ? piece.grip : piece.node), layerPoint)) continue;
    level_.playEffect(set_.pickUpSound, false);
    // Grabbed again on its way back from a miss: the flight home and the hint it would restart
    // must not pull it out of the finger.
    if (Node* held = level_.node(piece.node)) held->stopAllActions();
    if (Timeline* scene = level_.timeline(set_.timeline); scene && piece.holdFrame >= 0)
      scene->goToFrameAndPause(piece.holdFrame);
    if (Node* outline = level_.node(piece.outline)) outline->setVisible(true);
    level_.performNow(piece.pickedUp);
    level_.setFlag(draggingFlag(i), true);
  }
}

bool DragPieces::drag(Point worldPoint) {
  bool quietSparkle = false;
  for (std::size_t i = 0; i < set_.pieces.size(); ++i) {
    if (!level_.flag(enabledFlag(i)) || !level_.flag(draggingFlag(i))) continue;
    const Piece& piece = set_.pieces[i];
    Node* held = level_.node(piece.node);
    if (!held) continue;
    quietSparkle = quietSparkle || !set_.sparkleWhileHeld;
    // follow moves the node before it tests the overlap, so a piece can be placed on the very move
    // that brings it there.
    if (!follow(held, worldPoint, level_.node(*set_.target ? set_.target : piece.outline))) continue;
    // Both flags are cleared before the placing script starts, so later moves and the release pass
    // this piece by.
    level_.setFlag(draggingFlag(i), false);
    level_.setFlag(enabledFlag(i), false);
    if (Node* outline = level_.node(piece.outline); outline && set_.hideOutlineOnPlacing) outline->setVisible(false);
    if (Timeline* scene = level_.timeline(set_.timeline); scene && *piece.placed) scene->play(piece.placed, false);
    level_.runScript(held, piece.afterPlaced);
    level_.performNow(piece.placedNow);
  }
  return quietSparkle;
}

void DragPieces::letGo() {
  for (std::size_t i = 0; i < set_.pieces.size(); ++i) {
    if (!level_.flag(draggingFlag(i))) continue;
    const Piece& piece = set_.pieces[i];
    // A piece with its own way back skips the default return below: no effects are stopped and no
    // flight starts here.
    if (!piece.returned.empty()) {
      level_.setFlag(draggingFlag(i), false);
      if (Node* held = level_.node(piece.node)) level_.runScript(held, piece.returned);
      continue;
    }
    level_.stopAllEffect();
    level_.setFlag(draggingFlag(i), false);
    Node* held = level_.node(piece.node);
    if (!held) continue;
    WeakRef<Node> outline(level_.node(piece.outline));  // another node: it may go during the flight
    Timeline* scene = level_.timeline(set_.timeline);
    const char* hint = piece.hint;
    held->run(actions::sequence({actions::moveTo(kFlyBackSeconds, piece.rest), actions::callback([outline] {
                                   if (Node* shape = outline.get()) shape->setVisible(false);
                                 }),
                                 actions::delay(kFlyBackSeconds), actions::callback([scene, hint] {
                                   if (scene) scene->play(hint, true);
                                 })}));
  }
}

}  // namespace kit
