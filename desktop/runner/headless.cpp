#include "headless.h"

#include "session.h"

namespace runner {

int runHeadless(const Options& options) {
  // Without --seconds or --autoplay a headless run shows the start-up and stops.
  Presentation presentation;
  presentation.defaultSeconds = 10;
  return runSession(options, presentation);
}

}  // namespace runner
