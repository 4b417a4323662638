#include "engine/background_work.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool threadsAvailable = false;
#else
constexpr bool threadsAvailable = true;
#endif

#if defined(__linux__)
constexpr int kWorkerNice = 5;
#endif

// One core is left for the main thread where possible: 1 core gives 1 worker, 3 give 2, 16 give 3.
int defaultWorkers() { return std::clamp(usableCores() - 1, 1, 3); }

// Set when the pool has gone at the end of the process: jobs then run at once.
std::atomic<bool> poolGone{false};

class Pool {
 public:
  ~Pool() {
    poolGone = true;  // first: work asked for from now on runs at once, not on a pool going away
    stop();
  }

  void run(std::function<void()> job) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!configured_) configure(lock, threadsAvailable ? defaultWorkers() : 0);
      if (!threads_.empty()) {
        queue_.push_back(std::move(job));
        ++inFlight_;
        wake_.notify_one();
        return;
      }
    }
    // Runs outside the lock, so the job may itself call back into the pool; it is not counted in
    // inFlight_.
    job();  // no workers: the caller's thread does it
  }

  void hold(std::function<void()> job) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!configured_) configure(lock, threadsAvailable ? defaultWorkers() : 0);
      if (!threads_.empty()) {
        held_.push_back(std::move(job));
        ++inFlight_;
        return;
      }
    }
    job();
  }

  void release() {
    std::lock_guard<std::mutex> lock(mutex_);
    releaseLocked();
  }

  void setWorkers(int workers) {
    stop();
    std::unique_lock<std::mutex> lock(mutex_);
    configure(lock, threadsAvailable ? std::clamp(workers, 0, 8) : 0);
  }

  int workers() {
    std::lock_guard<std::mutex> lock(mutex_);
    return configured_ ? static_cast<int>(threads_.size()) : (threadsAvailable ? defaultWorkers() : 0);
  }

  std::size_t inFlight() {
    std::lock_guard<std::mutex> lock(mutex_);
    return inFlight_;
  }

  bool waitForAll(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    releaseLocked();
    return idle_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return inFlight_ == 0; });
  }

 private:
  void releaseLocked() {
    if (held_.empty()) return;
    for (auto& job : held_) queue_.push_back(std::move(job));
    held_.clear();
    wake_.notify_all();
  }

  // The unused lock parameter shows that the caller must hold mutex_. New workers block on it in
  // work() until the caller lets go.
  void configure(std::unique_lock<std::mutex>&, int workers) {
    configured_ = true;
    stopping_ = false;
    for (int i = 0; i < workers; ++i) {
      try {
        threads_.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        break;  // fewer workers; with none, jobs run on the caller's thread
      }
    }
  }

  void stop() {
    std::vector<std::thread> threads;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      releaseLocked();
      idle_.wait(lock, [this] { return inFlight_ == 0; });
      stopping_ = true;
      threads.swap(threads_);
      wake_.notify_all();
    }
    for (auto& thread : threads) thread.join();
    std::lock_guard<std::mutex> lock(mutex_);
    configured_ = false;
  }

  void work() {
#if defined(__linux__)
    // A lower share of the core than the main thread, so that on a single core a decode
    // stretches the frame it was asked in only a little; but an ordinary priority, which the
    // scheduler never starves (idle priority waited for seconds beside a busy process).
    setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), kWorkerNice);
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing left
      std::function<void()> job = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      job();
      job = nullptr;  // what the job held goes before it counts as done
      lock.lock();
      if (--inFlight_ == 0) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::function<void()>> held_;  // counted in inFlight_, queued when released
  std::vector<std::thread> threads_;
  std::size_t inFlight_ = 0;
  bool configured_ = false;
  bool stopping_ = false;
};

Pool& pool() {
  static Pool instance;
  return instance;
}

}  // namespace

int usableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  // hardware_concurrency() may return 0 when the count is unknown.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void BackgroundWork::run(std::function<void()> job) {
  if (poolGone) {
    job();
    return;
  }
  pool().run(std::move(job));
}
void BackgroundWork::runAfterFrame(std::function<void()> job) {
  if (poolGone) {
    job();
    return;
  }
  pool().hold(std::move(job));
}
void BackgroundWork::releaseHeld() {
  if (!poolGone) pool().release();
}
void BackgroundWork::setWorkerCount(int workers) { pool().setWorkers(workers); }
int BackgroundWork::workerCount() { return pool().workers(); }
std::size_t BackgroundWork::inFlight() { return pool().inFlight(); }
bool BackgroundWork::waitForAll(double seconds) { return pool().waitForAll(seconds); }

}  // namespace engine
