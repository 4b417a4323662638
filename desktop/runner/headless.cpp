#include "headless.h"

#include <cmath>
#include <cstdio>

#include "engine/scene_controller.h"
#include "engine/trace.h"
#include "harness/autoplay.h"
#include "harness/game_driver.h"
#include "screenshots.h"

namespace runner {

namespace {
// Without --seconds or --autoplay a headless run shows the start-up and stops.
constexpr double kDefaultSeconds = 10;
}  // namespace

int runHeadless(const Options& options) {
  std::vector<unsigned> levels;
  if (!options.autoplay.empty()) {
    std::string error;
    if (!harness::parseLevelList(options.autoplay, levels, error)) {
      std::fprintf(stderr, "tovarin: --autoplay: %s\n", error.c_str());
      return 2;
    }
  }
  host::HostOptions hostOptions;
  hostOptions.dataDir = options.dataDir.empty() ? host::userDataFolder() : options.dataDir;
  hostOptions.seed = options.seed;
  hostOptions.promotionUrl = options.promotionUrl;
  hostOptions.paceWithNetwork = true;

  int printer = 0;
  if (options.trace) {
    printer = engine::Trace::addListener([](const engine::TraceEvent& e) {
      std::printf("%s\n", engine::Trace::format(e).c_str());
      std::fflush(stdout);
    });
  }
  int status = 0;
  {
    harness::GameDriver driver(hostOptions, false);
    Screenshots screenshots(options.screenshotDir, options.screenshotEvery);
    driver.host().setAfterFrame([&] { screenshots.afterFrame(); });
    driver.host().launch();
    auto& controller = engine::SceneController::instance();
    if (!levels.empty()) {
      harness::AutoplayResult result = harness::autoplay(driver, levels);
      if (!result.succeeded) {
        std::fprintf(stderr, "tovarin: autoplay failed: %s\n", result.failure.c_str());
        status = 1;
      }
      if (options.seconds > driver.time()) driver.advance(options.seconds - driver.time());
    } else {
      const double seconds = options.seconds >= 0 ? options.seconds : kDefaultSeconds;
      const long frames = std::lround(seconds / controller.frameInterval());
      driver.advanceFrames(static_cast<int>(frames));
    }
    if (controller.ended() && status == 0) status = controller.endStatus();
  }
  if (printer) engine::Trace::removeListener(printer);
  return status;
}

}  // namespace runner
