#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

struct Scheduler::Timer {
  const Node* owner;
  WeakRef<Node> alive;
  std::string key;  // "" for the per-frame update
  bool isUpdate = false;
  bool repeats = false;
  double interval = 0;
  double elapsed = 0;
  std::function<void()> once;
  std::function<void(double)> repeating;
  bool removed = false;
};

Scheduler& Scheduler::instance() {
  static Scheduler scheduler;
  return scheduler;
}

void Scheduler::once(Node* owner, const std::string& key, double delay, std::function<void()> callback) {
  remove(owner, key);
  timers_.push_back(new Timer{owner, WeakRef<Node>(owner), key, false, false, delay, 0, std::move(callback), {}, false});
}

void Scheduler::repeating(Node* owner, const std::string& key, double interval, std::function<void(double)> callback) {
  remove(owner, key);
  timers_.push_back(new Timer{owner, WeakRef<Node>(owner), key, false, true, interval, 0, {}, std::move(callback), false});
}

void Scheduler::update(Node* owner, std::function<void(double)> callback) {
  for (Timer* t : timers_)
    if (t->owner == owner && t->isUpdate) t->removed = true;
  timers_.push_back(new Timer{owner, WeakRef<Node>(owner), "", true, true, 0, 0, {}, std::move(callback), false});
}

void Scheduler::remove(Node* owner, const std::string& key) {
  for (Timer* t : timers_)
    if (t->owner == owner && !t->isUpdate && t->key == key) t->removed = true;
}

void Scheduler::removeAll(Node* owner) {
  for (Timer* t : timers_)
    if (t->owner == owner) t->removed = true;
}

void Scheduler::tick(double seconds) {
  // Updates first, then timers; both in the order they were made. Entries added during the
  // tick wait for the next frame.
  const std::size_t count = timers_.size();
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < count; ++i) {
      Timer* t = timers_[i];
      if (t->removed || t->isUpdate != (pass == 0)) continue;
      Node* owner = t->alive.get();
      if (!owner) {
        t->removed = true;
        continue;
      }
      if (!owner->running()) continue;
      Ref<Node> keep(owner);
      if (t->isUpdate) {
        auto callback = t->repeating;
        callback(seconds);
        continue;
      }
      t->elapsed += seconds;
      if (t->elapsed + 1e-9 < t->interval) continue;
      if (t->repeats) {
        const double elapsed = t->elapsed;
        t->elapsed = t->interval > 0 ? std::max(0.0, t->elapsed - t->interval) : 0;
        auto callback = t->repeating;
        callback(elapsed);
      } else {
        t->removed = true;
        auto callback = std::move(t->once);
        callback();
      }
    }
  }
  auto dead = std::stable_partition(timers_.begin(), timers_.end(), [](Timer* t) { return !t->removed; });
  for (auto it = dead; it != timers_.end(); ++it) delete *it;
  timers_.erase(dead, timers_.end());
}

void Scheduler::clear() {
  for (Timer* t : timers_) delete t;
  timers_.clear();
}

}  // namespace engine
