#include "host.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio.h"
#include "engine/background_work.h"
#include "engine/capture.h"
#include "engine/events.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene_controller.h"
#include "engine/settings.h"
#include "engine/texture.h"
#include "engine/transfer_worker.h"
#include "game/launch.h"
#include "host_java_side.h"
#include "inputs.h"

namespace host {

namespace {

// Where an installed program keeps its assets: <prefix>/share/tovarin beside <prefix>/games (or bin), found
// from the running program itself, so that the package works wherever it is unpacked. Empty
// when the program runs from a build tree.
std::vector<std::string> installedAssetRoots() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path share = self.parent_path().parent_path() / "share" / "tovarin";
  if (!std::filesystem::is_directory(share / "assets", error) || !std::filesystem::is_directory(share / "generated", error))
    return {};
  return {(share / "assets").string(), (share / "generated").string()};
}

}  // namespace

std::vector<std::string> defaultAssetRoots() {
  if (const char* roots = std::getenv("TOVARIN_ASSETS")) {
    std::vector<std::string> list;
    std::string all(roots);
    std::size_t start = 0;
    while (start <= all.size()) {
      const std::size_t colon = all.find(':', start);
      const std::string one = all.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      if (!one.empty()) list.push_back(one);
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
    if (!list.empty()) return list;
  }
  if (auto installed = installedAssetRoots(); !installed.empty()) return installed;
  return {TOVARIN_ASSET_DIR, TOVARIN_GENERATED_ASSET_DIR};
}

std::string userDataFolder() {
  // A variable that is set but empty is treated like one that is not set; otherwise the path would
  // start at the root folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tovarin";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tovarin";
  return "./tovarin-data";
}

Host::Host(HostOptions options) {
  // Clears what an earlier host in the same process may have left, before any option is applied.
  engine::SceneController::instance().reset();
  engine::Files::instance().reset();
  engine::TextureCache::instance().clear();
  engine::Audio::instance().reset();
  traceListener_ = engine::Trace::addListener([this](const engine::TraceEvent& e) { events_.push_back(e); });

  paceWithNetwork_ = options.paceWithNetwork;
  paceWithWorkers_ = options.paceWithWorkers;
#if defined(__GLIBC__)
  // Whole-screen pictures come and go with scenes: a fixed threshold keeps them in blocks of
  // their own that go back to the system when freed, instead of growing the heap for good.
  mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
  dataDir_ = options.dataDir;
  if (dataDir_.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovarin-XXXXXX").string();
    // mkdtemp writes the chosen name into `pattern` itself, hence the writable string.
    if (char* made = mkdtemp(pattern.data())) dataDir_ = made;
    // Marks the folder for deletion in the destructor; a folder given by the caller is left in
    // place.
    temporary_ = true;
  }
  // Absolute, so that files the game writes there are found again by their full path.
  std::error_code error;
  const auto absolute = std::filesystem::absolute(dataDir_, error);
  // If the path cannot be made absolute, the folder is used as it was given.
  if (!error) dataDir_ = absolute.lexically_normal().string();
  engine::Files::instance().setWritableFolder(dataDir_);
  for (const auto& root : options.assetRoots.empty() ? defaultAssetRoots() : options.assetRoots)
    engine::Files::instance().addAssetRoot(root);
  engine::SettingsStore::instance().open(dataDir_);
  engine::SceneController::instance().setWindowSizeInPixels(options.windowPixels);
  // Seeds the process-wide drand48 family, so the same seed gives the same sequence of numbers.
  srand48(options.seed);
  if (!options.promotionUrl.empty()) game::setPromotionServer(options.promotionUrl);
  installRecordingJavaSide();
}

Host::~Host() {
  engine::SettingsStore::instance().flushAndWait();
  engine::SceneController::instance().reset();
  engine::TextureCache::instance().clear();
  game::shutDown();
  uninstallJavaSide();
  engine::ReleasePool::drain();
  engine::Trace::removeListener(traceListener_);
  engine::SettingsStore::instance().clear();
  engine::Audio::instance().reset();
  engine::Files::instance().reset();
  if (temporary_ && !dataDir_.empty()) {
    std::error_code error;
    std::filesystem::remove_all(dataDir_, error);
  }
}

bool Host::launch() {
  if (launched_) return true;
  launched_ = true;
  engine::Files::instance().listAssetRoots();
  return game::launch();
}

void Host::frame() {
  auto& controller = engine::SceneController::instance();
  // A transfer still looking up its host is waited for only a moment (transfersToWaitFor): a
  // resolver that does not answer would otherwise hold every frame to the wall clock.
  if (paceWithNetwork_ && engine::transfersToWaitFor() > 0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(controller.frameInterval());
    while (engine::transfersToWaitFor() > 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto wallSeconds = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  // Idle time a real-time loop would leave the workers, outside the frame.
  if (paceWithWorkers_ && lastFrameStart_ >= 0 && engine::BackgroundWork::inFlight() > 0) {
    const double left = lastFrameStart_ + controller.frameInterval() - wallSeconds();
    if (left > 0) engine::BackgroundWork::waitForAll(left);
  }
  lastFrameStart_ = wallSeconds();
  if (beforeFrame_) beforeFrame_();
  // A photo still being written: the frame's completion of it would wait; here the wait is
  // part of the frame, and counted.
  waitedSeconds_ = 0;
  if (paceWithWorkers_) {
    const double start = wallSeconds();
    engine::ScreenCapture::waitForWrites();
    waitedSeconds_ = wallSeconds() - start;
  }
  controller.advanceFrame();
  countFrame();
  if (afterFrame_) afterFrame_();
  engine::BackgroundWork::releaseHeld();
}

void Host::background() {
  // Noted before the game is told, so the record shows the cause ahead of its effects;
  // `foreground` keeps the same order.
  note({Input::Kind::Background});
  game::enterBackground();
}

void Host::foreground() {
  note({Input::Kind::Foreground});
  game::enterForeground();
}

}  // namespace host
