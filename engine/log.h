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

// Detail lines: failures that are expected and change nothing for the player (a promotion server
// that cannot be reached, say). They go where log lines go only while detail logging is on (the
// runner's --verbose and --trace); otherwise they are dropped. Off at start.
void logDetail(const std::string& line);
void logDetailFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setDetailLogging(bool on);
bool detailLogging();

}  // namespace engine
