#include "headless.h"

#include "session.h"

namespace runner {

int runHeadless(const Options& options) {
  // Without --seconds or --autoplay a headless run shows the start-up and stops.
  Presentation presentation;
  presentation.defaultSeconds = 10;
  // Game time runs far faster than real time here: let frames wait for network answers, or the
  // splash would drop the promotion requests before any could arrive.
  // Likewise the engine's workers get the idle moment a real-time frame would leave them.
  presentation.adjustHost = [](host::HostOptions& o) {
    o.paceWithNetwork = true;
    o.paceWithWorkers = true;
  };
  return runSession(options, presentation);
}

}  // namespace runner
