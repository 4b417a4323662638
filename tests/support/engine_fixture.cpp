#include "support/engine_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio.h"
#include "engine/capture.h"
#include "engine/files.h"
#include "engine/link_opener.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_controller.h"
#include "engine/scene_file.h"
#include "engine/settings.h"

namespace tovarin::testing {

void resetEngine() {
  engine::SceneController::instance().reset();
  engine::SettingsStore::instance().clear();
  engine::Files::instance().reset();
  engine::TextureCache::instance().clear();
  engine::Audio::instance().reset();
  engine::SceneFile::setParticleFactory(nullptr);
  engine::setFrameRenderer(nullptr);
  engine::ScreenCapture::setCompletionWaits(true);
  engine::setLinkOpener({});
  engine::setLogSink({});
  engine::setDetailLogging(false);
  // Comes last, so that anything the resets above leave in the pool goes too.
  engine::ReleasePool::drain();
}

engine::Image plainImage(int width, int height, Rgba colour) {
  // The cast comes first so that the whole product is computed in std::size_t rather than int. At
  // four bytes a pixel, a 2 × 3 image takes 24 bytes.
  engine::Image image{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = colour.r;
    image.pixels[i + 1] = colour.g;
    image.pixels[i + 2] = colour.b;
    image.pixels[i + 3] = colour.a;
  }
  return image;
}

void EngineTest::TearDown() {
  // Listeners go before the reset, so they hear no events it may cause and cannot write into
  // vectors that are about to disappear.
  for (int id : traceListeners_) engine::Trace::removeListener(id);
  traceListeners_.clear();
  // Runs before the folder is removed, so the engine has dropped the asset root by the time its
  // files vanish.
  resetEngine();
  // Gone with the test, so a test that runs SetUp again starts with no asset folder.
  assets_.reset();
  logLines.clear();
}

engine::Ref<engine::Scene> EngineTest::startScene(engine::Ref<engine::Scene> scene) {
  // Equal view and design sizes make one design unit one pixel.
  return startScene({960, 640}, {960, 640}, std::move(scene));
}

engine::Ref<engine::Scene> EngineTest::startScene(engine::Size pixels, engine::Size design,
                                                  engine::Ref<engine::Scene> scene) {
  auto& controller = engine::SceneController::instance();
  controller.createView("tests", pixels);
  controller.setDesignResolution(design, engine::FitPolicy::ExactFit);
  controller.setFrameInterval(1.0 / 30);
  // Only a null argument gets a plain scene. The view, design size and frame interval are already
  // set when the scene starts.
  if (!scene) scene = engine::Scene::create();
  controller.runFirstScene(scene);
  return scene;
}

void EngineTest::advanceFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine::SceneController::instance().advanceFrame();
}

const std::string& EngineTest::assetFolder() {
  // The object is kept even when its folder could not be made, so the root is added at most once
  // and later calls return the empty path without trying again.
  if (!assets_) {
    assets_ = std::make_unique<TemporaryFolder>();
    if (!assets_->path().empty()) engine::Files::instance().addAssetRoot(assets_->path());
  }
  return assets_->path();
}

void EngineTest::writeImage(const std::string& name, const engine::Image& image) {
  ASSERT_FALSE(assetFolder().empty());
  const std::filesystem::path path = std::filesystem::path(assetFolder()) / name;
  std::filesystem::create_directories(path.parent_path());
  ASSERT_TRUE(engine::writePng(path.string(), image)) << name;
  engine::Files::instance().noteWritten(path.string());
}

void EngineTest::writeImage(const std::string& name, int width, int height, Rgba colour) {
  writeImage(name, plainImage(width, height, colour));
}

void EngineTest::writeAsset(const std::string& name, const std::string& content) {
  ASSERT_FALSE(assetFolder().empty());
  const std::filesystem::path path = std::filesystem::path(assetFolder()) / name;
  std::filesystem::create_directories(path.parent_path());
  ASSERT_TRUE(engine::writeFileAtomically(path.string(), content)) << name;
  engine::Files::instance().noteWritten(path.string());
}

void EngineTest::captureLog() {
  // The sink captures `this`, so it must not outlive the fixture; resetEngine() replaces it in
  // TearDown().
  engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
}

int EngineTest::countLogged(const std::string& part) const {
  // Counts lines, not occurrences: a line holding `part` twice adds one, and an empty `part`
  // counts every line.
  return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [&](const std::string& line) {
    return line.find(part) != std::string::npos;
  }));
}

void EngineTest::listenToTrace(engine::Trace::Listener listener) {
  traceListeners_.push_back(engine::Trace::addListener(std::move(listener)));
}

void EngineTest::collectTrace(const std::string& kind, std::vector<std::string>& into) {
  // `kind` is copied but `into` is held by reference, so it has to stay alive while events can
  // still reach the listener.
  listenToTrace([kind, &into](const engine::TraceEvent& event) {
    if (event.kind == kind) into.push_back(event.detail);
  });
}

void RunningNodeTest::SetUp() {
  // Must come first: its reset would otherwise take away the scene started below.
  EngineTest::SetUp();
  scene = startScene();
  node = engine::Node::create();
  scene->add(node);
}

void SceneDataTest::SetUp() {
  EngineTest::SetUp();
  engine::Files::instance().addAssetRoot(TOVARIN_TEST_DATA_DIR "/scenes");
  // The call is needed for its side effect, as it makes the folder and adds it as an asset root.
  ASSERT_FALSE(assetFolder().empty());  // searched after the scene data
  captureLog();
}

TemporaryFolder::TemporaryFolder() {
  const std::filesystem::path base = std::filesystem::temp_directory_path() / "tovarin-test-XXXXXX";
  std::string pattern = base.string();
  // mkdtemp() replaces the X's in place, so it needs a writable string. path_ is set only on
  // success.
  if (::mkdtemp(pattern.data())) path_ = pattern;
  else ADD_FAILURE() << "cannot make a temporary folder like " << pattern;
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

void writeText(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Keeps an absent file apart from an empty one, which reads as "".
  if (!in) return "<missing>";
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace tovarin::testing
