#pragma once
// The event trace: what the game did, as the runner prints it with --trace and the test
// harness records it. One event: game time, kind, detail.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct TraceEvent {
  double time = 0;     // seconds of game (host) time
  std::string kind;    // scene, music, effect, anim, message, capture, missing, link, autoplay...
  std::string detail;
};

class Trace {
 public:
  using Listener = std::function<void(const TraceEvent&)>;
  // Adds a listener; returns an id for removeListener.
  static int addListener(Listener listener);
  static void removeListener(int id);
  static void record(const std::string& kind, const std::string& detail);
  // Records an event stamped with an earlier game time: one that happened then but whose
  // outcome is known only now (a photo written on a worker).
  static void recordAt(double time, const std::string& kind, const std::string& detail);
  // The clock events are stamped with; the scene controller sets it every host frame.
  static void setTime(double seconds);
  static double time();
  // "123.456 kind detail"
  static std::string format(const TraceEvent& event);
};

// Records a `missing` event and logs it once per call: what was looked up and not found.
void reportMissing(const std::string& what);

}  // namespace engine
