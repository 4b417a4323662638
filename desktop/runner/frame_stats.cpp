/*
 * Times frames and prints what they cost. A frame runs from frameStarted to frameEnded, with calls
 * to waited in between, since frameStarted sets the wait back to 0; add then stores it with an
 * index into the list of scene names. Nothing is summed up until print, which goes over the stored
 * frames for the scene table, the slowest frames and the closing line.
 */
#include "frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/scene_controller.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace runner {
namespace {

// The steady clock does not jump when the system time is set, so differences between two readings
// hold.
long long nowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The value below which `fraction` of the sorted values lie (nearest rank).
double percentile(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  // Of 10 sorted values, 0.5 picks rank 5, the lower of the two middle ones, and 0.99 gives 9.9,
  // rounded up to rank 10, the largest. The clamp keeps a fraction of 0 at rank 1.
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

struct Summary {
  std::size_t frames = 0;
  double median = 0, p99 = 0, max = 0;
  std::size_t over4 = 0, over16 = 0;
};

// Taken by value because it sorts its own copy; an empty list gives zeros throughout.
Summary summarise(std::vector<double> times) {
  Summary s;
  std::sort(times.begin(), times.end());
  s.frames = times.size();
  s.median = percentile(times, 0.5);
  s.p99 = percentile(times, 0.99);
  s.max = times.empty() ? 0 : times.back();
  for (double t : times) {
    // Strictly over: a frame of exactly 4 ms is not counted.
    s.over4 += t > 4;
    s.over16 += t > 16;
  }
  return s;
}

}  // namespace

std::string sceneName() {
  const auto& controller = engine::SceneController::instance();
  const engine::Scene* scene = controller.fading() ? controller.incomingScene() : controller.runningScene();
  // A missing scene or layer ends in an empty name, which print shows as "-".
  const engine::Layer* layer = scene ? scene->layer() : nullptr;
  return layer ? engine::className(*layer) : "";
}

double peakResidentMegabytes() {
#if defined(__unix__)
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0) return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes
#elif defined(__APPLE__)
  rusage usage{};
  // Here ru_maxrss is in bytes, not kilobytes, hence the second division.
  if (getrusage(RUSAGE_SELF, &usage) == 0) return static_cast<double>(usage.ru_maxrss) / (1024.0 * 1024.0);
#endif
  return 0;
}

void FrameStats::frameStarted() {
  startedNanoseconds_ = nowNanoseconds();
  waitedNow_ = 0;
}

void FrameStats::frameEnded(const std::string& scene, double seconds) {
  // −1 means that no clock is running, so an end without a start, or a second end, records
  // nothing.
  if (startedNanoseconds_ < 0) return;
  const double milliseconds = static_cast<double>(nowNanoseconds() - startedNanoseconds_) / 1e6;
  startedNanoseconds_ = -1;
  add(milliseconds, scene, seconds, waitedNow_);
  waitedNow_ = 0;
}

void FrameStats::add(double milliseconds, const std::string& scene, double seconds, double waitedMilliseconds) {
  auto found = std::find(scenes_.begin(), scenes_.end(), scene);
  // Names are only ever appended, so the index kept in each frame stays valid and the table lists
  // scenes in order of first appearance. insert returns a fresh iterator, which is needed as the
  // vector may have moved.
  if (found == scenes_.end()) found = scenes_.insert(scenes_.end(), scene);
  frames_.push_back({milliseconds, static_cast<int>(found - scenes_.begin()), seconds, waitedMilliseconds});
}

void FrameStats::print(std::FILE* out) const {
  std::fprintf(out, "%-24s %7s %9s %9s %9s %8s %9s\n", "scene", "frames", "median_ms", "p99_ms", "max_ms",
               "over_4ms", "over_16ms");
  for (std::size_t scene = 0; scene < scenes_.size(); ++scene) {
    std::vector<double> times;
    for (const Frame& f : frames_)
      if (f.scene == static_cast<int>(scene)) times.push_back(f.milliseconds);
    const Summary s = summarise(std::move(times));
    std::fprintf(out, "%-24s %7zu %9.2f %9.2f %9.2f %8zu %9zu\n", scenes_[scene].empty() ? "-" : scenes_[scene].c_str(),
                 s.frames, s.median, s.p99, s.max, s.over4, s.over16);
  }
  // The slowest frames, to find what made them slow (--trace around their time).
  std::vector<const Frame*> slowest;
  for (const Frame& f : frames_) slowest.push_back(&f);
  const std::size_t shown = std::min<std::size_t>(slowest.size(), 8);
  // Only the first `shown` places need to be in order. The pointers stay good because frames_ does
  // not change during print.
  std::partial_sort(slowest.begin(), slowest.begin() + static_cast<std::ptrdiff_t>(shown), slowest.end(),
                    [](const Frame* a, const Frame* b) { return a->milliseconds > b->milliseconds; });
  for (std::size_t i = 0; i < shown; ++i)
    std::fprintf(out, "slow frame %.2f ms %s@%.2f\n", slowest[i]->milliseconds,
                 scenes_[slowest[i]->scene].empty() ? "-" : scenes_[slowest[i]->scene].c_str(), slowest[i]->seconds);
  std::vector<double> times;
  const Frame* worst = nullptr;
  std::size_t waits = 0, over33 = 0;
  double longestWait = 0;
  for (const Frame& f : frames_) {
    times.push_back(f.milliseconds);
    // Strictly greater, so the earliest of equally slow frames is named.
    if (!worst || f.milliseconds > worst->milliseconds) worst = &f;
    over33 += f.milliseconds > 33;
    // Below a tenth of a millisecond the write was done already: only the look at it.
    if (f.waited >= 0.1) ++waits;
    // Waits below the threshold count here too: with a single wait of 0.05 ms the line says
    // waits=0 but wait_max_ms=0.05.
    longestWait = std::max(longestWait, f.waited);
  }
  const Summary s = summarise(std::move(times));
  // Without any frame `worst` stays null, and the line ends in "-@0.00".
  const std::string worstScene = worst && !scenes_[worst->scene].empty() ? scenes_[worst->scene] : "-";
  std::fprintf(out,
               "frame-stats frames=%zu median_ms=%.2f p99_ms=%.2f max_ms=%.2f over_4ms=%zu over_16ms=%zu "
               "over_33ms=%zu waits=%zu wait_max_ms=%.2f peak_rss_mb=%.1f worst=%s@%.2f\n",
               s.frames, s.median, s.p99, s.max, s.over4, s.over16, over33, waits, longestWait,
               peakResidentMegabytes(), worstScene.c_str(), worst ? worst->seconds : 0.0);
  std::fflush(out);
}

}  // namespace runner
