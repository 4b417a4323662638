#pragma once
// Layers and scenes. A scene is the root of the tree the scene controller runs.
#include "engine/events.h"
#include "engine/node.h"

namespace engine {

// A physics world that holds an edge box and nothing else; nothing is simulated.
class PhysicsWorld {
 public:
  void setEdgeBox(Rect box) { edgeBox_ = box; hasEdgeBox_ = true; }
  bool hasEdgeBox() const { return hasEdgeBox_; }
  Rect edgeBox() const { return edgeBox_; }

 private:
  Rect edgeBox_;
  bool hasEdgeBox_ = false;
};

class Layer : public Node {
 public:
  static Ref<Layer> create();
  // The engine layer's own set-up: a full-screen layer (content size = visible size).
  // Subclasses call it first from their own set-up; false means the set-up failed.
  virtual bool setUp();

  // Handlers a scene binds to its touch listener.
  virtual bool touchBegan(const Touch& touch);
  virtual void touchMoved(const Touch& touch);
  virtual void touchEnded(const Touch& touch);
  virtual void touchCancelled(const Touch& touch);
  virtual void accelerated(const Acceleration& acceleration);

 public:
  Layer() = default;
};

class Scene : public Node {
 public:
  static Ref<Scene> create();
  static Ref<Scene> createWithPhysics();
  // Null for a plain scene.
  PhysicsWorld* physicsWorld() { return physics_ ? &world_ : nullptr; }
  // The first child that is a layer (the scene's content), or null.
  Layer* layer() const;
  // Records the `scene` trace event with the class name of its layer.
  void entered() override;

 public:
  Scene() = default;

 private:
  bool physics_ = false;
  PhysicsWorld world_;
};

}  // namespace engine
