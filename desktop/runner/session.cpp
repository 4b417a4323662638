/*
 * Runs one game from launch to exit status. A replay is handed over whole; otherwise the host
 * options are settled first, then logging, renderer, trace and recorder, and only then is the
 * driver built and launched. The per-frame work hangs on the host's frame hooks, while the main
 * path just advances frames until the autoplay, the time limit or the game itself ends the run.
 * Settings shared by the whole process are changed on the way, and the trace listener and
 * decode-ahead are put back at the end.
 */
#include "session.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "contact_sheet.h"
#include "engine/capture.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_controller.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "harness/autoplay.h"
#include "frame_stats.h"
#include "harness/game_driver.h"
#include "record.h"
#include "replay.h"
#include "screenshots.h"

namespace runner {

int runSession(const Options& options, const Presentation& presentation) {
  if (options.replayScript) return runReplay(options, *options.replayScript, presentation);
  std::vector<unsigned> levels;
  if (!options.autoplay.empty()) {
    std::string error;
    // A bad list returns here, before any process-wide state has been changed that would need
    // undoing.
    if (!harness::parseLevelList(options.autoplay, levels, error)) {
      std::fprintf(stderr, "tovarin: --autoplay: %s\n", error.c_str());
      return 2;
    }
  }
  host::HostOptions hostOptions;
  hostOptions.dataDir = options.dataDir.empty() ? host::userDataFolder() : options.dataDir;
  hostOptions.seed = options.seed;
  hostOptions.promotionUrl = options.promotionUrl;
  // The presentation has the last word on the host options, which is why the recording's header
  // below is filled from `hostOptions` and not from `options`.
  if (presentation.adjustHost) presentation.adjustHost(hostOptions);
  auto closed = [&] { return presentation.closed && presentation.closed(); };

  // Promotion failures and the like are expected off line: shown only when asked for.
  engine::setDetailLogging(options.trace || options.verbose);
  // Where the art and sounds come from (an installed program's own folders, or a build tree's).
  for (const auto& root : hostOptions.assetRoots.empty() ? host::defaultAssetRoots() : hostOptions.assetRoots)
    engine::logDetail("assets: " + root);

  if (options.renderThreads > 0) {
    auto renderer = std::make_unique<engine::SoftwareRenderer>();
    renderer->setThreadLimit(options.renderThreads);
    engine::setFrameRenderer(std::move(renderer));
  }
  // 0 stands for no listener, and the removal at the end relies on it.
  int printer = 0;
  if (options.trace) {
    printer = engine::Trace::addListener([](const engine::TraceEvent& e) {
      std::printf("%s\n", engine::Trace::format(e).c_str());
      // Flushed line by line so that the trace is complete up to the last event even if the run
      // dies.
      std::fflush(stdout);
    });
  }
  int status = 0;
  std::unique_ptr<Recorder> recorder;
  if (!options.record.empty()) {
    ReplayScript header;
    header.seed = hostOptions.seed;
    header.promotionUrl = hostOptions.promotionUrl;
    header.windowWidth = int(hostOptions.windowPixels.width);
    header.windowHeight = int(hostOptions.windowPixels.height);
    header.javaSideAnswers = presentation.javaSideAnswers;
    // Read before the driver exists, so the recording holds the settings the run started with and
    // not what the game saves later.
    header.settings = settingsFileText(hostOptions.dataDir);
    // The count restarts before the recorder and the driver are made, so that recorded frame
    // numbers are counted from this run's start.
    host::resetFrameCount();
    recorder = std::make_unique<Recorder>(header);
  }
  {
    // The hooks below hold references to the locals of this block, so frames may run only inside
    // it.
    harness::GameDriver driver(hostOptions, false);
    Screenshots screenshots(options.screenshotDir, options.screenshotEvery);
    ContactSheet sheet(options.contactSheet);
    FrameStats stats;
    // A run that draws no frame decodes no picture (a photo's capture decodes what it draws).
    const bool draws = options.renderEveryFrame || !options.screenshotDir.empty() || !options.contactSheet.empty() ||
                       presentation.afterFrame != nullptr;
    engine::TextureCache::instance().setDecodeAhead(draws);
    if (options.frameStats) driver.host().setBeforeFrame([&] { stats.frameStarted(); });
    driver.host().setAfterFrame([&] {
      // Drawn before the statistics close the frame, so the drawing counts in its time; the
      // screenshot and contact sheet work further down does not.
      if (options.renderEveryFrame) engine::drawShownFrame();
      if (options.frameStats) {
        stats.waited(driver.host().waitedSeconds() * 1000);
        stats.frameEnded(sceneName(), engine::SceneController::instance().hostTime());
      }
      screenshots.afterFrame();
      sheet.afterFrame();
      if (presentation.afterFrame) presentation.afterFrame();
    });
    if (presentation.prepare) presentation.prepare(driver.host());
    // Comes after the hooks and `prepare`, so that they are in place from the first frame.
    driver.host().launch();
    auto& controller = engine::SceneController::instance();
    if (!levels.empty()) {
      harness::AutoplayResult result = harness::autoplay(driver, levels);
      // Closing the window in mid-autoplay is not a failure and leaves the status at 0.
      if (!result.succeeded && !closed()) {
        std::fprintf(stderr, "tovarin: autoplay failed: %s\n", result.failure.c_str());
        status = 1;
      }
      // --seconds covers the autoplay too: with 60 given and the levels done at 45, 15 more are
      // played.
      if (options.seconds > driver.time()) driver.advance(options.seconds - driver.time());
    } else {
      const double seconds = options.seconds >= 0 ? options.seconds : presentation.defaultSeconds;
      if (seconds >= 0) {
        // Rounded, not cut: at an interval of 1/60 s, 2 seconds must give 120 frames even if the
        // division lands just under it.
        driver.advanceFrames(static_cast<int>(std::lround(seconds / controller.frameInterval())));
      } else {
        while (!controller.ended()) driver.host().frame();
      }
    }
    // An autoplay failure keeps its 1 whatever status the game ended with.
    if (controller.ended() && status == 0 && !closed()) status = controller.endStatus();
    sheet.write();
    if (options.frameStats) {
      std::printf("pictures decoded=%zu on_main_thread=%zu\n", engine::Texture::decodes(),
                  engine::Texture::decodedOnMainThread());
      stats.print(stdout);
    }
  }
  engine::TextureCache::instance().setDecodeAhead(true);
  // A recording that cannot be written does not change the exit status.
  if (recorder && recorder->finish(options.record, status))
    std::fprintf(stderr, "tovarin: the run's inputs are in %s (play them again with --replay)\n", options.record.c_str());
  if (printer) engine::Trace::removeListener(printer);
  return status;
}

}  // namespace runner
