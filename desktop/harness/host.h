#pragma once
// The desktop host: does for the game what the Android activity does (asset folders, the
// writable folder, the settings store, audio and the app's Java side), then calls the game's
// launch entry. Both the headless runner and the window player start the game through it.
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/trace.h"

namespace host {

// Every request to it is refused at once (port 9, where nothing listens).
inline constexpr const char* kNoPromotionServer = "http://127.0.0.1:9";

struct HostOptions {
  // Writable folder (settings, photo, downloads). Empty: a fresh temporary folder, removed
  // when the host goes.
  std::string dataDir;
  long seed = 1;
  // Asset roots in lookup order; empty: the committed assets, then the generated ones.
  std::vector<std::string> assetRoots;
  // Base URL of the promotion server; empty: the game's default. By default a local port where
  // nothing listens, so a game run that asks for no server (a test) never waits on a name
  // look-up; the runner and the window player pass their --promotion-url, empty unless given.
  std::string promotionUrl = kNoPromotionServer;
  engine::Size windowPixels{960, 640};
  // While a network transfer is in flight, each frame waits for it up to one frame interval of
  // wall time, so the frame clock never runs ahead of the network (answers come at the game
  // time they would on a device); a host name look-up only for engine::kLookUpWaitSeconds.
  // Off: frames never wait, and answers rarely arrive in time.
  bool paceWithNetwork = false;
  // Before each frame, while the engine's workers decode images, waits for them until a frame
  // interval has passed since the last frame began (the idle moments a real-time loop leaves
  // them); then, as the frame's first work, waits for a photo still being written (so that the
  // frame's own completion of it does not). Off: frames follow at once.
  bool paceWithWorkers = false;
};

class Host {
 public:
  explicit Host(HostOptions options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Calls the game's launch entry (once).
  bool launch();
  // One frame of the game's frame interval.
  void frame();
  void background();
  void foreground();
  const std::string& dataDir() const { return dataDir_; }
  // Called before every frame's work, after the idle waits for the network and the workers
  // (frame timing).
  void setBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
  // Seconds the last frame waited on a worker (a photo's write) before its work.
  double waitedSeconds() const { return waitedSeconds_; }
  // Called after every frame (screenshots, the window's presentation).
  void setAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }
  // Every trace event since the host started.
  const std::vector<engine::TraceEvent>& events() const { return events_; }

 private:
  std::string dataDir_;
  bool temporary_ = false;
  bool launched_ = false;
  bool paceWithNetwork_ = false;
  bool paceWithWorkers_ = false;
  double lastFrameStart_ = -1;  // wall seconds
  double waitedSeconds_ = 0;
  int traceListener_ = 0;
  std::vector<engine::TraceEvent> events_;
  std::function<void()> beforeFrame_;
  std::function<void()> afterFrame_;
};

// The default asset roots: the committed assets folder, then the generated one.
std::vector<std::string> defaultAssetRoots();
// The user's data folder by the platform's conventions ($XDG_DATA_HOME/tovarin or ~/.local/share/tovarin).
std::string userDataFolder();

}  // namespace host
