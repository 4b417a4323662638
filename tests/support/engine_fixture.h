#pragma once
// A fresh engine for every test: no scene, action, timer, listener, setting, asset root,
// texture, renderer, link opener, log sink or trace listener survives from one test to the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/trace.h"

namespace tovarin::testing {

// Puts every engine singleton back to its first state.
void resetEngine();

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// A folder that cannot be made fails the test and leaves path() empty.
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

// One pixel: red, green, blue and alpha, each 0..255.
struct Rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A `width` × `height` picture all of one colour.
engine::Image plainImage(int width, int height, Rgba colour = {});

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { resetEngine(); }
  // A fixture that holds nodes or listeners lets go of them before calling this.
  void TearDown() override;

  // A 960 × 640 view at 30 frames a second with `scene` (a plain one when null) running; returns it.
  engine::Ref<engine::Scene> startScene(engine::Ref<engine::Scene> scene = nullptr);
  // The same on a view of `pixels` with the design area `design` stretched over it.
  engine::Ref<engine::Scene> startScene(engine::Size pixels, engine::Size design,
                                        engine::Ref<engine::Scene> scene = nullptr);
  // Advances the frame loop by `frames` host frames.
  void advanceFrames(int frames);

  // A temporary folder, made on first use and from then on searched for assets after the roots
  // added before; removed at the end of the test. Ends without "/".
  const std::string& assetFolder();
  // Writes `image` as the PNG `name` in assetFolder(), making its folders; failing fails the test.
  void writeImage(const std::string& name, const engine::Image& image);
  // Writes a `width` × `height` PNG of one colour as `name` in assetFolder().
  void writeImage(const std::string& name, int width, int height, Rgba colour = {});
  // Writes `content` as the file `name` in assetFolder(), making its folders.
  void writeAsset(const std::string& name, const std::string& content);

  // From now to the end of the test, log lines go to `logLines` instead of standard error.
  void captureLog();
  // True when a captured log line contains `part`.
  bool logged(const std::string& part) const { return countLogged(part) > 0; }
  // How many captured log lines contain `part`.
  int countLogged(const std::string& part) const;
  // `listener` hears every trace event from now to the end of the test.
  void listenToTrace(engine::Trace::Listener listener);
  // The detail of every trace event of `kind` from now to the end of the test goes to `into`.
  void collectTrace(const std::string& kind, std::vector<std::string>& into);

  std::vector<std::string> logLines;

 private:
  std::unique_ptr<TemporaryFolder> assets_;
  std::vector<int> traceListeners_;
};

// A running scene (as startScene() makes it) with one plain node in it, for what runs on a node.
class RunningNodeTest : public EngineTest {
 protected:
  void SetUp() override;

  engine::Ref<engine::Scene> scene;
  engine::Ref<engine::Node> node;
};

// For scene and timeline files: assets are looked up in tests/data/scenes, then in
// assetFolder(); log lines are captured.
class SceneDataTest : public EngineTest {
 protected:
  void SetUp() override;
};

// Writes `content` to `path`, replacing it.
void writeText(const std::string& path, const std::string& content);
// The file's content, or "<missing>".
std::string readText(const std::string& path);

}  // namespace tovarin::testing
