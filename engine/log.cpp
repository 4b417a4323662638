#include "engine/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {
// Never destroyed, and one line at a time: threads the engine does not own log too, also while
// the process exits.
struct Sink {
  std::mutex mutex;
  std::function<void(const std::string&)> write;
};

Sink& sink() {
  static Sink* s = new Sink();
  return *s;
}

std::atomic<bool>& detailOn() {
  static std::atomic<bool> on{false};
  return on;
}

// A sink that logs (or waits on a thread that logs) must not take the sink's lock again.
thread_local bool inSink = false;

// One line from a printf format, without trailing line ends.
std::string formatted(const char* format, va_list args) {
  // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the second call.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // One more for the terminating zero; an empty result or a format error (negative length) leaves
  // one byte and an empty line.
  std::vector<char> buffer(length > 0 ? length + 1 : 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  std::string line(buffer.data());
  while (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}
}  // namespace

void logLine(const std::string& line) {
  if (inSink) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return;
  }
  Sink& s = sink();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.write) {
    inSink = true;
    s.write(line);
    inSink = false;
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void logFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  logLine(formatted(format, args));
  va_end(args);
}

void logDetail(const std::string& line) {
  if (detailOn()) logLine(line);
}

void logDetailFormat(const char* format, ...) {
  // Tested before formatting, so a dropped line costs next to nothing.
  if (!detailOn()) return;
  va_list args;
  va_start(args, format);
  logLine(formatted(format, args));
  va_end(args);
}

void setDetailLogging(bool on) { detailOn() = on; }

bool detailLogging() { return detailOn(); }

void setLogSink(std::function<void(const std::string&)> write) {
  Sink& s = sink();
  std::function<void(const std::string&)> old;  // let go outside the lock
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    old = std::exchange(s.write, std::move(write));
  }
}

}  // namespace engine
