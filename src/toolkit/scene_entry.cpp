/*
 * Gives a layer the parts that scenes have in common: an edge box, listeners and a banner cover.
 * Listeners are registered with the event dispatcher against the layer, while the edge node and
 * the cover become its children. The helpers keep no state between calls, so a scene can use just
 * those it needs.
 */
#include "toolkit/scene_entry.h"

#include "engine/scene_controller.h"
#include "engine/sprite.h"

namespace toolkit {

void addEdgeBox(engine::Layer* layer, engine::PhysicsWorld* world, float extraHeight) {
  const engine::Size visible = engine::SceneController::instance().visibleSize();
  const engine::Size box{visible.width, visible.height + extraHeight};
  // Set before the layer is checked, so a null layer still leaves the world with its edge.
  if (world) world->setEdgeBox({{0, 0}, box});
  engine::Ref<engine::Node> edge = engine::Node::create();
  if (!layer || !edge) return;
  edge->setName("edgeBox");
  // A visible size of 960 x 640 with no extra height puts the node at (480, 320).
  edge->setPosition(box.width / 2, box.height / 2);
  layer->add(edge, 0);
}

void addQuietContactListener(engine::Layer* layer) {
  if (auto contact = engine::ContactListener::create()) {
    contact->contactBegan = [] { return false; };
    engine::EventDispatcher::instance().addContactListener(contact, layer);
  }
}

void addQuietTiltListener(engine::Layer* layer) {
  if (auto tilt = engine::AccelerationListener::create()) {
    tilt->changed = [](const engine::Acceleration&) {};
    engine::EventDispatcher::instance().addAccelerationListener(tilt, layer);
  }
}

void addQuietListeners(engine::Layer* layer) {
  addQuietContactListener(layer);
  addQuietTiltListener(layer);
}

engine::Ref<engine::TouchListener> addSceneTouchListener(engine::Layer* layer) {
  auto listener = engine::TouchListener::create();
  // Without a layer the listener goes back unregistered and with no handlers.
  if (!layer || !listener) return listener;
  listener->swallowsTouches = true;
  // The listener dies with the layer's clean-up, so the raw pointer never dangles.
  listener->began = [layer](const engine::Touch& t) { return layer->touchBegan(t); };
  listener->moved = [layer](const engine::Touch& t) { layer->touchMoved(t); };
  listener->ended = [layer](const engine::Touch& t) { layer->touchEnded(t); };
  listener->cancelled = [layer](const engine::Touch& t) { layer->touchCancelled(t); };
  engine::EventDispatcher::instance().addTouchListener(listener, layer);
  return listener;
}

void addBannerCover(engine::Layer* layer) {
  auto cover = engine::Sprite::create("black.png");
  if (!layer || !cover) return;
  // Anchored at its corner, so scaling stretches it right and up from (0, 640).
  cover->setAnchor({0, 0});
  cover->setScale(9.8f, 10.0f);
  cover->setPosition(0, 640);
  layer->add(cover, 20);
}

}  // namespace toolkit
