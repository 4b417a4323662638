#pragma once
// Worker threads for slow jobs that touch no game state: decoding images, encoding and writing
// photos. A job hands its result to the main thread itself (SceneController::post, or a state
// the main thread waits on).
//
// Workers run at an ordinary priority with a nice value (5): less than the main thread's share
// of a core, never starved. The main thread does not wait for them inside a frame: what a frame
// needs and a worker has not finished, the main thread does itself (a texture's decode).
//
// With no workers (setWorkerCount(0), and always in a build without threads) a job runs at once
// on the caller's thread, so the same code works single-threaded.
#include <cstddef>
#include <functional>

namespace engine {

// The cores this process may run on (its CPU affinity where the platform tells), at least 1.
int usableCores();

class BackgroundWork {
 public:
  // Queues `job` for a worker; runs it at once when there are no workers. Any thread.
  static void run(std::function<void()> job);
  // Queues `job` once the frame being worked on has been drawn (releaseHeld: the host after
  // drawing, or the next frame's start), and at once when there are no workers: a worker woken
  // at once would take the core from that frame, on one core most of it. Counted in inFlight;
  // waitForAll releases the held jobs first. Main thread.
  static void runAfterFrame(std::function<void()> job);
  // Queues the jobs runAfterFrame holds. Main thread.
  static void releaseHeld();
  // How many workers run jobs (0..8); the default is one fewer than the cores, 1..3. Waits for
  // the queued jobs first. Main thread.
  static void setWorkerCount(int workers);
  static int workerCount();
  // Jobs queued or running; any thread.
  static std::size_t inFlight();
  // Waits until no job is queued or running, or `seconds` of wall time have passed; true when
  // all are done. A host that runs the frame clock faster than the wall clock uses it to leave
  // workers the time a frame's idle moment would.
  static bool waitForAll(double seconds);
};

}  // namespace engine
