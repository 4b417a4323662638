#include "window_loader.h"

#include <cstdio>
#include <string>

#if defined(__unix__)
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#endif

namespace runner {
namespace {

// The folder of the running executable, with a trailing "/"; "" when unknown.
std::string executableFolder() {
#if defined(__linux__)
  char path[PATH_MAX];
  // readlink writes no terminator, so the string is built from the length it returns.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  const std::string self(path, static_cast<std::size_t>(length));
  const std::size_t slash = self.rfind('/');
  return slash == std::string::npos ? "" : self.substr(0, slash + 1);
#else
  return "";
#endif
}

}  // namespace

int runWindowPlayer(const Options& options) {
#if defined(__unix__)
  // Beside the program in a build tree; in <prefix>/lib/tovarin when installed.
  std::string path = executableFolder() + kWindowModuleName;
  if (::access(path.c_str(), F_OK) != 0) path = executableFolder() + "../lib/tovarin/" + kWindowModuleName;
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "tovarin: the window player cannot be loaded (%s); run with --headless\n", ::dlerror());
    return 2;
  }
  auto entry = reinterpret_cast<RunWindowEntry>(::dlsym(module, kWindowEntryName));
  if (!entry) {
    std::fprintf(stderr, "tovarin: %s has no window player entry; run with --headless\n", path.c_str());
    return 2;
  }
  return entry(&options);  // the module stays loaded until the process ends
#else
  (void)options;
  std::fprintf(stderr, "tovarin: this build has no window player; run with --headless\n");
  return 2;
#endif
}

}  // namespace runner
