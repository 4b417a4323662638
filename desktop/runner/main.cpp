// tovarin: the desktop runner. Headless on a deterministic clock with --headless, otherwise in a
// window (when the player is built).
#include <cstdio>
#include <string>

#include "headless.h"
#include "options.h"

#include "window_loader.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = runner::parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "tovarin: %s\n%s", error.c_str(), runner::usage());
    return 2;
  }
  if (options->help) {
    std::fputs(runner::usage(), stdout);
    return 0;
  }
  if (options->headless) return runner::runHeadless(*options);
#ifdef TOVARIN_HAVE_PLAYER
  return runner::runWindowPlayer(*options);
#else
  std::fprintf(stderr, "tovarin: this build has no window player; run with --headless\n");
  return 2;
#endif
}
