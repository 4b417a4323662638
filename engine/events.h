#pragma once
// Input events: single-touch listeners, the back key, and listeners that can be registered but
// that nothing here fires (acceleration, physics contacts).
//
// Touch dispatch: a touch goes to listeners in order: fixed priority below 0 (lowest first),
// then listeners tied to a node by scene-graph priority (the node drawn on top first), then
// fixed priority above 0. A listener tied to a node hears nothing while the node is not
// running. `began` returns whether the listener claims the touch; only claimers hear its
// moved / ended / cancelled. A swallowing claimer stops the touch from reaching later
// listeners. Adding or removing listeners (all of them, even) during a dispatch is safe:
// removed listeners hear nothing more, added ones hear the next touch.
#include <functional>
#include <vector>

#include "engine/geometry.h"
#include "engine/object.h"

namespace engine {

class Node;

struct Touch {
  int id = 0;
  Point location;       // design space
  Point previous;       // design space, previous location of this touch
  Point startLocation;  // design space, where it began
};

enum class Key { Back, Menu, Other };

class TouchListener : public Object {
 public:
  static Ref<TouchListener> create();
  bool swallowsTouches = true;
  bool enabled = true;
  std::function<bool(const Touch&)> began;
  std::function<void(const Touch&)> moved;
  std::function<void(const Touch&)> ended;
  std::function<void(const Touch&)> cancelled;
};

class KeyListener : public Object {
 public:
  static Ref<KeyListener> create();
  std::function<void(Key)> pressed;
  std::function<void(Key)> released;
};

struct Acceleration {
  double x = 0, y = 0, z = 0, timestamp = 0;
};

class AccelerationListener : public Object {
 public:
  static Ref<AccelerationListener> create();
  std::function<void(const Acceleration&)> changed;
};

class ContactListener : public Object {
 public:
  static Ref<ContactListener> create();
  std::function<bool()> contactBegan;
  std::function<void()> contactSeparated;
};

class EventDispatcher {
 public:
  static EventDispatcher& instance();

  // Tied to `node` by scene-graph priority; removed when the node is cleaned up.
  void addTouchListener(const Ref<TouchListener>& listener, Node* node);
  void addTouchListener(const Ref<TouchListener>& listener, int fixedPriority);
  void addKeyListener(const Ref<KeyListener>& listener, Node* node);
  void addAccelerationListener(const Ref<AccelerationListener>& listener, Node* node);
  void addContactListener(const Ref<ContactListener>& listener, Node* node);
  void removeListener(Object* listener);
  void removeListenersOf(Node* node);
  void removeAllListeners();
  std::size_t listenerCount() const;
  // While disabled (during a scene fade) nothing is delivered.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  // What the dispatcher asks of whoever runs the scenes, at every touch and key: the scene whose
  // drawing order ranks the listeners tied to nodes (null: none), and whether a fade holds input
  // back. The scene controller hands in its answer when it is made; until then there is neither.
  struct SceneState {
    Node* running = nullptr;
    bool fading = false;
  };
  void setSceneState(SceneState (*reader)()) { sceneState_ = reader; }
  SceneState sceneState() const { return sceneState_ ? sceneState_() : SceneState{}; }

  // Input from the host, in design space. One finger: a second touchBegan while one is down
  // is ignored.
  void touchBegan(Point at);
  void touchMoved(Point to);
  void touchEnded(Point at);
  void touchCancelled(Point at);
  bool touchDown() const { return touchActive_; }
  void keyPressed(Key key);
  void keyReleased(Key key);

  void clear();

 private:
  friend struct DispatchDepth;
  struct Entry {
    Ref<Object> listener;
    WeakRef<Node> node;
    bool tiedToNode = false;
    int fixedPriority = 0;
    unsigned long long order = 0;
    bool removed = false;
  };
  void sweep();
  // Ends the touch: the claimers that are still listed hear `handler`.
  void finishTouch(Point at, std::function<void(const Touch&)> TouchListener::*handler);
  // Hands `key` to every listed key listener that has `handler`.
  void deliverKey(Key key, std::function<void(Key)> KeyListener::*handler);

  std::vector<Entry> entries_;
  std::vector<Ref<TouchListener>> claimers_;
  int depth_ = 0;  // dispatches in progress
  Touch touch_;
  bool touchActive_ = false;
  bool enabled_ = true;
  unsigned long long nextOrder_ = 0;
  int nextTouchId_ = 0;
  SceneState (*sceneState_)() = nullptr;
};

}  // namespace engine
