#pragma once
// Drives the game as a player would, headless, on the deterministic frame clock: taps, drags
// and waits on named nodes, the back key, background and foreground, and what the game did
// (the trace). Used by the tests and by the runner's autoplay.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "host.h"

namespace harness {

using engine::Point;
using engine::TraceEvent;

class GameDriver {
 public:
  // Starts the game through its launch entry (unless `launch` is false).
  explicit GameDriver(host::HostOptions options = {}, bool launch = true);
  ~GameDriver();

  // Time. One frame is the game's frame interval (1/30 s once launched).
  void advance(double seconds);
  void advanceFrames(int frames);
  // Advances until `condition` holds or `maxSeconds` pass; returns whether it held.
  bool advanceUntil(const std::function<bool()>& condition, double maxSeconds);
  // Advances until the running scene's layer is of class `name` (and its fade has ended).
  bool waitForScene(const std::string& name, double maxSeconds = 15);
  double time() const;
  // Shortcut for tests: after the main menu has come, starts `level` (1..10) through the level
  // table and waits until its scene has faded in. False if it did not come.
  bool enterLevel(unsigned level);
  // Shortcut for tests: replaces the running scene with `scene` and waits for its fade.
  bool enterScene(const engine::Ref<engine::Scene>& scene);

  // Touches, in design points. Each is followed by one frame.
  void touchDown(Point at);
  void touchMove(Point to);
  void touchUp(Point at);
  // Down and up on the centre of the node found by `path`; false if there is no such node.
  bool tap(const std::string& path);
  void tapAt(Point at);
  // Down on the node, moves in steps to `to` over `seconds`, up there.
  bool drag(const std::string& path, Point to, double seconds = 0.5);
  bool dragTo(const std::string& fromPath, const std::string& toPath, double seconds = 0.5);
  // Moves the finger (already down) along a path of points over `seconds`.
  void moveAlong(const std::vector<Point>& points, double seconds);
  void back();
  void background();
  void foreground();

  // What is on screen.
  engine::Scene* scene() const;
  engine::Layer* layer() const;
  std::string layerClass() const;
  // A node by path from the running scene: steps separated by "/", each a child, or failing
  // that any descendant, with that name. Null if absent.
  engine::Node* find(const std::string& path) const;
  // World-space centre of a node's bounding box.
  Point centerOf(const engine::Node& node) const;

  // What happened.
  std::size_t mark() const { return host_->events().size(); }
  std::vector<TraceEvent> eventsSince(std::size_t mark, const std::string& kind = "") const;
  const std::vector<TraceEvent>& events() const { return host_->events(); }
  bool sawEvent(const std::string& kind, const std::string& detail, std::size_t since = 0) const;
  engine::RecordingAudio* audio() const;
  host::Host& host() { return *host_; }

 private:
  std::unique_ptr<host::Host> host_;
};

// A node by path below `root`, as GameDriver::find.
engine::Node* findByPath(engine::Node* root, const std::string& path);

}  // namespace harness
