#include "engine/scene.h"

#include "engine/scene_controller.h"

namespace engine {

Ref<Layer> Layer::create() {
  Ref<Layer> layer = make<Layer>();
  if (layer && !layer->setUp()) return nullptr;
  return layer;
}

bool Layer::setUp() {
  setContentSize(SceneController::instance().visibleSize());
  return true;
}

bool Layer::touchBegan(const Touch&) { return false; }
void Layer::touchMoved(const Touch&) {}
void Layer::touchEnded(const Touch&) {}
void Layer::touchCancelled(const Touch&) {}
void Layer::accelerated(const Acceleration&) {}

Ref<Scene> Scene::create() {
  Ref<Scene> scene = make<Scene>();
  if (scene) scene->setContentSize(SceneController::instance().visibleSize());
  return scene;
}

Ref<Scene> Scene::createWithPhysics() {
  Ref<Scene> scene = create();
  if (scene) scene->physics_ = true;
  return scene;
}

}  // namespace engine
