#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
}  // namespace

void logLine(const std::string& line) {
  if (sink()) {
    sink()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void logFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::vector<char> buffer(length > 0 ? length + 1 : 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  std::string line(buffer.data());
  while (!line.empty() && line.back() == '\n') line.pop_back();
  logLine(line);
}

void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

}  // namespace engine
