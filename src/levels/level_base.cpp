#include "levels/level_base.h"

#include "app/scene_order.h"
#include "toolkit/scene_entry.h"

using namespace engine;

namespace levels {

void LevelBase::addEdgeBox(float extraHeight) { toolkit::addEdgeBox(this, world_, extraHeight); }

void LevelBase::setControls(Node* home, Node* next) {
  homeControl_ = home;
  nextControl_ = next;
}

void LevelBase::leaveToLevel(unsigned level) { game::leaveToLevel(*this, leaveSound_, level); }

void LevelBase::leaveHome() { game::leaveHome(*this, leaveSound_); }

bool LevelBase::openLevelUp(unsigned level, double showAfter) {
  return game::openLevelUp(*this, level, showAfter, [this] {
           for (Node* control : {nextControl_.get(), homeControl_.get()})
             if (control) control->setScale(0);
         }) != nullptr;
}

}  // namespace levels
