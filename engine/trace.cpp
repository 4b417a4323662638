/*
 * Hands trace events to registered listeners. record stamps an event with the clock last passed to
 * setTime, recordAt with a time its caller gives, and both reach listeners in ascending id order.
 * Listeners, next id and clock share one static, built on first use.
 */
#include "engine/trace.h"

#include <cstdio>
#include <map>

#include "engine/log.h"

namespace engine {
namespace {
struct TraceState {
  std::map<int, Trace::Listener> listeners;
  int nextId = 1;
  double time = 0;
};
TraceState& state() {
  static TraceState s;
  return s;
}
}  // namespace

int Trace::addListener(Listener listener) {
  const int id = state().nextId++;
  state().listeners[id] = std::move(listener);
  return id;
}

void Trace::removeListener(int id) { state().listeners.erase(id); }

void Trace::record(const std::string& kind, const std::string& detail) { recordAt(state().time, kind, detail); }

void Trace::recordAt(double time, const std::string& kind, const std::string& detail) {
  const TraceEvent event{time, kind, detail};
  // A listener may remove itself while being called.
  auto listeners = state().listeners;
  // Walks the copy: a listener added during this event first hears the next one.
  for (auto& [id, listener] : listeners) listener(event);
}

void Trace::setTime(double seconds) { state().time = seconds; }

double Trace::time() { return state().time; }

// Time 1.5, kind "scene" and detail "menu" give "1.500 scene menu"; an empty detail leaves no
// trailing space.
std::string Trace::format(const TraceEvent& event) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f", event.time);
  return std::string(stamp) + " " + event.kind + (event.detail.empty() ? "" : " " + event.detail);
}

void reportMissing(const std::string& what) {
  logLine("missing: " + what);
  Trace::record("missing", what);
}

}  // namespace engine
