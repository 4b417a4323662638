/*
 * Keeps listeners in one list and delivers touches and keys to them. A touch's beginning is
 * offered to candidates in a sorted order, those that accept it become its claimers, and only
 * claimers hear its moves and its end. Handlers may add or remove listeners, or change scenes, in
 * the middle of a delivery, so removal only marks an entry and the outermost DispatchDepth sweeps
 * marked entries out. Loops therefore check again before each call that input is still delivered
 * and the listener still listed.
 */
#include "engine/events.h"

#include <algorithm>
#include <map>

#include "engine/node.h"

namespace engine {

Ref<TouchListener> TouchListener::create() { return make<TouchListener>(); }
Ref<KeyListener> KeyListener::create() { return make<KeyListener>(); }
Ref<AccelerationListener> AccelerationListener::create() { return make<AccelerationListener>(); }
Ref<ContactListener> ContactListener::create() { return make<ContactListener>(); }

EventDispatcher& EventDispatcher::instance() {
  // Never destroyed: nodes still alive at exit reach it from their destructors.
  static EventDispatcher* dispatcher = [] {
    // The dropper looks the dispatcher up when it is called instead of capturing it, since it is
    // installed before the dispatcher exists.
    Node::setDropper(Node::Keeper::Listeners, [](Node* node) { instance().removeListenersOf(node); });
    return new EventDispatcher();
  }();
  return *dispatcher;
}

// Counts dispatches and removals in progress; removed entries are dropped (and their
// closures released) when the outermost one ends.
struct DispatchDepth {
  explicit DispatchDepth(EventDispatcher& d) : dispatcher(d) { ++dispatcher.depth_; }
  ~DispatchDepth() {
    // Sweeps while the depth is still 1. A handler in a touch (depth 1) that removes a listener
    // raises it to 2 and back without a sweep, so the list the touch is walking keeps its entries
    // until the touch's own guard ends.
    if (dispatcher.depth_ == 1) dispatcher.sweep();
    --dispatcher.depth_;
  }
  EventDispatcher& dispatcher;
};

void EventDispatcher::addTouchListener(const Ref<TouchListener>& listener, Node* node) {
  if (!listener || !node) return;
  // The entry owns the listener but holds the node weakly, so a registration does not keep a node
  // alive.
  entries_.push_back({Ref<Object>(listener.get()), WeakRef<Node>(node), true, 0, nextOrder_++, false});
}

void EventDispatcher::addTouchListener(const Ref<TouchListener>& listener, int fixedPriority) {
  if (!listener) return;
  entries_.push_back({Ref<Object>(listener.get()), WeakRef<Node>(), false, fixedPriority, nextOrder_++, false});
}

// A null node makes an entry tied to nothing, which hears keys whichever nodes are running; a
// touch listener given a null node is not added at all.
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
  if (!listener) return;
  DispatchDepth depth(*this);
  std::vector<Ref<TouchListener>> dropped;  // released inside the guard: a release may remove more
  for (auto& e : entries_)
    if (e.listener.get() == listener) e.removed = true;
  for (auto& c : claimers_)
    if (c.get() == listener) dropped.push_back(std::move(c));
  // The refs moved out above are null now, and this closes the gaps they left.
  std::erase(claimers_, nullptr);
}

void EventDispatcher::removeListenersOf(Node* node) {
  DispatchDepth depth(*this);
  std::vector<Ref<TouchListener>> dropped;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.tiedToNode || e.removed) continue;
    Node* n = e.node.get();
    // Entries whose node is already gone are marked on the way as well.
    if (n == node || !n) {
      e.removed = true;
      for (auto& c : claimers_)
        if (c.get() == e.listener.get()) dropped.push_back(std::move(c));
      std::erase(claimers_, nullptr);
    }
  }
}

void EventDispatcher::removeAllListeners() {
  DispatchDepth depth(*this);
  auto dropped = std::move(claimers_);
  claimers_.clear();
  for (auto& e : entries_) e.removed = true;
}

std::size_t EventDispatcher::listenerCount() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
}

// Runs with depth_ already raised, so that releases it causes only mark entries; goes on until
// nothing is left to drop.
void EventDispatcher::sweep() {
  for (;;) {
    // The stable partition keeps the survivors in the order they were added, which key delivery
    // follows.
    auto dead = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) {
      return !(e.removed || (e.tiedToNode && !e.node.alive()));
    });
    if (dead == entries_.end()) return;
    // Dead entries leave the list before they are released at the end of this pass. Releasing a
    // closure may destroy nodes and so mark further entries, which the next pass picks up.
    std::vector<Entry> gone(std::make_move_iterator(dead), std::make_move_iterator(entries_.end()));
    entries_.erase(dead, entries_.end());
  }
}

// Unlike removeAllListeners, this also forgets the finger that is down and enables input again.
void EventDispatcher::clear() {
  DispatchDepth depth(*this);
  auto dropped = std::move(claimers_);
  claimers_.clear();
  for (auto& e : entries_) e.removed = true;
  touchActive_ = false;
  enabled_ = true;
}

namespace {

// Input is held back while the dispatcher is disabled and while a scene fade runs, whoever
// enabled the dispatcher in the meantime.
bool delivering(const EventDispatcher& dispatcher) {
  return dispatcher.enabled() && !dispatcher.sceneState().fading;
}

// Drawing order of every node under `node` (children below 0 first, then the node, then the rest).
void numberInDrawOrder(Node* node, std::map<const Node*, std::pair<float, long>>& order, long& next) {
  // Relies on the children being sorted by z-order. A node with children at -1 and 0 gives the
  // first child 0, itself 1 and the second child 2. Hidden nodes are numbered too.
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
  // Set before the check for held-back input: a touch that begins then still counts as the one
  // finger, but has no claimers, so its moves and end reach nobody even if input comes back
  // meanwhile.
  touchActive_ = true;
  touch_ = Touch{++nextTouchId_, at, at, at};
  claimers_.clear();
  if (!delivering(*this)) return;

  // Order of this dispatch: fixed < 0, scene graph (top first), fixed > 0.
  std::map<const Node*, std::pair<float, long>> drawOrder;
  long next = 0;
  if (Node* scene = sceneState().running) numberInDrawOrder(scene, drawOrder, next);
  struct Candidate {
    int band;
    float globalZ;
    long drawIndex;
    int priority;
    unsigned long long order;
    Ref<TouchListener> listener;
  };
  // Candidates are fixed before any handler runs, so a listener added by a handler first hears the
  // next touch. Each holds a reference, which keeps the listener alive through the loop.
  std::vector<Candidate> candidates;
  for (auto& e : entries_) {
    if (e.removed) continue;
    auto* listener = dynamic_cast<TouchListener*>(e.listener.get());
    if (!listener) continue;
    if (e.tiedToNode) {
      Node* node = e.node.get();
      if (!node || !node->running()) continue;
      auto found = drawOrder.find(node);
      // A running node outside the running scene's tree has no drawing position and is passed
      // over.
      if (found == drawOrder.end()) continue;
      candidates.push_back({1, found->second.first, found->second.second, 0, e.order, Ref<TouchListener>(listener)});
    } else {
      // Priority -5 goes into band 0, ahead of the scene; 0 and 3 go into band 2, behind it.
      candidates.push_back({e.fixedPriority < 0 ? 0 : 2, 0, 0, e.fixedPriority, e.order, Ref<TouchListener>(listener)});
    }
  }
  // Within the scene the topmost comes first: (global z, index) pairs (0, 4), (1, 2) and (0, 7)
  // sort to (1, 2), (0, 7), (0, 4). Two listeners on one node compare equal, and the stable sort
  // leaves them in the order they were added.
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
    if (!delivering(*this)) break;  // a handler started a fade or disabled input
    if (!c.listener->enabled || !c.listener->began || !stillListed(c.listener.get())) continue;
    auto began = c.listener->began;
    if (began(touch_)) {
      // A handler that removed its own listener does not become a claimer, but if it accepted the
      // touch its swallowing still ends the loop.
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
  // Walks a copy, since a handler may remove claimers; the lookup below skips those that have left
  // the live list.
  auto claimers = claimers_;
  for (auto& c : claimers) {
    if (!delivering(*this)) return;
    if (std::find(claimers_.begin(), claimers_.end(), c) == claimers_.end()) continue;
    if (c->moved) {
      auto moved = c->moved;
      moved(touch_);
    }
  }
}

void EventDispatcher::touchEnded(Point at) { finishTouch(at, &TouchListener::ended); }

void EventDispatcher::touchCancelled(Point at) { finishTouch(at, &TouchListener::cancelled); }

void EventDispatcher::finishTouch(Point at, std::function<void(const Touch&)> TouchListener::*handler) {
  if (!touchActive_) return;
  ReleasePool::Scope scope;
  DispatchDepth depth(*this);
  touch_.previous = touch_.location;
  touch_.location = at;
  // The touch is over before any handler runs, so a handler may begin a new one without its
  // claimers mixing with these.
  touchActive_ = false;
  auto claimers = std::move(claimers_);
  claimers_.clear();
  for (auto& c : claimers) {
    if (!delivering(*this)) return;
    // The claimers were moved into a local list that removals cannot reach, so the entries tell
    // whether a listener is still registered.
    const bool listed = std::any_of(entries_.begin(), entries_.end(),
                                    [&](const Entry& e) { return !e.removed && e.listener.get() == c.get(); });
    if (!listed || !((*c).*handler)) continue;
    auto call = (*c).*handler;  // the handler may remove its own listener
    call(touch_);
  }
}

void EventDispatcher::keyPressed(Key key) { deliverKey(key, &KeyListener::pressed); }

void EventDispatcher::keyReleased(Key key) { deliverKey(key, &KeyListener::released); }

void EventDispatcher::deliverKey(Key key, std::function<void(Key)> KeyListener::*handler) {
  ReleasePool::Scope scope;
  DispatchDepth depth(*this);
  const std::size_t count = entries_.size();  // listeners added now hear the next key
  // Uses indexes because a handler that adds a listener may reallocate the entries. Keys are not
  // swallowed: every eligible listener hears them, in the order added, while input is delivered.
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    if (!delivering(*this)) return;
    if (entries_[i].removed) continue;
    auto* listener = dynamic_cast<KeyListener*>(entries_[i].listener.get());
    if (!listener || !(listener->*handler)) continue;
    if (entries_[i].tiedToNode) {
      Node* node = entries_[i].node.get();
      if (!node || !node->running()) continue;
    }
    Ref<Object> keep = entries_[i].listener;
    auto call = listener->*handler;  // the handler may remove its own listener
    call(key);
  }
}

}  // namespace engine
