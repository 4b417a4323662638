#pragma once
// Shared by the fuzz targets: a quiet log, a scratch folder, and the invariant check that
// stops the run when something read from hostile text breaks a promise.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// Silences the engine's log (a fuzzer writes millions of lines otherwise); once per process.
void quietLog();
// A folder of this process's own for files the target writes (removed at exit).
const std::string& scratchFolder();
// Writes `text` to `folder`/`name` (replacing it).
void writeFile(const std::string& folder, const std::string& name, const std::string& text);

// Fails the run (abort) when `holds` is false; the message says which promise broke.
inline void check(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", promise);
  std::abort();
}

inline std::string text(const uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Whether `url` is an http or https URL.
bool isWebUrl(const std::string& url);

}  // namespace fuzz
