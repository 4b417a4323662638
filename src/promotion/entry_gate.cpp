/*
 * Switches scene touch off at entry and on again once the first seconds and the covering panel are
 * both over.
 */
#include "promotion/entry_gate.h"

#include "toolkit/animations.h"

namespace promotion {

void EntryGate::begin() {
  entering_ = true;
  Animations::disableSceneTouch();
}

void EntryGate::end(bool covered) {
  entering_ = false;
  if (!covered) Animations::enableSceneTouch();
}

void EntryGate::panelClosed() const {
  if (!entering_) Animations::enableSceneTouch();
}

}  // namespace promotion
