/*
 * Keeps the touch gate, runs endless node effects, shifts a pupil towards a target and replaces
 * scenes with a fade. The gate is a single setting in the settings store, so closing it through
 * one scene closes it for all who ask, until something opens it again. The node effects and the
 * mover do nothing when given a null node.
 */
#include "toolkit/animations.h"

#include "engine/action.h"
#include "engine/scene_controller.h"
#include "engine/settings.h"

namespace {
constexpr double kSceneFade = 0.5;
constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 640;
}  // namespace

using namespace engine;

// A scene of this chain built during leaveScene reopens a gate closed there, because the gate is
// closed before the next scene is made.
Animations::Animations() { enableSceneTouch(); }

void Animations::enableSceneTouch() { SettingsStore::instance().setBool("touchState", true); }
void Animations::disableSceneTouch() { SettingsStore::instance().setBool("touchState", false); }
bool Animations::isSceneTouchEnable() { return SettingsStore::instance().getBool("touchState", true); }

void Animations::scaleUpDown(Node* node, float t, float s1, float s2) {
  if (!node) return;
  // The ease wraps the whole cycle of 4t, so the two waits are warped along with the two scalings.
  node->run(actions::forever(actions::eased(
      Ease::BounceInOut, actions::sequence({actions::delay(t), actions::scaleTo(t, s1), actions::delay(t),
                                            actions::scaleTo(t, s2)}))));
}

void Animations::shakeNodeEase(Node* node, float dx, float dy, float t) {
  if (!node) return;
  node->run(actions::forever(actions::eased(
      Ease::ExponentialInOut, actions::sequence({actions::moveBy(t, {dx, dy}), actions::moveBy(t, {-dx, -dy})}))));
}

void Animations::shakeNode(Node* node, float dx, float dy, float t) {
  if (!node) return;
  node->run(actions::forever(actions::sequence({actions::moveBy(t, {dx, dy}), actions::moveBy(t, {-dx, -dy})})));
}

int Animations::getQuardent(Point a, Point b) {
  // Both comparisons are strict: from a = (100, 100), b = (50, 200) gives 2, while b = (100, 200)
  // gives 0.
  if (b.x > a.x && b.y > a.y) return 1;
  if (b.x < a.x && b.y > a.y) return 2;
  if (b.x < a.x && b.y < a.y) return 3;
  if (b.x > a.x && b.y < a.y) return 4;
  return 0;
}

void Animations::iMover(float range, Node* node, Point rest, Point target) {
  if (!node) return;
  // A move still running would overwrite the position set below.
  node->stopAllActions();
  // The node's own position value taken as a point of its local space.
  const Point p = node->toWorld(node->position());
  if (getQuardent(p, target) == 0) {
    node->setPosition(p);
    return;
  }
  // Near the right or top edge the divisor vanishes; keep the pupil at rest there.
  const float spanX = kDesignWidth - p.x;
  const float spanY = kDesignHeight - p.y;
  // The offset is the target's distance as a share of the distance to the right edge: with range
  // 10, rest.x 100, p.x 480 and target.x 720 it is 10 * 240 / 480 = 5, so x becomes 105.
  const float x = spanX != 0 ? rest.x + range * (target.x - p.x) / spanX : rest.x;
  const float y = spanY != 0 ? rest.y + range * (target.y - p.y) / spanY : rest.y;
  node->setPosition(x, y);
}

Rect Animations::getChildRect(Node* parent, Node* child) {
  if (!child) return {};
  Rect box = child->boundingBox();
  if (parent) box.origin = parent->nodeToParentTransform().apply(box.origin);
  return box;
}

void Animations::runScene(const Ref<Scene>& scene) { SceneController::instance().replaceScene(scene, kSceneFade); }
