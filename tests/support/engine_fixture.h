#pragma once
// A fresh engine for every test: no scene, action, timer, listener, setting, asset root or
// log sink survives from one test to the next.
#include <gtest/gtest.h>

#include <string>

#include "engine/object.h"
#include "engine/scene.h"

namespace tovarin::testing {

// Puts every engine singleton back to its first state.
void resetEngine();

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { resetEngine(); }
  void TearDown() override { resetEngine(); }

  // A view at 30 frames a second with `scene` (a plain one when null) running; returns it.
  engine::Ref<engine::Scene> startScene(engine::Ref<engine::Scene> scene = nullptr);
  // Advances the frame loop by `frames` host frames.
  void advanceFrames(int frames);
};

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes `content` to `path`, replacing it.
void writeText(const std::string& path, const std::string& content);
// The file's content, or "<missing>".
std::string readText(const std::string& path);

}  // namespace tovarin::testing
