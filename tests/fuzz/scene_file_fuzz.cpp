// Scene files and their timelines from hostile text. The input is split at the first "\n--\n"
// into two files, "fuzz.csb" and "other.csb", that may include each other and themselves (the
// seeds do), so include cycles and deep includes are reached. The tree stays within its budget
// and a timeline can be attached and played on it.
#include <algorithm>
#include <cstdint>

#include "engine/files.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scene_controller.h"
#include "engine/scene_file.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "fuzz_support.h"

namespace {

void measure(engine::Node* node, int depth, int& nodes, int& deepest) {
  ++nodes;
  deepest = std::max(deepest, depth);
  for (const auto& child : node->children()) measure(child.get(), depth + 1, nodes, deepest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  const std::string& folder = fuzz::scratchFolder();
  const std::string text = fuzz::text(data, size);
  const std::size_t split = text.find("\n--\n");
  fuzz::writeFile(folder, "fuzz.csb", text.substr(0, split));
  fuzz::writeFile(folder, "other.csb", split == std::string::npos ? "" : text.substr(split + 4));
  auto& files = engine::Files::instance();
  files.reset();
  files.addAssetRoot(folder);

  engine::Ref<engine::Node> root = engine::SceneFile::load("fuzz.csb");
  if (root) {
    int nodes = 0, deepest = 0;
    measure(root.get(), 0, nodes, deepest);
    fuzz::check(nodes <= engine::SceneFile::kMaxNodes + 1, "a load makes at most kMaxNodes nodes");
    fuzz::check(deepest <= engine::SceneFile::kMaxNodeDepth + 1, "a tree is at most kMaxNodeDepth deep");
  }
  auto& controller = engine::SceneController::instance();
  controller.reset();
  engine::Ref<engine::Timeline> timeline = engine::Timeline::load("fuzz.csb");
  if (timeline && root) {
    auto scene = engine::Scene::create();
    scene->add(root);
    controller.runFirstScene(scene);
    timeline->attachTo(root.get());
    // Every animation it names, looping, a few frames each; then its frames by number.
    for (const std::string& animation : timeline->animationNames()) {
      timeline->play(animation, true);
      for (int frame = 0; frame < 4; ++frame) controller.advanceFrame();
    }
    for (int frame : {-1, 0, 1, timeline->lastFrame(), timeline->lastFrame() + 1}) {
      timeline->goToFrameAndPause(frame);
      timeline->goToFrameAndPlay(frame, frame % 2 == 0);
      controller.advanceFrame();
    }
  }
  controller.reset();
  engine::TextureCache::instance().removeAll();
  files.reset();
  return 0;
}
