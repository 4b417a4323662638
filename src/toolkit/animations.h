#pragma once
// Second class of the scene chain: the touch gate, a few node effects and the scene changes.
#include "engine/scene.h"
#include "toolkit/load_banner.h"

class Animations : public loadBanner {
 public:
  // Every construction opens the touch gate ("touchState" = true).
  Animations();

  // The touch gate, shared by every scene and panel through the settings store.
  static void enableSceneTouch();
  static void disableSceneTouch();
  static bool isSceneTouchEnable();

  // Forever, bounce-eased over the cycle: wait t, scale to s1 in t, wait t, scale to s2 in t.
  static void scaleUpDown(engine::Node* node, float t, float s1, float s2);
  // Forever, exponentially eased: move by (dx, dy) in t and back.
  static void shakeNodeEase(engine::Node* node, float dx, float dy, float t);
  // Forever: move by (dx, dy) in t and back.
  static void shakeNode(engine::Node* node, float dx, float dy, float t);
  // Moves a pupil (or any small node) a little from `rest` towards `target` (design points).
  static void iMover(float range, engine::Node* node, engine::Point rest, engine::Point target);
  // 1..4 for the quadrant of b around a; 0 when b shares a's x or y.
  static int getQuardent(engine::Point a, engine::Point b);
  // `child`'s bounding box with only its origin mapped through `parent`'s node-to-parent transform.
  static engine::Rect getChildRect(engine::Node* parent, engine::Node* child);

  // Replace the running scene with a 0.5 s fade.
  static void runScene(const engine::Ref<engine::Scene>& scene);
};
