/*
 * Routes a level's touches to its stage hooks and takes it out of the scene through home or next,
 * leaving the exits and the popup to the toolkit. The controls stored by setControls serve both
 * the touch test and the popup, which shrinks them.
 */
#include "levels/level_base.h"

#include "toolkit/hit_test.h"
#include "toolkit/scene_entry.h"
#include "toolkit/scene_exits.h"

using namespace engine;

namespace levels {

void LevelBase::addEdgeBox(float extraHeight) { toolkit::addEdgeBox(this, world_, extraHeight); }

void LevelBase::setControls(Node* home, Node* next, unsigned nextLevel) {
  homeControl_ = home;
  nextControl_ = next;
  nextLevel_ = nextLevel;
}

void LevelBase::leaveToLevel(unsigned level) { toolkit::leaveToLevel(*this, leaveSound_, level); }

void LevelBase::leaveHome() { toolkit::leaveHome(*this, leaveSound_); }

bool LevelBase::openLevelUp(unsigned level, double showAfter) {
  return toolkit::openLevelUp(*this, level, showAfter, [this] {
           for (Node* control : {nextControl_.get(), homeControl_.get()})
             if (control) control->setScale(0);
         }) != nullptr;
}

// --- Touches -------------------------------------------------------------------------------------

bool LevelBase::touchBegan(const Touch& touch) {
  if (!isSceneTouchEnable() || !takesTouches()) return false;
  const TouchPoint point{touch.location, toNode(touch.location)};
  fingerDown(point);
  // After leaving, nothing more of this scene starts.
  if (touchControls(point)) return false;
  return stageTouchBegan(point);
}

// Neither the gate nor takesTouches() is asked again from here on, so a drag already begun still
// gets its moves and its end if the gate closes midway.
void LevelBase::touchMoved(const Touch& touch) { stageTouchMoved({touch.location, toNode(touch.location)}); }

void LevelBase::touchEnded(const Touch& touch) { stageTouchEnded({touch.location, toNode(touch.location)}); }

void LevelBase::touchCancelled(const Touch& touch) {
  stageTouchCancelled({touch.location, toNode(touch.location)});
}

bool LevelBase::touchControls(TouchPoint touch) { return leavesByControls(touch.world); }

bool LevelBase::leavesByControls(Point world) {
  // Home is tested first and wins where the two boxes overlap.
  if (toolkit::boxHolds(homeControl_.get(), world)) {
    leaveHome();
    return true;
  }
  if (toolkit::boxHolds(nextControl_.get(), world)) {
    leaveToLevel(nextLevel_);
    return true;
  }
  return false;
}

}  // namespace levels
