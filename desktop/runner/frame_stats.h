#pragma once
// --frame-stats: how long each frame took in wall time (the game's frame work, plus drawing the
// frame with --render-every-frame), kept by scene, and printed at the end as a table and one
// summary line. A benchmark for people to read, never a test.
#include <cstdio>
#include <string>
#include <vector>

namespace runner {

class FrameStats {
 public:
  // Starts the clock of one frame.
  void frameStarted();
  // Ends the frame started last, charged to `scene` at game time `seconds`.
  void frameEnded(const std::string& scene, double seconds);
  // Counts a frame that took `milliseconds`, `waitedMilliseconds` of them waiting on a worker.
  void add(double milliseconds, const std::string& scene, double seconds, double waitedMilliseconds = 0);
  // The frame started last waited this long on a worker (counted in its time too).
  void waited(double milliseconds) { waitedNow_ += milliseconds; }
  // The per-scene table, then as its last line
  // "frame-stats frames=N median_ms=X p99_ms=X max_ms=X over_4ms=N over_16ms=N over_33ms=N
  //  waits=N wait_max_ms=X peak_rss_mb=X worst=SCENE@SECONDS": waits counts the frames that
  // waited on a worker, wait_max_ms the longest such wait.
  void print(std::FILE* out) const;

 private:
  struct Frame {
    double milliseconds;
    int scene;  // index into scenes_
    double seconds;
    double waited;
  };
  long long startedNanoseconds_ = -1;
  double waitedNow_ = 0;
  std::vector<Frame> frames_;
  std::vector<std::string> scenes_;
};

// The class of the scene's layer a frame is charged to: the scene coming in during a fade (its
// set-up is that frame's work), otherwise the running one; "" when there is none.
std::string sceneName();

// The process's peak resident memory so far, in megabytes (0 where the platform cannot tell).
double peakResidentMegabytes();

}  // namespace runner
