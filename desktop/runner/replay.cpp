/*
 * Plays a recorded script back through a freshly launched game, handing on each input once the
 * host's frame count reaches the frame it was recorded at. runReplay settles the data folder and
 * the recorded settings first, then makes one pass per launch: it builds a driver, launches, and
 * steps frames until the script's end frame, the game's end or a closed window. Inputs are fed
 * right after the launch and again after each frame, from one index that, like the frame count,
 * runs on across relaunches. Differences from the recorded run are reported on stderr and do not
 * change the returned status.
 */
#include "replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "contact_sheet.h"
#include "engine/scene_controller.h"
#include "engine/trace.h"
#include "harness/game_driver.h"
#include "harness/host_java_side.h"
#include "harness/inputs.h"
#include "screenshots.h"

namespace runner {

// The height follows the window's at 50 pixels per 640 and never falls below 1: a 960-pixel window
// gives 75, while a 5-pixel one gives 0.39, which rounds to 0 and is raised to 1.
int bannerHeightForWindow(int height) { return std::max(1, static_cast<int>(std::lround(50.0 * height / 640.0))); }

std::unique_ptr<host::DesktopJavaSide> headlessAnsweringJavaSide(const std::string& dataDir, int windowHeight) {
  host::DesktopJavaSide::Setup setup;
  setup.writableFolder = dataDir;
  setup.picturesFolder = dataDir + "/pictures";
  std::error_code error;
  std::filesystem::create_directories(setup.picturesFolder, error);
  // 2000-01-01: saved photos get the same names on every run.
  setup.clock = [] { return std::time_t(946684800); };
  setup.bannerHeight = bannerHeightForWindow(windowHeight);
  return std::make_unique<host::DesktopJavaSide>(setup, host::replyFromJavaSide);
}

std::string temporaryDataFolder() {
  // mkdtemp fills in the X's in place, so it needs a writable buffer. What it returns points into
  // `pattern` and is copied into the result before `pattern` goes.
  std::string pattern = (std::filesystem::temp_directory_path() / "tovarin-run-XXXXXX").string();
  if (char* made = mkdtemp(pattern.data())) return made;
  return "";
}

int runReplay(const Options& options, const ReplayScript& script, const Presentation& presentation) {
  auto& controller = engine::SceneController::instance();
  const bool temporary = options.dataDir.empty();
  const std::string dataDir = temporary ? temporaryDataFolder() : options.dataDir;
  if (dataDir.empty()) {
    std::fprintf(stderr, "tovarin: --replay: no temporary folder for the game's data\n");
    return 2;
  }
  std::error_code error;
  // A replay starts from the recorded settings: it never overwrites a folder that holds data.
  if (!temporary && std::filesystem::exists(dataDir, error) && !std::filesystem::is_empty(dataDir, error)) {
    std::fprintf(stderr, "tovarin: --replay: --data-dir %s is not empty; a replay starts from an empty folder\n",
                 dataDir.c_str());
    return 2;
  }
  std::filesystem::create_directories(dataDir, error);
  // A script without settings writes no file, so the game starts as it did when none existed. An
  // empty text still counts as settings and is written.
  if (script.settings && !writeSettingsFile(dataDir, *script.settings)) {
    std::fprintf(stderr, "tovarin: --replay: cannot write the recorded settings into %s\n", dataDir.c_str());
    return 2;
  }
  int printer = 0;
  if (options.trace) {
    printer = engine::Trace::addListener([](const engine::TraceEvent& e) {
      std::printf("%s\n", engine::Trace::format(e).c_str());
      std::fflush(stdout);
    });
  }
  auto closed = [&] { return presentation.closed && presentation.closed(); };
  // runSession resets the count before it records, so the recorded frames are relative to that;
  // the count restarts here once, not at each relaunch.
  host::resetFrameCount();
  std::size_t next = 0;
  int status = 0;
  bool endedEarly = false;
  {
    // These outlive the single launches, so a run with relaunches still ends in one contact sheet.
    Screenshots screenshots(options.screenshotDir, options.screenshotEvery);
    ContactSheet sheet(options.contactSheet);
    for (bool again = true; again;) {
      again = false;
      host::HostOptions hostOptions;
      hostOptions.dataDir = dataDir;
      hostOptions.seed = script.seed;
      hostOptions.promotionUrl = script.promotionUrl;
      hostOptions.windowPixels = {float(script.windowWidth), float(script.windowHeight)};
      if (presentation.adjustHost) presentation.adjustHost(hostOptions);
      harness::GameDriver driver(hostOptions, false);
      std::unique_ptr<host::DesktopJavaSide> own;
      // Looked up at each use, because `own` is filled in only after prepare has run.
      auto javaSide = [&]() -> host::DesktopJavaSide* {
        if (own) return own.get();
        return presentation.javaSide ? presentation.javaSide() : nullptr;
      };
      auto apply = [&](const host::Input& input) {
        using Kind = host::Input::Kind;
        switch (input.kind) {
          case Kind::Background: driver.host().background(); break;
          case Kind::Foreground: driver.host().foreground(); break;
          case Kind::WindowSize:
            controller.setWindowSizeInPixels({float(input.width), float(input.height)});
            if (auto* side = javaSide()) side->setBannerHeight(bannerHeightForWindow(input.height));
            host::note(input);
            break;
          case Kind::CloseAd:
            if (auto* side = javaSide()) side->closeInterstitial();
            host::note(input);
            break;
          // Only raises the flag: this may run inside the driver's own frame call-back, so the
          // driver is left to go at the end of the pass.
          case Kind::Relaunch: again = true; break;
          default: host::send(input); break;
        }
      };
      // Sends what is due, in script order. With inputs at frames 0, 3, 3 and 7, a call at count 0
      // sends the first and a call at count 3 sends the next two. A relaunch stops the feed at
      // once and leaves the rest for the new host.
      auto feed = [&] {
        while (!again && next < script.inputs.size() && script.inputs[next].frame <= host::framesSoFar())
          apply(script.inputs[next++]);
      };
      driver.host().setAfterFrame([&] {
        screenshots.afterFrame();
        sheet.afterFrame();
        if (presentation.afterFrame) presentation.afterFrame();
        if (own) own->update(controller.hostTime());
        feed();
      });
      if (presentation.prepare) presentation.prepare(driver.host());
      if (script.javaSideAnswers && !javaSide()) own = headlessAnsweringJavaSide(dataDir, script.windowHeight);
      if (auto* side = javaSide()) side->setBannerHeight(bannerHeightForWindow(script.windowHeight));
      driver.host().launch();
      feed();
      while (!again && !controller.ended() && host::framesSoFar() < script.endFrame && !closed()) driver.host().frame();
      if (!again) {
        // Only a game that ended by itself gives its status; reaching the end frame or closing the
        // window counts as 0.
        status = controller.ended() && !closed() ? controller.endStatus() : 0;
        endedEarly = controller.ended() && next < script.inputs.size();
      }
    }
    sheet.write();
  }
  if (printer) engine::Trace::removeListener(printer);
  if (temporary) std::filesystem::remove_all(dataDir, error);
  if (closed()) return 0;
  if (endedEarly)
    std::fprintf(stderr, "tovarin: --replay: the game ended at frame %ld with %zu recorded inputs still to come\n",
                 host::framesSoFar(), script.inputs.size() - next);
  if (status != script.endStatus)
    std::fprintf(stderr, "tovarin: --replay: the game ended with status %d; the recorded run with %d\n", status,
                 script.endStatus);
  return status;
}

}  // namespace runner
