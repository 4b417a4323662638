/*
 * Sizes layers and scenes once, when made, from the visible size, and traces a scene's content on
 * entry.
 */
#include "engine/scene.h"

#include "engine/loop_state.h"
#include "engine/trace.h"

namespace engine {

Ref<Layer> Layer::create() {
  Ref<Layer> layer = make<Layer>();
  // Always a plain Layer, so this call never reaches a subclass's setUp().
  if (layer && !layer->setUp()) return nullptr;
  return layer;
}

bool Layer::setUp() {
  setContentSize(LoopState::visibleSize());
  return true;
}

bool Layer::touchBegan(const Touch&) { return false; }
void Layer::touchMoved(const Touch&) {}
void Layer::touchEnded(const Touch&) {}
void Layer::touchCancelled(const Touch&) {}
void Layer::accelerated(const Acceleration&) {}

Ref<Scene> Scene::create() {
  Ref<Scene> scene = make<Scene>();
  if (scene) scene->setContentSize(LoopState::visibleSize());
  return scene;
}

Ref<Scene> Scene::createWithPhysics() {
  Ref<Scene> scene = create();
  // Until this flag is set, physicsWorld() returns null.
  if (scene) scene->physics_ = true;
  return scene;
}

Layer* Scene::layer() const {
  // Looks at direct children only; a layer nested deeper is not found.
  for (const auto& child : children())
    if (auto* layer = dynamic_cast<Layer*>(child.get())) return layer;
  return nullptr;
}

void Scene::entered() {
  // Runs before the lookup, so a layer added during it is still traced.
  Node::entered();
  Layer* content = layer();
  Trace::record("scene", content ? className(*content) : "(empty)");
}

}  // namespace engine
