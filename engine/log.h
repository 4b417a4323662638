#pragma once
// The engine's log: one line per call, to standard error unless a sink is installed.
#include <functional>
#include <string>

namespace engine {

void logLine(const std::string& line);
// printf-style convenience.
void logFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Replaces the destination of log lines (tests capture them); an empty sink restores stderr.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
