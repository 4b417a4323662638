#include "engine/events.h"

#include <algorithm>
#include <map>

#include "engine/node.h"
#include "engine/scene_controller.h"

namespace engine {

Ref<TouchListener> TouchListener::create() { return make<TouchListener>(); }
Ref<KeyListener> KeyListener::create() { return make<KeyListener>(); }
Ref<AccelerationListener> AccelerationListener::create() { return make<AccelerationListener>(); }
Ref<ContactListener> ContactListener::create() { return make<ContactListener>(); }

EventDispatcher& EventDispatcher::instance() {
  static EventDispatcher dispatcher;
  return dispatcher;
}

void EventDispatcher::addTouchListener(const Ref<TouchListener>& listener, Node* node) {
  if (!listener || !node) return;
  entries_.push_back({Ref<Object>(listener.get()), WeakRef<Node>(node), true, 0, nextOrder_++, false});
}

void EventDispatcher::addTouchListener(const Ref<TouchListener>& listener, int fixedPriority) {
  if (!listener) return;
  entries_.push_back({Ref<Object>(listener.get()), WeakRef<Node>(), false, fixedPriority, nextOrder_++, false});
}

void EventDispatcher::addKeyListener(const Ref<KeyListener>& listener, Node* node) {
  if (!listener) return;
  entries_.push_back({Ref<Object>(listener.get()), WeakRef<Node>(node), node != nullptr, 0, nextOrder_++, false});
}

void EventDispatcher::addAccelerationListener(const Ref<AccelerationListener>& listener, Node* node) {
  if (!listener) return;
  entries_.push_back({Ref<Object>(listener.get()), WeakRef<Node>(node), node != nullptr, 0, nextOrder_++, false});
}

void EventDispatcher::addContactListener(const Ref<ContactListener>& listener, Node* node) {
  if (!listener) return;
  entries_.push_back({Ref<Object>(listener.get()), WeakRef<Node>(node), node != nullptr, 0, nextOrder_++, false});
}

void EventDispatcher::removeListener(Object* listener) {
  for (auto& e : entries_)
    if (e.listener.get() == listener) e.removed = true;
  std::erase_if(claimers_, [&](const Ref<TouchListener>& c) { return c.get() == listener; });
}

void EventDispatcher::removeListenersOf(Node* node) {
  for (auto& e : entries_) {
    if (!e.tiedToNode || e.removed) continue;
    Node* n = e.node.get();
    if (n == node || !n) {
      e.removed = true;
      std::erase_if(claimers_, [&](const Ref<TouchListener>& c) { return c.get() == e.listener.get(); });
    }
  }
}

void EventDispatcher::removeAllListeners() {
  for (auto& e : entries_) e.removed = true;
  claimers_.clear();
}

std::size_t EventDispatcher::listenerCount() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
}

// Counts nested dispatches; removed entries are dropped only when none is running.
struct DispatchDepth {
  explicit DispatchDepth(EventDispatcher& d) : dispatcher(d) {
    if (dispatcher.depth_++ == 0) dispatcher.sweep();
  }
  ~DispatchDepth() { --dispatcher.depth_; }
  EventDispatcher& dispatcher;
};

void EventDispatcher::sweep() {
  std::erase_if(entries_, [](const Entry& e) { return e.removed || (e.tiedToNode && !e.node.alive()); });
}

void EventDispatcher::clear() {
  entries_.clear();
  claimers_.clear();
  touchActive_ = false;
  enabled_ = true;
}

namespace {

// Drawing order of every node under `node` (children below 0 first, then the node, then the rest).
void numberInDrawOrder(Node* node, std::map<const Node*, std::pair<float, long>>& order, long& next) {
  const auto& children = node->children();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->zOrder() < 0; ++i) numberInDrawOrder(children[i].get(), order, next);
  order[node] = {node->globalZOrder(), next++};
  for (; i < children.size(); ++i) numberInDrawOrder(children[i].get(), order, next);
}

}  // namespace

void EventDispatcher::touchBegan(Point at) {
  if (touchActive_) return;  // one finger at a time
  ReleasePool::Scope scope;
  DispatchDepth depth(*this);
  touchActive_ = true;
  touch_ = Touch{++nextTouchId_, at, at, at};
  claimers_.clear();
  if (!enabled_) return;

  // Order of this dispatch: fixed < 0, scene graph (top first), fixed > 0.
  std::map<const Node*, std::pair<float, long>> drawOrder;
  long next = 0;
  if (Scene* scene = SceneController::instance().runningScene()) numberInDrawOrder(scene, drawOrder, next);
  struct Candidate {
    int band;
    float globalZ;
    long drawIndex;
    int priority;
    unsigned long long order;
    Ref<TouchListener> listener;
  };
  std::vector<Candidate> candidates;
  for (auto& e : entries_) {
    if (e.removed) continue;
    auto* listener = dynamic_cast<TouchListener*>(e.listener.get());
    if (!listener) continue;
    if (e.tiedToNode) {
      Node* node = e.node.get();
      if (!node || !node->running()) continue;
      auto found = drawOrder.find(node);
      if (found == drawOrder.end()) continue;
      candidates.push_back({1, found->second.first, found->second.second, 0, e.order, Ref<TouchListener>(listener)});
    } else {
      candidates.push_back({e.fixedPriority < 0 ? 0 : 2, 0, 0, e.fixedPriority, e.order, Ref<TouchListener>(listener)});
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.band != b.band) return a.band < b.band;
    if (a.band == 1) {
      if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;
      return a.drawIndex > b.drawIndex;
    }
    if (a.priority != b.priority) return a.priority < b.priority;
    return a.order < b.order;
  });
  auto stillListed = [this](const TouchListener* l) {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.removed && e.listener.get() == l; });
  };
  for (auto& c : candidates) {
    if (!c.listener->enabled || !c.listener->began || !stillListed(c.listener.get())) continue;
    auto began = c.listener->began;
    if (began(touch_)) {
      if (stillListed(c.listener.get())) claimers_.push_back(c.listener);
      if (c.listener->swallowsTouches) break;
    }
  }
}

void EventDispatcher::touchMoved(Point to) {
  if (!touchActive_) return;
  ReleasePool::Scope scope;
  DispatchDepth depth(*this);
  touch_.previous = touch_.location;
  touch_.location = to;
  if (!enabled_) return;
  auto claimers = claimers_;
  for (auto& c : claimers) {
    if (std::find(claimers_.begin(), claimers_.end(), c) == claimers_.end()) continue;
    if (c->moved) {
      auto moved = c->moved;
      moved(touch_);
    }
  }
}

void EventDispatcher::touchEnded(Point at) {
  if (!touchActive_) return;
  ReleasePool::Scope scope;
  DispatchDepth depth(*this);
  touch_.previous = touch_.location;
  touch_.location = at;
  touchActive_ = false;
  auto claimers = std::move(claimers_);
  claimers_.clear();
  if (!enabled_) return;
  for (auto& c : claimers) {
    if (!c->ended || !std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.removed && e.listener.get() == c.get(); }))
      continue;
    auto ended = c->ended;
    ended(touch_);
  }
}

void EventDispatcher::touchCancelled(Point at) {
  if (!touchActive_) return;
  ReleasePool::Scope scope;
  DispatchDepth depth(*this);
  touch_.previous = touch_.location;
  touch_.location = at;
  touchActive_ = false;
  auto claimers = std::move(claimers_);
  claimers_.clear();
  if (!enabled_) return;
  for (auto& c : claimers) {
    if (!c->cancelled || !std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.removed && e.listener.get() == c.get(); }))
      continue;
    auto cancelled = c->cancelled;
    cancelled(touch_);
  }
}

void EventDispatcher::keyPressed(Key key) {
  if (!enabled_) return;
  ReleasePool::Scope scope;
  DispatchDepth depth(*this);
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].removed) continue;
    auto* listener = dynamic_cast<KeyListener*>(entries_[i].listener.get());
    if (!listener || !listener->pressed) continue;
    if (entries_[i].tiedToNode) {
      Node* node = entries_[i].node.get();
      if (!node || !node->running()) continue;
    }
    Ref<Object> keep = entries_[i].listener;
    auto pressed = listener->pressed;
    pressed(key);
  }
}

void EventDispatcher::keyReleased(Key key) {
  if (!enabled_) return;
  ReleasePool::Scope scope;
  DispatchDepth depth(*this);
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].removed) continue;
    auto* listener = dynamic_cast<KeyListener*>(entries_[i].listener.get());
    if (!listener || !listener->released) continue;
    if (entries_[i].tiedToNode) {
      Node* node = entries_[i].node.get();
      if (!node || !node->running()) continue;
    }
    Ref<Object> keep = entries_[i].listener;
    auto released = listener->released;
    released(key);
  }
}

}  // namespace engine
