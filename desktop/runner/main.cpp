// tovarin: the desktop runner. Headless on a deterministic clock with --headless, otherwise in a
// window (when the player is built).
#include <cstdio>
#include <string>

#include "headless.h"
#include "monkey.h"
#include "record.h"
#include "options.h"

#include "window_loader.h"

// Returns 2 for bad options, an unreadable replay or a build without the window player, 0 for
// help, and otherwise the status of the chosen run.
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
  // Loaded before a mode is chosen, so a bad script ends the program before any run starts.
  if (!options->replay.empty()) {
    auto script = runner::loadReplay(options->replay, error);
    if (!script) {
      std::fprintf(stderr, "tovarin: --replay %s\n", error.c_str());
      return 2;
    }
    options->replayScript = std::make_shared<const runner::ReplayScript>(std::move(*script));
  }
  // Zero is a valid value here; only a negative one means no monkey run. It is tested first and so
  // wins over headless.
  if (options->monkey >= 0) return runner::runMonkey(*options);
  if (options->headless) return runner::runHeadless(*options);
#ifdef TOVARIN_HAVE_PLAYER
  return runner::runWindowPlayer(*options);
#else
  std::fprintf(stderr, "tovarin: this build has no window player; run with --headless\n");
  return 2;
#endif
}
