#pragma once
// Pieces dragged one by one onto a target: the tools onto their outlines on the car, the pieces
// of the 3D glasses, the items into the dust bin. Only the piece whose turn it is (its "enabled"
// flag) can be picked up; while held, the scene timeline rests on the piece's hold frame (which
// stops its hint loop). Dropped on its target the piece is placed: its animation plays and its
// script runs on it. Let go anywhere else it flies back to rest and its hint starts again, and
// it can be tried again. A set may give its pieces their own pick-up steps and their own way
// back (the bank notes of the cinema play a pick-up animation and rest where they were dropped).
#include <span>

#include "engine/geometry.h"
#include "levels/cues.h"
#include "levels/level_base.h"

namespace kit {

using levels::Cue;
using levels::Cues;
using levels::kSelectSound;

struct Piece {
  const char* node;
  const char* outline;  // shown while held, hidden once back at rest; "" for none
  int holdFrame;        // of the scene timeline, while held; negative: the timeline plays on
  engine::Point rest;
  const char* hint;    // looping on the scene timeline while it is the piece's turn
  const char* placed;  // played once on the scene timeline when it is placed; "" for none
  Cues afterPlaced;    // run on the piece once placed (its last steps open the next turn)
  Cues pickedUp{};     // instant steps after the click of the pick-up
  Cues returned{};     // run on the piece when let go off its target; empty: every sound stops,
                       // it flies back to rest in 0.4 s and its hint loops 0.4 s later
  const char* grip = "";  // where a touch picks it up; "" for the piece itself (the shop's hit boxes)
  int alsoNeeds = -1;     // a second flag the pick-up needs (the shop's shown half); negative: none
  Cues placedNow{};       // instant steps the moment it is placed, after its script has started
};

struct PieceSet {
  std::span<const Piece> pieces;
  const char* timeline;      // key of the scene timeline
  const char* target;        // the one drop target of every piece; "" for each its own outline
  int firstEnabled;          // flag of piece 1's turn; piece i has firstEnabled + i - 1
  int firstDragging;         // flag of piece 1 being held, likewise
  bool hideOutlineOnPlacing; // the outline goes the moment the piece is placed
  bool sparkleWhileHeld = false;  // the finger sparkle goes on under a held piece (the notes)
  const char* pickUpSound = kSelectSound;  // the click of a pick-up
};

class DragPieces {
 public:
  DragPieces(levels::LevelBase& level, const PieceSet& set) : level_(level), set_(set) {}
  // The set is held, not copied: a temporary would dangle.
  DragPieces(levels::LevelBase&, PieceSet&&) = delete;

  // Touch began at `layerPoint`, a point of the level's layer (TouchPoint::at, not a world
  // point): picks up the piece under it whose turn it is.
  void pickUp(engine::Point layerPoint);
  // Touch moved to `worldPoint`, a world point (TouchPoint::world): a held piece follows the finger (kit/drag.h) and is
  // placed once it overlaps its target. True when a held piece followed and the set wants the
  // finger sparkle off under it (not PieceSet::sparkleWhileHeld): the level then stops it.
  bool drag(engine::Point worldPoint);
  // Touch ended or cancelled: a piece still held flies back to rest.
  void letGo();

 private:
  int enabledFlag(std::size_t i) const { return set_.firstEnabled + static_cast<int>(i); }
  int draggingFlag(std::size_t i) const { return set_.firstDragging + static_cast<int>(i); }

  levels::LevelBase& level_;
  const PieceSet& set_;
};

}  // namespace kit
