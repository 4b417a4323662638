#pragma once
// What every scene does when it is built, set up and entered: the scene factory, the physics
// edge box, the listeners and the banner cover (leaving is toolkit/leaving.h).
#include <concepts>
#include <utility>

#include "engine/events.h"
#include "engine/scene.h"

namespace toolkit {

// Builds a scene. Scene changes take a factory, not a scene: the next scene must be built after
// the old one removed every event listener, or it would lose its own.
using SceneFactory = engine::Ref<engine::Scene> (*)();

// Wraps one new layer of class T (made from `args`) in a scene (with a physics world when asked).
// A failed set-up yields no scene.
template <class T, class... Args>
engine::Ref<engine::Scene> buildScene(bool withPhysics, Args&&... args) {
  engine::Ref<engine::Scene> scene = withPhysics ? engine::Scene::createWithPhysics() : engine::Scene::create();
  engine::Ref<T> layer = engine::make<T>(std::forward<Args>(args)...);
  if (!scene || !layer) return nullptr;
  if (!layer->setUp()) return nullptr;
  scene->add(layer);
  return scene;
}

// The same with a physics world, handed to the layer's setPhyWorld before its set-up (a
// layer without that setter does not compile).
template <class T>
engine::Ref<engine::Scene> buildSceneWithWorld() {
  engine::Ref<engine::Scene> scene = engine::Scene::createWithPhysics();
  engine::Ref<T> layer = engine::make<T>();
  if (!scene || !layer) return nullptr;
  layer->setPhyWorld(scene->physicsWorld());
  if (!layer->setUp()) return nullptr;
  scene->add(layer);
  return scene;
}

// Sets `world`'s edge box to the visible size, `extraHeight` points taller (may be null), and
// adds a node "edgeBox" at the box's centre to `layer` at z-order 0. Nothing collides with it.
void addEdgeBox(engine::Layer* layer, engine::PhysicsWorld* world, float extraHeight = 0);

// A contact listener that accepts no contact, registered for `layer`: levels keep one though
// nothing in them has a body.
void addQuietContactListener(engine::Layer* layer);
// An acceleration listener that ignores every tilt, registered for `layer`.
void addQuietTiltListener(engine::Layer* layer);
// Both quiet listeners, contact first.
void addQuietListeners(engine::Layer* layer);

// A swallowing single-touch listener bound to the layer's handlers, by the layer's scene-graph
// priority. A cancelled touch goes to the layer's touchCancelled (which scenes treat as ended).
engine::Ref<engine::TouchListener> addSceneTouchListener(engine::Layer* layer);

// The sprite "black.png" just above the design area; it fills the strip a banner squash uncovers.
void addBannerCover(engine::Layer* layer);

}  // namespace toolkit
