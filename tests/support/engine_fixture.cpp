#include "support/engine_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene_controller.h"
#include "engine/settings.h"

namespace tovarin::testing {

void resetEngine() {
  engine::SceneController::instance().reset();
  engine::SettingsStore::instance().clear();
  engine::Files::instance().reset();
  engine::Audio::instance().reset();
  engine::setLogSink({});
  engine::ReleasePool::drain();
}

engine::Ref<engine::Scene> EngineTest::startScene(engine::Ref<engine::Scene> scene) {
  auto& controller = engine::SceneController::instance();
  controller.createView("tests", {960, 640});
  controller.setFrameInterval(1.0 / 30);
  if (!scene) scene = engine::Scene::create();
  controller.runFirstScene(scene);
  return scene;
}

void EngineTest::advanceFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine::SceneController::instance().advanceFrame();
}

TemporaryFolder::TemporaryFolder() {
  const std::filesystem::path base = std::filesystem::temp_directory_path() / "tovarin-test-XXXXXX";
  std::string pattern = base.string();
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

void writeText(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace tovarin::testing
