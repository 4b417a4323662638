#include "headless.h"

#include <cmath>
#include <cstdio>

#include "engine/scene_controller.h"
#include "engine/trace.h"
#include "harness/host.h"

namespace runner {

namespace {
// Without --seconds or --autoplay a headless run shows the start-up and stops.
constexpr double kDefaultSeconds = 10;
}  // namespace

int runHeadless(const Options& options) {
  host::HostOptions hostOptions;
  hostOptions.dataDir = options.dataDir.empty() ? host::userDataFolder() : options.dataDir;
  hostOptions.seed = options.seed;
  hostOptions.promotionUrl = options.promotionUrl;

  int printer = 0;
  if (options.trace) {
    printer = engine::Trace::addListener([](const engine::TraceEvent& e) {
      std::printf("%s\n", engine::Trace::format(e).c_str());
      std::fflush(stdout);
    });
  }
  int status = 0;
  {
    host::Host host(hostOptions);
    host.launch();
    auto& controller = engine::SceneController::instance();
    const double seconds = options.seconds >= 0 ? options.seconds : kDefaultSeconds;
    const long frames = std::lround(seconds / controller.frameInterval());
    for (long f = 0; f < frames && !controller.ended(); ++f) host.frame();
    if (controller.ended()) status = controller.endStatus();
  }
  if (printer) engine::Trace::removeListener(printer);
  return status;
}

}  // namespace runner
